#pragma once

#include "src/biz/IAnalyticsObserver.h"

#include "engine/core/EventConnection.h"
#include "engine/core/EventSink.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <mutex>
#include <string>
#include <utility>

namespace PelkBiz {

class Analytics;
class Controller;

// The static entry through which the app shell reaches the business overlay. Every call does nothing while the
// app has no overlay (no "PelkBiz" template).
class Facade {
public:
    // One of the overlay's two web-view events as the facade hands it out: handlers (actions without arguments)
    // are added to and removed from the overlay controller's event of the same name, under the facade's lock, with
    // the engine event's own Add and Remove forms. Without the overlay, nothing is added (an empty connection) and
    // nothing removed (false).
    class WebViewEvent {
    public:
        using Handlers = std::optional<Engine::EventSink<>>;

        template <class... A> Engine::EventConnection Add(A&&... handler) const {
            std::lock_guard lock(Lock());
            Handlers handlers = m_Handlers();
            return handlers ? handlers->Add(std::forward<A>(handler)...) : Engine::EventConnection();
        }
        template <class... A> bool Remove(A&&... handler) const {
            std::lock_guard lock(Lock());
            Handlers handlers = m_Handlers();
            return handlers && handlers->Remove(std::forward<A>(handler)...);
        }

    private:
        friend class Facade;
        explicit constexpr WebViewEvent(Handlers (*handlers)()) : m_Handlers(handlers) {}

        Handlers (*m_Handlers)();
    };

    // Guards adding, removing and raising the web-view events; recursive, so that a handler may subscribe or
    // unsubscribe while it runs.
    static std::recursive_mutex& Lock();

    // Starts the overlay once.
    static void OnApplicationStart();
    // The host scene's appearance: each appearing one starts the overlay when it has not started. `animated` is
    // not used: the buttons always slide in and always leave at once.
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

private:
    static PelkBiz::Analytics* Analytics();
};

} // namespace PelkBiz
