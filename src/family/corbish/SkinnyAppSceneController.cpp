/*
 * Registers the Corbish scene controller for reflection and exposes its home button handler by
 * name.
 */
#include "src/family/corbish/SkinnyAppSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Corbish::SkinnyAppSceneController, "Corbish.SkinnyAppSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}
