/*
 * Registers the Krimble scene controller for reflection and exposes its home button handler by
 * name.
 */
#include "src/family/krimble/SkinnyAppSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Krimble::SkinnyAppSceneController, "Krimble.SkinnyAppSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}
