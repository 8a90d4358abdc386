/*
 * Registers the text name of each download error with the engine's reflection;
 * ContentDownloadErrorExtensions::Name reads it, and an enum value without an entry here would
 * show up as its number.
 */
#include "src/app/contentdownloader/ContentDownloadError.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkApp::ContentDownloader::ContentDownloadError, "PelkApp.ContentDownloader.ContentDownloadError") {
    type.Value("None", Self::None)
        .Value("InsufficientDiskSpace", Self::InsufficientDiskSpace)
        .Value("RunOutOfDiskSpace", Self::RunOutOfDiskSpace)
        .Value("NoInternet", Self::NoInternet)
        .Value("NoWifi", Self::NoWifi)
        .Value("LostInternet", Self::LostInternet)
        .Value("LostWifi", Self::LostWifi)
        .Value("UnknownError", Self::UnknownError);
}
