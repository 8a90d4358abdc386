#pragma once

#include "src/app/project/ProgressReportItem.h"

namespace PelkApp::ContentDownloader {

// The progress of a simulated download.
class MockProgressReport : public Project::ProgressReportItem {
public:
    float Progress() const override { return m_Progress; }
    void UpdateProgress(float progress) { m_Progress = progress; }

private:
    float m_Progress = 0.0f;
};

} // namespace PelkApp::ContentDownloader
