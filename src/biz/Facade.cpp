#include "src/biz/Facade.h"

#include "src/biz/Analytics.h"
#include "src/biz/Controller.h"
#include "src/biz/Service.h"

#include "engine/core/StaticResets.h"

#include <type_traits>

namespace PelkBiz {

static_assert(std::is_same_v<Facade::FetchAppData, Service::FetchAppData>);

const Facade::FetchAppData& Facade::FetchAppDataDelegate() {
    return Service::FetchAppDataDelegate();
}

void Facade::SetFetchAppDataDelegate(FetchAppData supplier) {
    Service::SetFetchAppDataDelegate(std::move(supplier));
}

namespace {

struct WebViewEvents {
    std::recursive_mutex mutex;
    Facade::WebViewEvent::Handlers willAppear;
    Facade::WebViewEvent::Handlers didDisappear;
};

WebViewEvents& Events() {
    static WebViewEvents events;
    return events;
}

Facade::WebViewEvent::Handlers& WillAppearHandlers() {
    return Events().willAppear;
}

Facade::WebViewEvent::Handlers& DidDisappearHandlers() {
    return Events().didDisappear;
}

void ResetFacade() {
    std::lock_guard lock(Events().mutex);
    Events().willAppear.Clear();
    Events().didDisappear.Clear();
}

ENGINE_STATIC_RESET(ResetFacade);

} // namespace

const Facade::WebViewEvent Facade::OnWebViewWillAppear(&WillAppearHandlers);
const Facade::WebViewEvent Facade::OnWebViewDidDisappear(&DidDisappearHandlers);

std::recursive_mutex& Facade::EventMutex() {
    return Events().mutex;
}

size_t Facade::WebViewEvent::Count() const {
    std::lock_guard lock(EventMutex());
    return m_Handlers().Count();
}

void Facade::WebViewEvent::Raise() const {
    std::lock_guard lock(EventMutex());
    m_Handlers().Raise();
}

void Facade::RaiseWebViewWillAppear() {
    OnWebViewWillAppear.Raise();
}

void Facade::RaiseWebViewDidDisappear() {
    OnWebViewDidDisappear.Raise();
}

Controller* Facade::StartedController() {
    Controller* controller = Controller::Instance();
    if (controller) controller->StartController();
    return controller;
}

void Facade::OnApplicationStart() {
    StartedController();
}

void Facade::OnSceneWillAppear(bool) {
    if (Controller* controller = StartedController()) controller->SetSceneState(HostSceneState::WillAppear);
}

void Facade::OnSceneDidAppear(bool) {
    Controller* controller = StartedController();
    if (!controller) return;
    controller->SetSceneState(HostSceneState::DidAppear);
    controller->ShowContent();
}

void Facade::OnSceneWillDisappear(bool) {
    Controller* controller = Controller::Instance();
    if (!controller) return;
    controller->SetSceneState(HostSceneState::WillDisappear);
    controller->HideContent();
}

void Facade::OnSceneDidDisappear(bool) {
    Controller* controller = Controller::Instance();
    if (!controller) return;
    controller->SetSceneState(HostSceneState::DidDisappear);
    controller->HideContent();
}

PelkBiz::Analytics* Facade::Analytics() {
    Controller* controller = Controller::Instance();
    return controller ? controller->Analytics() : nullptr;
}

void Facade::TrackEvent(const std::string& eventName) {
    if (PelkBiz::Analytics* analytics = Analytics()) analytics->TrackEvent(eventName);
}

void Facade::TrackEvent(const std::string& eventName, const AnalyticsEventInfo& eventInfo) {
    if (PelkBiz::Analytics* analytics = Analytics()) analytics->TrackEvent(eventName, eventInfo);
}

void Facade::ArchiveEvents() {
    if (PelkBiz::Analytics* analytics = Analytics()) analytics->ArchiveEvents();
}

void Facade::TimeEvent(const std::string& eventName) {
    if (PelkBiz::Analytics* analytics = Analytics()) analytics->TimeEvent(eventName);
}

void Facade::SaveEventInfoToNative(const std::string& eventName, const AnalyticsEventInfo& eventInfo) {
    if (PelkBiz::Analytics* analytics = Analytics()) analytics->SaveEventInfoToNative(eventName, eventInfo);
}

} // namespace PelkBiz
