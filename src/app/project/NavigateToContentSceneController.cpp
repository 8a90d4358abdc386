/*
 * Registers the controller for reflection with its base class and no further fields.
 */
#include "src/app/project/NavigateToContentSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkApp::Project::NavigateToContentSceneController, "PelkApp.Project.NavigateToContentSceneController") {
    type.Base<PelkNavigation::SceneController>();
}
