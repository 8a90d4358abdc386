/*
 * Abstract interface for asking for notification permission and scheduling or cancelling
 * notifications; PelkNotification is only passed by reference, so a forward declaration is enough.
 */
#pragma once

namespace PelkBiz {

class PelkNotification;

// The system's notification scheduler.
class INotificationUtilPlatform {
public:
    virtual ~INotificationUtilPlatform() = default;
    virtual void RequestAuthorizationWithOptions() = 0;
    virtual void ScheduleNotification(const PelkNotification& notification) = 0;
    virtual void CancelNotification(const PelkNotification& notification) = 0;
};

} // namespace PelkBiz
