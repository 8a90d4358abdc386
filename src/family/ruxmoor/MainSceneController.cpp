/*
 * Registers the controller directly on SceneController, with its home button handler callable by
 * name.
 */
#include "src/family/ruxmoor/MainSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Ruxmoor::MainSceneController, "Ruxmoor.MainSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}
