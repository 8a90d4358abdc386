#pragma once

#include "src/app/contentdownloader/ContentDownloadError.h"
#include "src/app/contentdownloader/ContentDownloadState.h"

#include <string>

namespace PelkApp::ContentDownloader {

class ContentDownloadErrorExtensions {
public:
    // The project navigator's error name of the same kind ("LowDiskSpace", "OdrErrorNoInternet", ...);
    // "OdrErrorUnknown" for UnknownError and any value outside the enum.
    static std::string ToAnalyticsError(ContentDownloadError error);
    // "NoInternet"; the number for a value outside the enum.
    static std::string Name(ContentDownloadError error);
    static std::string Name(ContentDownloadState state);
};

} // namespace PelkApp::ContentDownloader
