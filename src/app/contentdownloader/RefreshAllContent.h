#pragma once

#include "engine/routine/Routine.h"

namespace PelkApp::ContentDownloader {

// The load-time set-up: the downloader is made after the first scene has loaded, and a few seconds later it
// checks every content of the project settings.
class RefreshAllContent {
public:
    static constexpr float RefreshDelay = 5.0f;

    static void OnRefreshAllContent();
    // Runs on the downloader: waits, then refreshes the items of all the project's contents.
    static Engine::Routine RefreshAllContentAfterDelay(float delay);
};

} // namespace PelkApp::ContentDownloader
