#include "src/app/FrameRateCrashFix.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadTimeRoutines.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkApp::FrameRateCrashFix, "PelkApp.FrameRateCrashFix") {
    type.Base<Engine::Behaviour>();
}

namespace PelkApp {

namespace {

Engine::Ref<FrameRateCrashFix> s_Instance;

void ResetFrameRateCrashFix() {
    s_Instance = nullptr;
}

ENGINE_STATIC_RESET(ResetFrameRateCrashFix);

} // namespace

ENGINE_LOAD_TIME_ROUTINE(AfterSceneLoad, 20, FrameRateCrashFix::TryGettingInstance);

FrameRateCrashFix* FrameRateCrashFix::Instance() {
    if (FrameRateCrashFix* instance = s_Instance.Get()) return instance;
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    FrameRateCrashFix* instance = object->AddComponent<FrameRateCrashFix>();
    Engine::Object::DontDestroyOnLoad(object);
    s_Instance = instance;
    return instance;
}

void FrameRateCrashFix::OnApplicationPause(bool paused) {
    const int current = Engine::Application::TargetFrameRate();
    if (paused) {
        // Only the first of several pauses in a row saves the rate: a later one would save the paused 30 and
        // keep the app at 30 after the resume.
        if (!m_Paused) m_TargetFrameRate = current;
        m_Paused = true;
        Engine::Application::SetTargetFrameRate(PausedFrameRate);
        return;
    }
    // A resume without a pause has nothing to restore.
    const bool wasPaused = m_Paused;
    m_Paused = false;
    if (wasPaused && current == PausedFrameRate) Engine::Application::SetTargetFrameRate(m_TargetFrameRate);
}

} // namespace PelkApp
