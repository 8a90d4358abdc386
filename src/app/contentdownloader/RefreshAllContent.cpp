/*
 * Starts one routine on the downloader during load-time set-up; after its wait the routine turns
 * the project's content list into download items and hands them back to the downloader to refresh.
 */
#include "src/app/contentdownloader/RefreshAllContent.h"

#include "src/app/contentdownloader/ContentDownloader.h"
#include "src/app/project/ProjectInfo.h"

#include "engine/core/LoadTimeRoutines.h"
#include "engine/routine/Seconds.h"

namespace PelkApp::ContentDownloader {

// After the project navigator (order 50), as the last of the load-time set-up.
ENGINE_LOAD_TIME_ROUTINE(AfterSceneLoad, 60, PelkApp::ContentDownloader::RefreshAllContent::OnRefreshAllContent);

void RefreshAllContent::OnRefreshAllContent() {
    ContentDownloader::Instance()->StartRoutine(RefreshAllContentAfterDelay(RefreshDelay), "RefreshAllContent");
}

Engine::Routine RefreshAllContent::RefreshAllContentAfterDelay(float delay) {
    co_await Engine::Seconds(delay);
    Engine::Asset<Project::ProjectInfo> project = Project::ProjectInfo::Instance();
    // Both objects are looked up after the wait, so the routine uses what exists then, and ends
    // quietly if either is absent.
    ContentDownloader* downloader = ContentDownloader::Existing();
    if (!project || !downloader) co_return;
    co_await downloader->RefreshContent(downloader->GetContentDownloadItems(project->ContentInfo()));
}

} // namespace PelkApp::ContentDownloader
