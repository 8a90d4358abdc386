/*
 * Registers the controller type and its SceneController base with the engine's reflection.
 */
#include "src/app/project/NavigateToProjectSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkApp::Project::NavigateToProjectSceneController, "PelkApp.Project.NavigateToProjectSceneController") {
    type.Base<PelkNavigation::SceneController>();
}
