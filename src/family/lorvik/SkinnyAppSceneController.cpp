/*
 * Registers the Lorvik scene controller for reflection and exposes its home button handler by
 * name.
 */
#include "src/family/lorvik/SkinnyAppSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Lorvik::SkinnyAppSceneController, "Lorvik.SkinnyAppSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}
