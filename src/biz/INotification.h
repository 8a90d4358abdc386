#pragma once

#include "src/biz/PelkNotification.h"

#include <string>

namespace PelkBiz {

// A notification definition of a scheduler, checked with an argument of the scheduler's choice.
template <class T> class INotification {
public:
    virtual ~INotification() = default;
    // Whether the notification should fire for the argument.
    virtual bool OnFireNotificationCheck(T argument) = 0;
    virtual PelkNotification GetNotification() = 0;
    // Matched against the ID of the service's notifications.
    virtual std::string GetUniqueID() = 0;
};

} // namespace PelkBiz
