#pragma once

#include "src/biz/IAnalyticsObserver.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

#include <string>

namespace PelkBiz {

class AnalyticsOptions;
class Native;
class Service;

// The overlay's analytics: the super properties that ride along with every event, and the route of each event,
// to the native analytics plug-in through the native bridge or, without one, to the HTTP client. The first
// tracking call of a run configures the route (token, distinct id, crash reporter, super properties) and pushes
// the super properties again once the cross-promotion configuration has loaded.
class Analytics : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(Analytics);

public:
    // The options of the active platform variant; null without them.
    static Engine::Asset<AnalyticsOptions> Options();
    // The overlay's native bridge and cross-promotion service; null without the overlay or the part.
    PelkBiz::Native* Native() const;
    PelkBiz::Service* Service() const;
    // TokenRelease in Production, TokenDebug in Development, "" (none) otherwise.
    static std::string MixpanelToken();
    // The device's Android ID from the native bridge; "" (none) without it.
    std::string MixpanelId() const;
    // The super properties: the device block (built once), then the cross-promotion rows once the service holds
    // its configuration (refreshed at every read), then whatever SetProperty added.
    const AnalyticsEventInfo& MixpanelProperties();

    // Set once the configuration routine has been launched.
    bool MixpanelInitialized() const { return m_MixpanelInitialized; }
    // Set once the native plug-in has its token and distinct id.
    bool MixpanelNativeInitialized() const { return m_MixpanelNativeInitialized; }

    // Every operation below does nothing while analytics is disabled or has no options.
    void TrackEvent(const std::string& eventName) { TrackEvent(eventName, AnalyticsEventInfo{}); }
    void TrackEvent(const std::string& eventName, const AnalyticsEventInfo& eventInfo);
    // The native plug-in archives its pending events / times the event until it is next tracked; nothing on the
    // HTTP route.
    void ArchiveEvents();
    void TimeEvent(const std::string& eventName);
    void SaveEventInfoToNative(const std::string& eventName, const AnalyticsEventInfo& eventInfo);

    // Adds or replaces one super property, then pushes them all again.
    void SetProperty(const std::string& key, nlohmann::json value);

private:
    // Whether analytics runs; the first time it does, launches the configuration routine.
    bool Gate();
    bool NativeRoute() const;
    Engine::Routine ConfigureMixpanelAsync();
    void ConfigureMixpanel();
    void AddDeviceBlock();

    bool m_MixpanelInitialized = false;
    bool m_MixpanelNativeInitialized = false;
    // Set before the configuration routine's first step, which may itself track (a replayed crash): that call
    // must not launch a second routine.
    bool m_ConfigurationLaunched = false;
    AnalyticsEventInfo m_MixpanelProps;
};

} // namespace PelkBiz
