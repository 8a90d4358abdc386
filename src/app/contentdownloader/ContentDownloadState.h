#pragma once

#include <cstdint>

namespace PelkApp::ContentDownloader {

// Where a content's download item stands.
enum class ContentDownloadState : int32_t {
    Unknown = 0,
    Refreshing = 1,
    Queued = 2,
    Downloading = 3,
    Complete = 4,
    Error = 5,
};

} // namespace PelkApp::ContentDownloader
