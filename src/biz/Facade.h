#pragma once

#include "src/biz/IAnalyticsObserver.h"

#include "engine/core/Event.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

namespace PelkBiz {

class Analytics;
class Controller;

// The static entry to the business overlay. Every call does nothing while the app has no overlay (no "PelkBiz"
// template). Its two web-view events may be subscribed to from any thread.
class Facade {
public:
    // One of the facade's events as its subscribers see it: handlers (actions without arguments) are added and
    // removed under the facade's lock, from any thread, with the engine event's own Add and Remove forms; only the
    // facade raises it, on the main thread.
    class WebViewEvent {
    public:
        using Handlers = Engine::Event<>;

        template <class... A> auto Add(A&&... handler) const {
            std::lock_guard lock(EventMutex());
            return m_Handlers().Add(std::forward<A>(handler)...);
        }
        template <class... A> auto Remove(A&&... handler) const {
            std::lock_guard lock(EventMutex());
            return m_Handlers().Remove(std::forward<A>(handler)...);
        }
        size_t Count() const;

    private:
        friend class Facade;
        explicit constexpr WebViewEvent(Handlers& (*handlers)()) : m_Handlers(handlers) {}
        // Under the lock, which is recursive so that a handler may subscribe or unsubscribe while it runs.
        void Raise() const;

        Handlers& (*m_Handlers)();
    };

    // Starts the overlay once.
    static void OnApplicationStart();
    // The host scene's appearance: each starts the overlay when it has not started.
    static void OnSceneWillAppear(bool animated);
    static void OnSceneDidAppear(bool animated);
    static void OnSceneWillDisappear(bool animated);
    static void OnSceneDidDisappear(bool animated);

    // The overlay's native web view is about to cover the app / has gone.
    static const WebViewEvent OnWebViewWillAppear;
    static const WebViewEvent OnWebViewDidDisappear;

    // The cross-promotion service's app-data supplier (Service::FetchAppData).
    using FetchAppData = std::function<void(std::function<void(nlohmann::json)>)>;
    static const FetchAppData& FetchAppDataDelegate();
    static void SetFetchAppDataDelegate(FetchAppData supplier);

    // Analytics without observers: each is the overlay's Analytics operation of the same name, nothing without
    // the overlay or its Analytics. Main thread only.
    static void TrackEvent(const std::string& eventName);
    static void TrackEvent(const std::string& eventName, const AnalyticsEventInfo& eventInfo);
    static void ArchiveEvents();
    static void TimeEvent(const std::string& eventName);
    static void SaveEventInfoToNative(const std::string& eventName, const AnalyticsEventInfo& eventInfo);

    // Raised on the main thread by the overlay.
    static void RaiseWebViewWillAppear();
    static void RaiseWebViewDidDisappear();

private:
    static std::recursive_mutex& EventMutex();
    static Controller* StartedController();
    static PelkBiz::Analytics* Analytics();
};

} // namespace PelkBiz
