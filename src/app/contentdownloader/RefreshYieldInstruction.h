#pragma once

#include "src/app/contentdownloader/AbstractDownloaderYieldInstruction.h"

#include <string>

namespace PelkApp::ContentDownloader {

// Decides, without downloading, whether a content's two bundles are on the device: state Complete when each is
// in the package or hosted and in the download cache (or, for on-demand bundles, when the platform says they can
// be had), Unknown otherwise.
class RefreshYieldInstruction : public AbstractDownloaderYieldInstruction {
public:
    RefreshYieldInstruction(Engine::Behaviour* component, std::string resourceAssetBundleName,
                            std::string sceneAssetBundleName);

private:
    Engine::Routine RefreshDownload(std::string resourceAssetBundleName, std::string sceneAssetBundleName);
};

} // namespace PelkApp::ContentDownloader
