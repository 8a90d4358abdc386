/*
 * Plays out a download with no real transfer: the constructor starts a routine on the given
 * component, which either reports the configured error straight away or moves a single progress
 * item upwards frame by frame until the set time is used up.
 */
#include "src/app/contentdownloader/MockDownloadYieldInstruction.h"

#include "src/app/contentdownloader/MockProgressReport.h"

#include "engine/core/Time.h"
#include "engine/routine/NextFrame.h"

#include <algorithm>

namespace PelkApp::ContentDownloader {

MockDownloadYieldInstruction::MockDownloadYieldInstruction(Engine::Behaviour* component, float mockDownloadTime,
                                                           ContentDownloadError mockError)
    : m_MockDownloadTime(mockDownloadTime), m_MockError(mockError) {
    Run(component, Download(), "MockDownloadYieldInstruction");
}

Engine::Routine MockDownloadYieldInstruction::Download() {
    RunGuard guard(this);
    if (m_MockError != ContentDownloadError::None) {
        m_DownloadError = m_MockError;
        Complete();
        co_return;
    }
    m_ProgressReport->Reset();
    m_ProgressReport->SetIndex(0);
    m_ProgressReport->SetCount(1);
    auto progress = std::make_shared<MockProgressReport>();
    m_ProgressReport->SetItem(progress);
    float elapsed = 0.0f;
    while (elapsed < m_MockDownloadTime) {
        // With a time of 2 seconds and 0.5 elapsed this reports 0.25. A time of zero or less skips
        // the loop, so the division never sees a zero.
        progress->UpdateProgress(std::clamp(elapsed / m_MockDownloadTime, 0.0f, 1.0f));
        elapsed += Engine::Time::DeltaTime();
        co_await Engine::NextFrame();
    }
    Complete();
}

} // namespace PelkApp::ContentDownloader
