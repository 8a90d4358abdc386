#pragma once

#include "src/biz/PelkNotification.h"

#include <vector>

namespace PelkBiz {

// The stored list of scheduled notifications: {"notifications": [...]}.
struct PelkNotificationData {
    std::vector<PelkNotification> notifications;
};

} // namespace PelkBiz
