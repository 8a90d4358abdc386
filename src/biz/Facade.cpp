/*
 * Forwards the app shell's static calls to the single Controller, which is looked up afresh on
 * each call, so no controller pointer is kept here. Analytics calls go one step further, through
 * the controller to its Analytics, while the app-data supplier goes straight to Service and needs
 * no controller. The two web-view events hold only a function pointer, which finds the
 * controller's matching event when a handler is added or removed.
 */
#include "src/biz/Facade.h"

#include "src/biz/Analytics.h"
#include "src/biz/Controller.h"
#include "src/biz/Service.h"

#include <type_traits>

namespace PelkBiz {

// The header spells the supplier type out without including Service's header; this stops the build
// if the two types drift apart.
static_assert(std::is_same_v<Facade::FetchAppData, Service::FetchAppData>);

namespace {

// Runs on each Add or Remove, so a handler goes to the controller that exists at that moment; one
// added earlier is not kept for later.
Facade::WebViewEvent::Handlers WillAppearHandlers() {
    Controller* controller = Controller::Instance();
    return controller ? Facade::WebViewEvent::Handlers(controller->OnWebViewWillAppear()) : std::nullopt;
}

Facade::WebViewEvent::Handlers DidDisappearHandlers() {
    Controller* controller = Controller::Instance();
    return controller ? Facade::WebViewEvent::Handlers(controller->OnWebViewDidDisappear()) : std::nullopt;
}

} // namespace

// The constexpr constructor and the function's address make this constant-initialized, so static
// initializers elsewhere can already use it.
const Facade::WebViewEvent Facade::OnWebViewWillAppear(&WillAppearHandlers);
const Facade::WebViewEvent Facade::OnWebViewDidDisappear(&DidDisappearHandlers);

// Built on first use, so code that runs during static initialization can take the lock too.
std::recursive_mutex& Facade::Lock() {
    static std::recursive_mutex lock;
    return lock;
}

const Facade::FetchAppData& Facade::FetchAppDataDelegate() {
    return Service::FetchAppDataDelegate();
}

void Facade::SetFetchAppDataDelegate(FetchAppData supplier) {
    Service::SetFetchAppDataDelegate(std::move(supplier));
}

void Facade::OnApplicationStart() {
    if (Controller* controller = Controller::Instance()) controller->OnApplicationStart();
}

void Facade::OnSceneWillAppear(bool animated) {
    if (Controller* controller = Controller::Instance()) controller->OnSceneWillAppear(animated);
}

void Facade::OnSceneDidAppear(bool animated) {
    if (Controller* controller = Controller::Instance()) controller->OnSceneDidAppear(animated);
}

void Facade::OnSceneWillDisappear(bool animated) {
    if (Controller* controller = Controller::Instance()) controller->OnSceneWillDisappear(animated);
}

void Facade::OnSceneDidDisappear(bool animated) {
    if (Controller* controller = Controller::Instance()) controller->OnSceneDidDisappear(animated);
}

// Null both without a controller and when the controller has no Analytics, so callers need one
// test. The return type is qualified because inside the class Analytics names this method.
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
