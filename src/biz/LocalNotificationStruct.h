#pragma once

#include <string>

namespace PelkBiz {

// A notification as a native notification plug-in takes it; nothing in this app fills one.
struct LocalNotificationStruct {
    std::string alertBody;
    std::string alertAction;
    std::string fireDate;
    std::string imageFile;
    std::string soundFile;
};

} // namespace PelkBiz
