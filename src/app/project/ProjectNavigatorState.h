/*
 * Numbers the navigator's resting states and the moves between them, starting from Unknown.
 */
#pragma once

#include <cstdint>

namespace PelkApp::Project {

enum class ProjectNavigatorState : int32_t {
    Unknown = 0,
    Project = 1,
    NavigateToContent = 2,
    Content = 3,
    NavigateToProject = 4,
    NavigateToError = 5,
    Error = 6,
};

} // namespace PelkApp::Project
