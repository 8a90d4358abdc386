#pragma once

namespace PelkApp::Project {

// One load of a navigation into a content.
class ProgressReportItem {
public:
    virtual ~ProgressReportItem() = default;
    // 0 to 1 while the load runs.
    virtual float Progress() const = 0;
};

} // namespace PelkApp::Project
