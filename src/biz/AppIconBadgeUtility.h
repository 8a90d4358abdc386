#pragma once

#include "engine/text/DateTime.h"

#include <functional>

namespace PelkBiz {

// The app-icon badge. Its operations do nothing on this platform; the values are plain stored values.
class AppIconBadgeUtility {
public:
    static constexpr const char* PrefKeyBadgeNotificationScheduledDate = "PelkBiz.BadgeNotificationScheduledDate";
    static constexpr const char* PrefKeyBadgeNotificationDisplayedCounter = "PelkBiz.BadgeNotificationDisplayedCounter";

    static int ElapsedDaysSinceBadgeShown;
    static bool WasBadgeShown;
    static int NumberOfTimesBadgeShown;
    static std::function<void()> RegisterBadgeNotificationAction;
    static std::function<void()> DidRegisterForBadgeNotificationAction;

    static void ScheduleBadgeNotification(int, const Engine::DateTime&) {}
    static void CacheEventInfoIfBadgeWasShown() {}
    static void ResetBadgeCounters() {}
    static void CancelAllScheduledBadgeNotifications() {}
    static void OnApplicationPause(bool) {}
};

} // namespace PelkBiz
