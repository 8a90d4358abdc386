#pragma once

#include "src/biz/INotificationUtilPlatform.h"

#include <memory>

namespace PelkBiz {

// The layer's one notification platform: the mock on this platform.
class NotificationUtil {
public:
    static INotificationUtilPlatform& Platform();
    // Replaces the platform (a null one restores the mock); for a real scheduler and for tests.
    static void SetPlatform(std::unique_ptr<INotificationUtilPlatform> platform);

    static void RequestAuthorizationWithOptions() { Platform().RequestAuthorizationWithOptions(); }
    static void ScheduleNotification(const PelkNotification& notification) {
        Platform().ScheduleNotification(notification);
    }
    static void CancelNotification(const PelkNotification& notification) {
        Platform().CancelNotification(notification);
    }
};

} // namespace PelkBiz
