#pragma once

#include <cstdint>

namespace PelkApp::Project {

// Why a content cannot be opened.
enum class ProjectNavigatorError : int32_t {
    None = 0,
    OdrLoadingCancelled = 1,
    OdrErrorNoWiFi = 2,
    OdrErrorNoInternet = 3,
    OdrErrorUnknown = 4,
    LowDiskSpace = 5,
};

} // namespace PelkApp::Project
