/*
 * Registers the state names that ContentDownloadErrorExtensions::Name looks up, so log lines read
 * "Queued" rather than "2".
 */
#include "src/app/contentdownloader/ContentDownloadState.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkApp::ContentDownloader::ContentDownloadState, "PelkApp.ContentDownloader.ContentDownloadState") {
    type.Value("Unknown", Self::Unknown)
        .Value("Refreshing", Self::Refreshing)
        .Value("Queued", Self::Queued)
        .Value("Downloading", Self::Downloading)
        .Value("Complete", Self::Complete)
        .Value("Error", Self::Error);
}
