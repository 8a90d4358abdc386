/*
 * Keeps one back-key behaviour on an object that survives scene loads and turns an Escape press
 * into a step back to the project or a move to the background. Instance() creates it on demand,
 * Update() polls the key while the enable flag is set, and OnBackKey() picks the action.
 */
#include "src/app/BackButtonController.h"

#include "src/app/project/ProjectNavigator.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/native/NativePlugins.h"

ENGINE_TYPE(PelkApp::BackButtonController, "PelkApp.BackButtonController") {
    type.Base<Engine::Behaviour>().Field("ShouldEnable", &Self::m_ShouldEnable);
}

namespace PelkApp {

namespace {

Engine::Ref<BackButtonController> s_Instance;
bool s_Quitting = false;

void ResetBackButtonController() {
    // Both are cleared together: with the reference gone, a quit flag left set would make
    // Instance() return null.
    s_Instance = nullptr;
    s_Quitting = false;
}

ENGINE_STATIC_RESET(ResetBackButtonController);

} // namespace

BackButtonController* BackButtonController::Instance() {
    if (BackButtonController* instance = s_Instance.Get()) return instance;
    // A live instance is still returned while quitting; only creating a new one is refused, so
    // callers must handle null.
    if (IsQuitting()) return nullptr;
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    BackButtonController* instance = object->AddComponent<BackButtonController>();
    Engine::Object::DontDestroyOnLoad(object);
    s_Instance = instance;
    return instance;
}

bool BackButtonController::IsQuitting() {
    return s_Quitting || Engine::Application::IsQuitting();
}

void BackButtonController::OnApplicationQuit() {
    s_Quitting = true;
}

void BackButtonController::MoveAppToBackground() {
    Engine::NativePlugins& plugins = Engine::NativePlugins::Get();
    // With true, Android moves the task even when this activity is not its root.
    plugins.Call(plugins.CurrentActivity(), "moveTaskToBack", {true});
}

void BackButtonController::Update() {
    if (m_ShouldEnable && Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) OnBackKey();
}

void BackButtonController::OnBackKey() {
    Project::ProjectNavigator* navigator = Project::ProjectNavigator::Existing();
    if (!navigator) return;
    const Engine::Asset<Project::ProjectInfo> project = Project::ProjectInfo::Instance();
    // Any other state, or a project that is not standalone, falls through to
    // TryNavigateToProject().
    if (navigator->State() == Project::ProjectNavigatorState::Project && project && project->IsStandaloneProject()) {
        MoveAppToBackground();
        return;
    }
    navigator->TryNavigateToProject();
}

} // namespace PelkApp
