/*
 * Registers the Dulvane scene controller for reflection and exposes its home button handler by
 * name.
 */
#include "src/family/dulvane/MainSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Dulvane::MainSceneController, "Dulvane.MainSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}
