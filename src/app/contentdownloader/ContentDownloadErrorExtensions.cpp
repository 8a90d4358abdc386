#include "src/app/contentdownloader/ContentDownloadErrorExtensions.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkApp::ContentDownloader::ContentDownloadState, "PelkApp.ContentDownloader.ContentDownloadState") {
    type.Value("Unknown", Self::Unknown)
        .Value("Refreshing", Self::Refreshing)
        .Value("Queued", Self::Queued)
        .Value("Downloading", Self::Downloading)
        .Value("Complete", Self::Complete)
        .Value("Error", Self::Error);
}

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

namespace PelkApp::ContentDownloader {

namespace {

template <class E> std::string EnumName(E value) {
    const Engine::Type* type = Engine::Type::Of<E>();
    std::string name = type ? type->EnumNameOf(static_cast<int64_t>(value)) : std::string();
    return name.empty() ? std::to_string(static_cast<int64_t>(value)) : name;
}

} // namespace

std::string ContentDownloadErrorExtensions::ToAnalyticsError(ContentDownloadError error) {
    switch (error) {
        case ContentDownloadError::None:
            return "None";
        case ContentDownloadError::InsufficientDiskSpace:
        case ContentDownloadError::RunOutOfDiskSpace:
            return "LowDiskSpace";
        case ContentDownloadError::NoInternet:
        case ContentDownloadError::LostInternet:
            return "OdrErrorNoInternet";
        case ContentDownloadError::NoWifi:
        case ContentDownloadError::LostWifi:
            return "OdrErrorNoWiFi";
        case ContentDownloadError::UnknownError:
            break;
    }
    return "OdrErrorUnknown";
}

std::string ContentDownloadErrorExtensions::Name(ContentDownloadError error) {
    return EnumName(error);
}

std::string ContentDownloadErrorExtensions::Name(ContentDownloadState state) {
    return EnumName(state);
}

} // namespace PelkApp::ContentDownloader
