#pragma once

#include "src/app/contentdownloader/AbstractDownloaderYieldInstruction.h"

#include <string>

namespace PelkApp::ContentDownloader {

// Downloads a content's resource bundle, then its scene bundle, through shared download handles. It succeeds
// with both handles and no error; a failed handle ends it with the error kind of its text and the bundle's adaptor
// type, and the scene bundle is not asked for after a failed resource bundle.
class DownloadYieldInstruction : public AbstractDownloaderYieldInstruction {
public:
    DownloadYieldInstruction(Engine::Behaviour* component, std::string resourceAssetBundleName,
                             std::string sceneAssetBundleName);

    // Low disk space -> RunOutOfDiskSpace; the adaptors' no-internet text or a network not usable right now ->
    // LostInternet without any network, LostWifi on carrier data while downloads are limited to Wi-Fi;
    // anything else -> UnknownError.
    static ContentDownloadError GetContentDownloadErrorFromString(const std::string& error);

private:
    Engine::Routine Download(std::string resourceAssetBundleName, std::string sceneAssetBundleName);
    // The shared handle of the bundle, retained; null with the reason when there is none.
    static Reference RetainReference(const std::string& assetBundleName, std::string& error);
    void Fail(const std::string& assetBundleName, const std::string& error);
};

} // namespace PelkApp::ContentDownloader
