#pragma once

#include <cstdint>

namespace PelkApp::ContentDownloader {

// Why a download cannot run or failed. The No* kinds are found before a download starts, the Lost* kinds while
// it runs; *Internet means no network at all, *Wifi only carrier data while downloads are limited to Wi-Fi.
enum class ContentDownloadError : int32_t {
    None = 0,
    InsufficientDiskSpace = 1,
    RunOutOfDiskSpace = 2,
    NoInternet = 3,
    NoWifi = 4,
    LostInternet = 5,
    LostWifi = 6,
    UnknownError = 7,
};

} // namespace PelkApp::ContentDownloader
