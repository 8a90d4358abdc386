#include "src/biz/Facade.h"

#include "src/biz/Controller.h"

#include "engine/core/StaticResets.h"

namespace PelkBiz {

namespace {

struct WebViewEvents {
    std::recursive_mutex mutex;
    Facade::WebViewEvent willAppear;
    Facade::WebViewEvent didDisappear;
};

WebViewEvents& Events() {
    static WebViewEvents events;
    return events;
}

void ResetFacade() {
    std::lock_guard lock(Events().mutex);
    Events().willAppear.Clear();
    Events().didDisappear.Clear();
}

ENGINE_STATIC_RESET(ResetFacade);

} // namespace

std::recursive_mutex& Facade::EventMutex() {
    return Events().mutex;
}

Facade::WebViewEvent& Facade::WebViewWillAppear() {
    return Events().willAppear;
}

Facade::WebViewEvent& Facade::WebViewDidDisappear() {
    return Events().didDisappear;
}

size_t Facade::WebViewWillAppearCount() {
    std::lock_guard lock(EventMutex());
    return WebViewWillAppear().Count();
}

size_t Facade::WebViewDidDisappearCount() {
    std::lock_guard lock(EventMutex());
    return WebViewDidDisappear().Count();
}

// Under the lock, which is recursive so that a handler may subscribe or unsubscribe while it runs.
void Facade::RaiseWebViewWillAppear() {
    std::lock_guard lock(EventMutex());
    WebViewWillAppear().Raise();
}

void Facade::RaiseWebViewDidDisappear() {
    std::lock_guard lock(EventMutex());
    WebViewDidDisappear().Raise();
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

} // namespace PelkBiz
