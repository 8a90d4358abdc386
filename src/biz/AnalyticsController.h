#pragma once

#include "src/biz/IAnalyticsObserver.h"

#include "engine/core/Behaviour.h"

#include <string>

namespace PelkCore::Resources {
class ResourceReference;
}

namespace PelkBiz {

// The app's analytics entry, made once at boot from the analytics object template and kept across scene loads:
// it counts launches, sends "App Started", times "App Exit" from boot and each resume to the next pause, and lets
// observer components complete an event's properties before it leaves through the facade.
class AnalyticsController : public Engine::Behaviour {
public:
    static constexpr const char* APP_STARTED = "App Started";
    static constexpr const char* APP_EXIT = "App Exit";
    static constexpr const char* InstallTimeKey = "appInstallTime";
    static constexpr const char* LaunchCountKey = "numberOfLaunches";
    static constexpr const char* LaunchCountProperty = "count";

    // Null until Init made it, and after it was destroyed.
    static AnalyticsController* Instance();
    // Makes the instance from the referenced object template (unless one exists or the app has quit; a load
    // error is logged), then sends "App Started" with the new launch count and starts timing "App Exit".
    static void Init(const PelkCore::Resources::ResourceReference& reference);

    // Observers asked for every event after those on the instance's object and on the current scene
    // controller's object; the same observer may be registered twice (and is then asked twice). Removing takes
    // out one registration; an unknown observer is ignored; a destroyed one is skipped.
    static void AddObserver(IAnalyticsObserver* observer);
    static void RemoveObserver(IAnalyticsObserver* observer);

    // The observers complete eventInfo (by ascending priority, ties in gathering order), then the event goes out
    // through the facade and is printed under the business console group.
    static void TrackEvent(const std::string& eventName, AnalyticsEventInfo eventInfo);

    // Seconds since 1970 (UTC) at the first launch, stored at the first read.
    static int AppInstallTime();
    static int AppLaunchCounter();
    static void SetAppLaunchCounter(int count);
    // Deletes the stored launch count.
    static void ClearAppLaunchCounter();
    static bool DidQuit();

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
};

} // namespace PelkBiz
