/*
 * Ties the overlay's parts together: the service loads a promo record, then the promo loads its
 * tile, and the tile and the parents' button show while a scene is on screen. Scene calls move
 * m_State, which the turn-on methods read; the parts report back through events hooked up once in
 * OnApplicationStart. A tap suspends touch and opens the web view, whose appearing and
 * disappearing are passed on as events. IsWebViewLoading and m_TouchWasEnabled belong together:
 * SuspendTouch sets both, and InvokeOnWebViewDidDisappear uses them to give touch back.
 */
#include "src/biz/Controller.h"

#include "src/biz/Analytics.h"
#include "src/biz/AnalyticsOptions.h"
#include "src/biz/Button.h"
#include "src/biz/Content.h"
#include "src/biz/Facade.h"
#include "src/biz/MixpanelConstants.h"
#include "src/biz/Native.h"
#include "src/biz/Parents.h"
#include "src/biz/ParentsOptions.h"
#include "src/biz/Promo.h"
#include "src/biz/Service.h"
#include "src/biz/ServiceOptions.h"
#include "src/platform/PlatformUtil.h"
#include "src/touch/TouchDispatcher.h"
#include "src/utils/JsonConvert.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/data/StoredSettings.h"

#include <nlohmann/json.hpp>

#include <mutex>

// Registering the two methods lets them be called by name with a text argument.
ENGINE_TYPE(PelkBiz::Controller, "PelkBiz.Controller") {
    type.Base<Engine::Behaviour>()
        .Method("InvokeOnWebViewWillAppear", &Self::InvokeOnWebViewWillAppear)
        .Method("InvokeOnWebViewDidDisappear", &Self::InvokeOnWebViewDidDisappear);
}

namespace PelkBiz {

namespace {

Engine::Ref<Controller> s_Instance;
// A template without the controller is reported once, not at every facade call.
bool s_ReportedBadTemplate = false;

void ResetController() {
    s_Instance = nullptr;
    // Left true, the flag would keep OpenPromoView and OpenParentsView from opening a view in the
    // next run.
    Controller::IsWebViewLoading = false;
    s_ReportedBadTemplate = false;
}

ENGINE_STATIC_RESET(ResetController);

} // namespace

Controller* Controller::Instance() {
    if (Controller* instance = s_Instance.Get()) return instance;
    // Outside play and while quitting no controller is made, so callers must cope with null; one
    // that already exists is still returned above.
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
    // On unless the stored value is 0 or less; a setting that was never written reads as 1.
    return Engine::StoredSettings::GetInt("forParents", 1) > 0;
}

bool Controller::PromoEnabled() {
    return Engine::StoredSettings::GetInt("pelkNews", 1) > 0;
}

// This lookup and the four after it search inactive children too and keep what they find. A
// missing part gives null, which callers must test for.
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

// The age runs in real time from the service's timestamp, or from start-up when there is no
// service. An age of exactly PromoLifetime still counts as fresh.
bool Controller::IsExpired() {
    PelkBiz::Service* service = Service();
    const float timestamp = service ? service->Timestamp() : 0;
    return Engine::Time::RealtimeSinceStartup() - timestamp > PromoLifetime;
}

// True from the moment a scene is announced until it starts to leave. Showing the tile or the
// parents' button takes the stricter SceneDidAppear.
bool Controller::IsSceneAppearing() const {
    return m_State == ControllerState::SceneWillAppear || m_State == ControllerState::SceneDidAppear;
}

namespace {

bool ParentsOptionsEnabled() {
    // Without the options the parents' button stays off, as a Disabled one does.
    const Engine::Asset<PelkBiz::ParentsOptions> options = Controller::ParentsOptions();
    return options && options->IsEnabled();
}

} // namespace

void Controller::OnApplicationStart() {
    // The scene calls come through here as well. Leaving Unknown at the end keeps the handlers
    // from being added twice, which would answer one tap two times.
    if (m_State != ControllerState::Unknown) return;
    if (PelkBiz::Native* native = Native()) native->InitializeWebView();
    if (PelkBiz::Parents* parents = Parents()) {
        parents->Clear();
        parents->OnComplete().Add(this, &Controller::OnParentsComplete);
        parents->OnError().Add(this, &Controller::OnParentsError);
        if (PelkBiz::Content* content = parents->Content())
            if (PelkBiz::Button* button = content->Button()) button->OnTap().Add(this, &Controller::OnParentsTap);
        // Loading comes after the handlers are added, so that a load finishing at once is still
        // heard.
        if (ParentsOptionsEnabled()) parents->Load();
    }
    // The promo is hooked up before the service loads, because OnServiceComplete starts the
    // promo's own load.
    if (PelkBiz::Promo* promo = Promo()) {
        promo->Clear();
        promo->OnComplete().Add(this, &Controller::OnPromoComplete);
        promo->OnError().Add(this, &Controller::OnPromoError);
        if (PelkBiz::Content* content = promo->Content())
            if (PelkBiz::Button* button = content->Button()) button->OnTap().Add(this, &Controller::OnPromoTap);
    }
    if (PelkBiz::Service* service = Service()) {
        service->Clear();
        service->OnComplete().Add(this, &Controller::OnServiceComplete);
        service->OnError().Add(this, &Controller::OnServiceError);
        service->Load();
    }
    m_State = ControllerState::Started;
}

void Controller::OnSceneWillAppear(bool) {
    // Does the start-up work if it has not been done yet; otherwise it returns at once.
    OnApplicationStart();
    m_State = ControllerState::SceneWillAppear;
}

void Controller::OnSceneDidAppear(bool) {
    OnApplicationStart();
    // Set before the calls below, which show nothing in another state.
    m_State = ControllerState::SceneDidAppear;
    if (ParentsOptionsEnabled()) TurnParentsContentOn(true);
    ReloadPromoContent(false);
}

void Controller::OnSceneWillDisappear(bool) {
    // Set first, so that a load finishing from now on does not bring the content back.
    m_State = ControllerState::SceneWillDisappear;
    TurnParentsContentOff(false);
    TurnPromoContentOff(false);
}

void Controller::OnSceneDidDisappear(bool) {
    m_State = ControllerState::SceneDidDisappear;
    // Turned off here too, so this call does not depend on OnSceneWillDisappear having come before
    // it.
    TurnParentsContentOff(false);
    TurnPromoContentOff(false);
}

void Controller::ReloadPromoContent(bool forceReload) {
    // With no scene on screen even a forced reload just hides the tile and loads nothing; the next
    // OnSceneDidAppear checks the age again.
    if (!IsSceneAppearing()) {
        TurnPromoContentOff(false);
        return;
    }
    // A fresh record is shown as it stands; forceReload passes over the age test.
    if (!IsExpired() && !forceReload) {
        TurnPromoContentOn(true);
        return;
    }
    // The tile shows again once the service and then the tile have loaded.
    if (PelkBiz::Promo* promo = Promo()) promo->Clear();
    if (PelkBiz::Service* service = Service()) {
        service->Clear();
        service->Load();
    }
}

void Controller::TurnPromoContentOn(bool animated) {
    PelkBiz::Promo* promo = Promo();
    if (!promo) return;
    // Hidden outright rather than left alone, since the setting may have changed while the tile
    // was showing.
    if (!PromoEnabled()) {
        promo->TurnContentOff(false);
        return;
    }
    // The scene and the tile may get ready in either order. Both OnSceneDidAppear and
    // OnPromoComplete lead here, and the later of the two shows the tile.
    if (m_State != ControllerState::SceneDidAppear || promo->State() != PromoState::Complete) return;
    if (PelkBiz::Analytics* analytics = Analytics()) {
        AnalyticsEventInfo properties;
        PelkBiz::Service* service = Service();
        // Without a record the event goes out with no properties.
        if (service && service->PromoData()) {
            // The record's members under their underscore names: "image_url", "page_url", "campaign_id", ...
            const nlohmann::json data = nlohmann::json::parse(
                PelkUtils::JsonConvert::SerializeObject(*service->PromoData(), PelkUtils::JsonConvert::Formatting::None,
                                                        PelkUtils::JsonConvert::Settings::ObjectToJson));
            for (const auto& [key, value] : data.items())
                properties[key] = value;
        }
        analytics->TrackEvent(MixpanelConstants::EventXPromoImpressionIconOnHomeScreen, properties);
    }
    promo->TurnContentOn(animated);
}

void Controller::TurnPromoContentOff(bool animated) {
    // A promo that is switched off vanishes at once, even when a slide was asked for.
    if (PelkBiz::Promo* promo = Promo()) promo->TurnContentOff(animated && PromoEnabled());
}

void Controller::TurnParentsContentOn(bool animated) {
    PelkBiz::Parents* parents = Parents();
    if (!parents) return;
    if (!ParentsEnabled()) {
        parents->TurnContentOff(false);
        return;
    }
    if (m_State == ControllerState::SceneDidAppear && parents->State() == ParentsState::Complete)
        parents->TurnContentOn(animated);
}

void Controller::TurnParentsContentOff(bool animated) {
    if (PelkBiz::Parents* parents = Parents()) parents->TurnContentOff(animated && ParentsEnabled());
}

// Callers test IsWebViewLoading first: a second suspend before the view closes would save the flag
// as already disabled, and touch would stay off afterwards.
void Controller::SuspendTouch() {
    IsWebViewLoading = true;
    PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance();
    // Saved before the switch-off, so that touch someone else had disabled stays disabled when the
    // view closes.
    m_TouchWasEnabled = dispatcher && dispatcher->Enabled();
    if (dispatcher) dispatcher->SetEnabled(false);
}

void Controller::OpenPromoView() {
    if (IsWebViewLoading) return;
    PelkBiz::Service* service = Service();
    const std::string page = service && service->PromoData() ? service->PromoData()->PageUrl : std::string();
    // Touch is suspended only for a view that opens: none would ever report back to give it back.
    if (!page.empty()) SuspendTouch();
    // The click is counted even when there is no page to open.
    if (PelkBiz::Analytics* analytics = Analytics())
        analytics->TrackEvent(MixpanelConstants::EventXPromoClicksHomeScreenIcon);
    if (page.empty()) return;
    if (PelkBiz::Native* native = Native()) native->OpenWebView(page);
}

void Controller::OpenParentsView() {
    // Counted before the tests below, so a tap with no page, or with a view already loading, is
    // tracked too.
    if (PelkBiz::Analytics* analytics = Analytics())
        analytics->TrackEvent(MixpanelConstants::EventForParentsClicksHomeScreenIcon);
    const Engine::Asset<PelkBiz::ParentsOptions> options = ParentsOptions();
    const std::string page = options ? options->AppUrl() : std::string();
    if (page.empty() || IsWebViewLoading) return;
    SuspendTouch();
    if (PelkBiz::Native* native = Native()) native->OpenWebView(page);
}

void Controller::OnParentsTap(PelkBiz::Button*) {
    OpenParentsView();
}

void Controller::OnParentsComplete(PelkBiz::Parents*) {
    // Shows nothing unless a scene has appeared; for a load that finishes sooner, OnSceneDidAppear
    // makes the same call later.
    TurnParentsContentOn(true);
}

void Controller::OnParentsError(PelkBiz::Parents*) {
    TurnParentsContentOff(false);
}

void Controller::OnPromoTap(PelkBiz::Button*) {
    OpenPromoView();
}

void Controller::OnPromoComplete(PelkBiz::Promo*) {
    if (m_State == ControllerState::SceneWillDisappear || m_State == ControllerState::SceneDidDisappear) return;
    TurnPromoContentOn(true);
}

void Controller::OnPromoError(PelkBiz::Promo*) {
    TurnPromoContentOff(false);
}

void Controller::OnServiceComplete(PelkBiz::Service*) {
    // The second stage of the chain: the record is there, so the tile can load, and
    // OnPromoComplete then shows it.
    if (PelkBiz::Promo* promo = Promo()) promo->Load();
}

// There is nothing to undo: the promo was cleared before the service was asked, and its own load
// starts just on success.
void Controller::OnServiceError(PelkBiz::Service*) {}

bool Controller::IsWebViewVisible() {
    PelkBiz::Native* native = Native();
    return native && native->isWebViewVisible();
}

void Controller::Raise(const Engine::Event<>& event) {
    // Under the lock that guards adding and removing, so that a raise never meets a half-done registration; it is
    // recursive, so a handler may subscribe or unsubscribe.
    std::lock_guard lock(Facade::Lock());
    event.Raise();
}

void Controller::InvokeOnWebViewWillAppear(const std::string&) {
    // Set before the event, so that a handler asking IsWebViewVisible gets true.
    if (PelkBiz::Native* native = Native()) native->SetIsWebViewVisible(true);
    Raise(m_OnWebViewWillAppear);
}

void Controller::InvokeOnWebViewDidDisappear(const std::string& data) {
    // A reload is due when the app came back from a pause with the view open, or when the view
    // closed with the text "error". The flag is used up here, so the next ordinary close does not
    // reload.
    if (ShouldReloadPromoAfterWebViewClose || data == "error") {
        ShouldReloadPromoAfterWebViewClose = false;
        ReloadPromoContent(true);
    }
    if (PelkBiz::Native* native = Native()) native->SetIsWebViewVisible(false);
    Raise(m_OnWebViewDidDisappear);
    // Only a view this overlay opened gave the dispatcher a saved flag to return to.
    if (!IsWebViewLoading) return;
    // Still set while the handlers above ran, so an OpenPromoView call from one of them returned
    // without saving a wrong touch flag.
    IsWebViewLoading = false;
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance())
        dispatcher->SetEnabled(m_TouchWasEnabled);
}

void Controller::OnApplicationPause(bool paused) {
    // With no scene on screen there is no tile to hide or to bring back.
    if (!IsSceneAppearing()) return;
    const bool visible = IsWebViewVisible();
    if (paused) {
        // Behind an open web view the tile is left as it is.
        if (!visible) TurnPromoContentOff(false);
    } else if (visible) {
        // The view still covers the scene, so the reload waits for InvokeOnWebViewDidDisappear.
        ShouldReloadPromoAfterWebViewClose = true;
    } else {
        // Not forced: the tile hidden at the pause comes back as it was, unless its record has
        // expired by now.
        ReloadPromoContent(false);
    }
}

void Controller::OnDestroy() {
    // Another copy being destroyed must not clear the reference to the controller in use.
    if (s_Instance.Get() == this) s_Instance = nullptr;
}

} // namespace PelkBiz
