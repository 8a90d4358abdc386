#pragma once

#include "src/biz/INotificationUtilPlatform.h"

namespace PelkBiz {

// Schedules nothing: this platform has no notification scheduler the layer drives.
class NotificationUtilMockPlatform : public INotificationUtilPlatform {
public:
    void RequestAuthorizationWithOptions() override;
    void ScheduleNotification(const PelkNotification&) override {}
    void CancelNotification(const PelkNotification&) override {}
};

} // namespace PelkBiz
