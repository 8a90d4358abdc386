#pragma once

#include "engine/core/Event.h"

#include <mutex>
#include <type_traits>

namespace PelkBiz {

class Controller;

// The static entry to the business overlay. Every call does nothing while the app has no overlay (no "PelkBiz"
// template). Its two web-view events may be subscribed from any thread.
class Facade {
public:
    using WebViewEvent = Engine::Event<>;

    // Starts the overlay once.
    static void OnApplicationStart();
    // The host scene's appearance: each starts the overlay when it has not started.
    static void OnSceneWillAppear(bool animated);
    static void OnSceneDidAppear(bool animated);
    static void OnSceneWillDisappear(bool animated);
    static void OnSceneDidDisappear(bool animated);

    // The overlay's native web view is about to cover the app / has gone.
    template <class T, class C>
    requires std::is_base_of_v<C, T>
    static void AddWebViewWillAppear(T* owner, void (C::*handler)()) {
        std::lock_guard lock(EventMutex());
        WebViewWillAppear().Add(owner, handler);
    }
    template <class T, class C>
    requires std::is_base_of_v<C, T>
    static void RemoveWebViewWillAppear(T* owner, void (C::*handler)()) {
        std::lock_guard lock(EventMutex());
        WebViewWillAppear().Remove(owner, handler);
    }
    template <class T, class C>
    requires std::is_base_of_v<C, T>
    static void AddWebViewDidDisappear(T* owner, void (C::*handler)()) {
        std::lock_guard lock(EventMutex());
        WebViewDidDisappear().Add(owner, handler);
    }
    template <class T, class C>
    requires std::is_base_of_v<C, T>
    static void RemoveWebViewDidDisappear(T* owner, void (C::*handler)()) {
        std::lock_guard lock(EventMutex());
        WebViewDidDisappear().Remove(owner, handler);
    }
    static size_t WebViewWillAppearCount();
    static size_t WebViewDidDisappearCount();

    // Raised on the main thread by the overlay.
    static void RaiseWebViewWillAppear();
    static void RaiseWebViewDidDisappear();

private:
    static std::recursive_mutex& EventMutex();
    static WebViewEvent& WebViewWillAppear();
    static WebViewEvent& WebViewDidDisappear();
    static Controller* StartedController();
};

} // namespace PelkBiz
