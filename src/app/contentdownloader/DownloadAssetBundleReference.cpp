#include "src/app/contentdownloader/DownloadAssetBundleReference.h"

#include "engine/core/StaticResets.h"

namespace PelkApp::ContentDownloader {

ENGINE_STATIC_RESET(DownloadAssetBundleReference::ResetStatics);

DownloadAssetBundleReference::DownloadAssetBundleReference(Key, std::string assetBundleName)
    : SharedBundleReference(std::move(assetBundleName)) {}

DownloadAssetBundleReference::~DownloadAssetBundleReference() = default;

} // namespace PelkApp::ContentDownloader
