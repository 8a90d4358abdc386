#include "src/biz/Controller.h"

#include "src/biz/Analytics.h"
#include "src/biz/AnalyticsOptions.h"
#include "src/biz/Facade.h"
#include "src/biz/Native.h"
#include "src/biz/Parents.h"
#include "src/biz/ParentsOptions.h"
#include "src/biz/Promo.h"
#include "src/biz/Service.h"
#include "src/biz/ServiceOptions.h"
#include "src/platform/PlatformUtil.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/data/StoredSettings.h"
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
    if (!object) return nullptr;
    Controller* instance = object->GetComponent<Controller>();
    if (!instance) {
        // Destroyed at once: a copy kept at every call would add an object each time.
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

bool Controller::IsPlaying() {
    return Engine::Application::IsPlaying();
}

bool Controller::IsQuitting() {
    return Engine::Application::IsQuitting();
}

Engine::Asset<PelkBiz::AnalyticsOptions> Controller::AnalyticsOptions() {
    return PelkPlatform::PlatformUtil::GetSettings<PelkBiz::AnalyticsOptions>();
}

Engine::Asset<PelkBiz::ParentsOptions> Controller::ParentsOptions() {
    return PelkPlatform::PlatformUtil::GetSettings<PelkBiz::ParentsOptions>();
}

Engine::Asset<PelkBiz::ServiceOptions> Controller::ServiceOptions() {
    return PelkPlatform::PlatformUtil::GetSettings<PelkBiz::ServiceOptions>();
}

bool Controller::ParentsEnabled() {
    return Engine::StoredSettings::GetInt("forParents", 1) > 0;
}

bool Controller::PromoEnabled() {
    return Engine::StoredSettings::GetInt("pelkNews", 1) > 0;
}

PelkBiz::Native* Controller::Native() {
    if (!m_Native) m_Native = GetComponentInChildren<PelkBiz::Native>(true);
    return m_Native.Get();
}

PelkBiz::Analytics* Controller::Analytics() {
    if (!m_Analytics) m_Analytics = GetComponentInChildren<PelkBiz::Analytics>(true);
    return m_Analytics.Get();
}

PelkBiz::Parents* Controller::Parents() {
    if (!m_Parents) m_Parents = GetComponentInChildren<PelkBiz::Parents>(true);
    return m_Parents.Get();
}

PelkBiz::Promo* Controller::Promo() {
    if (!m_Promo) m_Promo = GetComponentInChildren<PelkBiz::Promo>(true);
    return m_Promo.Get();
}

PelkBiz::Service* Controller::Service() {
    if (!m_Service) m_Service = GetComponentInChildren<PelkBiz::Service>(true);
    return m_Service.Get();
}

void Controller::StartController() {
    if (m_Started) return;
    m_Started = true;
    Engine::NativePlugins& plugins = Engine::NativePlugins::Get();
    plugins.CallStatic(WebViewClass, "initializeWebView", {plugins.CurrentActivity()});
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
