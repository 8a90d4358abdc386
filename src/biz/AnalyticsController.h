#pragma once

#include "src/biz/IAnalyticsObserver.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace PelkCore::Resources {
class ResourceReference;
}

namespace PelkBiz {

// Usage analytics: tracks named events with properties that the observers add. It lives on an object made from
// the app's analytics object template, kept across scene loads. The transport of events is the analytics
// service's; here a tracked event is complete once OnEventTracked has been raised with it.
class AnalyticsController : public Engine::Behaviour {
public:
    using TrackedEvent = Engine::Event<const std::string&, const AnalyticsEventInfo&>;

    static constexpr const char* AppStartedEvent = "App Started";
    static constexpr const char* AppExitEvent = "App Exit";
    static constexpr const char* LaunchCountKey = "numberOfLaunches";
    static constexpr const char* LaunchCountProperty = "Launch Count";
    static constexpr const char* DurationProperty = "Duration";

    // Null until Init.
    static AnalyticsController* Instance();
    // Makes the controller from the referenced object template (a bare object when it cannot be loaded, logged),
    // counts the launch, tracks "App Started" with the launch count and starts timing "App Exit". Later calls
    // keep the first controller.
    static void Init(const PelkCore::Resources::ResourceReference& reference);

    // Observers asked for every event besides those on the controller's object and on the current scene's root.
    static void RegisterObserver(IAnalyticsObserver* observer);
    static void UnregisterObserver(IAnalyticsObserver* observer);

    // Every observer (on this object, on the current scene root, registered), each once, by ascending priority
    // (ties in that order of discovery).
    std::vector<IAnalyticsObserver*> Observers() const;
    // The observers add their properties; a timed event gains its duration in seconds of real time.
    void TrackEvent(const std::string& eventName, AnalyticsEventInfo eventInfo = {});
    void TimeEvent(const std::string& eventName);
    bool IsTimed(const std::string& eventName) const { return m_TimedEvents.count(eventName) > 0; }
    TrackedEvent& OnEventTracked() { return m_OnEventTracked; }

protected:
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    std::unordered_map<std::string, double> m_TimedEvents;
    TrackedEvent m_OnEventTracked;
    bool m_ExitTracked = false;
};

} // namespace PelkBiz
