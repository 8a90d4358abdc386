/*
 * Registers the Brevint scene controller for reflection and exposes its home button handler by
 * name.
 */
#include "src/family/brevint/SkinnyAppSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Brevint::SkinnyAppSceneController, "Brevint.SkinnyAppSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}
