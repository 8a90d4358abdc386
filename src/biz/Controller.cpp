#include "src/biz/Controller.h"

#include "src/biz/Facade.h"
#include "src/biz/Native.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/native/NativePlugins.h"

ENGINE_TYPE(PelkBiz::Controller, "PelkBiz.Controller") {
    type.Base<Engine::Behaviour>();
}

namespace PelkBiz {

namespace {

Engine::Ref<Controller> s_Instance;
// A template without the controller is reported once, not at every facade call.
bool s_ReportedBadTemplate = false;

void ResetController() {
    s_Instance = nullptr;
    s_ReportedBadTemplate = false;
}

ENGINE_STATIC_RESET(ResetController);

} // namespace

Controller* Controller::Instance() {
    if (Controller* instance = s_Instance.Get()) return instance;
    if (!Engine::Application::IsPlaying() || Engine::Application::IsQuitting()) return nullptr;
    Engine::Asset<Engine::GameObject> original = Engine::Resources::Load<Engine::GameObject>(TemplateName);
    if (!original) return nullptr;
    Engine::GameObject* object = Engine::Object::Instantiate(original.get());
    Controller* instance = object->GetComponent<Controller>();
    if (!instance) {
        if (!s_ReportedBadTemplate)
            Engine::Log::Error("[PelkBiz] The object template \"PelkBiz\" carries no PelkBiz.Controller.");
        s_ReportedBadTemplate = true;
        Engine::Object::DestroyImmediate(object);
        return nullptr;
    }
    object->SetName(TemplateName);
    Engine::Object::DontDestroyOnLoad(object);
    s_Instance = instance;
    return instance;
}

PelkBiz::Native* Controller::Native() {
    if (!m_Native) m_Native = GetComponentInChildren<PelkBiz::Native>(true);
    return m_Native.Get();
}

void Controller::StartController() {
    if (m_Started) return;
    m_Started = true;
    Engine::NativePlugins::Get().CallStatic(WebViewClass, "initializeWebView");
    m_ContentShown = false;
}

void Controller::WebViewWillAppear() {
    Facade::RaiseWebViewWillAppear();
}

void Controller::WebViewDidDisappear() {
    Facade::RaiseWebViewDidDisappear();
}

void Controller::OnDestroy() {
    if (s_Instance.Get() == this) s_Instance = nullptr;
}

} // namespace PelkBiz
