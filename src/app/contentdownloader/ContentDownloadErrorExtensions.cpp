/*
 * Turns download errors and states into text for two readers: ToAnalyticsError folds related
 * errors into one name, while both Name overloads look up the reflected name through EnumName.
 */
#include "src/app/contentdownloader/ContentDownloadErrorExtensions.h"

#include "engine/data/Reflect.h"

namespace PelkApp::ContentDownloader {

namespace {

// Both an unregistered type and a value without a name end in the number, so the result is never
// empty: an error cast from 9 gives "9".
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
    // Values outside the enum also arrive here. The switch has no default label, so compilers can
    // warn when a new error lacks a case.
    return "OdrErrorUnknown";
}

std::string ContentDownloadErrorExtensions::Name(ContentDownloadError error) {
    return EnumName(error);
}

std::string ContentDownloadErrorExtensions::Name(ContentDownloadState state) {
    return EnumName(state);
}

} // namespace PelkApp::ContentDownloader
