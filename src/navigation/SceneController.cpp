/*
 * Hands the scene's root to the navigator from Awake; within that call the navigator may already
 * deactivate the object or, for a first scene, run its transition-in hooks.
 */
#include "src/navigation/SceneController.h"

#include "src/navigation/IPausableSceneController.h"
#include "src/navigation/SceneNavigator.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkNavigation::SceneController, "PelkNavigation.SceneController") {
    type.Base<Engine::Behaviour>().Field("Scene", &Self::m_Scene);
}

namespace PelkNavigation {

void SceneController::Awake() {
    RegisterWithSceneNavigator();
}

void SceneController::RegisterWithSceneNavigator() {
    if (SceneNavigator* navigator = SceneNavigator::Instance()) navigator->RegisterSceneController(this);
}

} // namespace PelkNavigation
