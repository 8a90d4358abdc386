#include "src/app/DebugContext.h"

#include "src/debug/DevUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/LoadTimeRoutines.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticResets.h"

namespace PelkApp {

namespace {

Engine::Ref<Engine::GameObject> s_Context;

void ResetDebugContext() {
    s_Context = nullptr;
}

ENGINE_STATIC_RESET(ResetDebugContext);

} // namespace

ENGINE_LOAD_TIME_ROUTINE(AfterSceneLoad, 30, DebugContext::Init);

Engine::GameObject* DebugContext::PelkApp() {
    if (!s_Context) s_Context = PelkDebug::DevUI::Instance()->AddConsoleMessageGroup(GroupName, 0);
    return s_Context.Get();
}

void DebugContext::Init() {
    PelkApp()->SetHideFlags(Engine::HideFlags::HideAndDontSave | Engine::HideFlags::DontUnloadUnusedAsset);
}

} // namespace PelkApp
