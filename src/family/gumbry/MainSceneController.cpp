/*
 * Registers the Gumbry scene controller for reflection and exposes its home button handler by
 * name.
 */
#include "src/family/gumbry/MainSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Gumbry::MainSceneController, "Gumbry.MainSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}
