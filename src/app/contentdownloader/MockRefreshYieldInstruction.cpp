/*
 * Stands in for a refresh by sleeping in a routine on the given component; the wait time travels
 * as a routine argument, so no field holds it.
 */
#include "src/app/contentdownloader/MockRefreshYieldInstruction.h"

#include "engine/routine/Seconds.h"

namespace PelkApp::ContentDownloader {

MockRefreshYieldInstruction::MockRefreshYieldInstruction(Engine::Behaviour* component, float mockRefreshTime) {
    Run(component, RefreshDownload(mockRefreshTime), "MockRefreshYieldInstruction");
}

Engine::Routine MockRefreshYieldInstruction::RefreshDownload(float mockRefreshTime) {
    RunGuard guard(this);
    co_await Engine::Seconds(mockRefreshTime);
    m_DownloadState = ContentDownloadState::Unknown;
    Complete();
}

} // namespace PelkApp::ContentDownloader
