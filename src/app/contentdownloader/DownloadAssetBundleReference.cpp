/*
 * Fills in what the download handle adds to SharedBundleReference, which does the sharing and
 * counting: its construction from a bundle name, its log context and its static reset.
 */
#include "src/app/contentdownloader/DownloadAssetBundleReference.h"

#include "src/app/DebugContext.h"

#include "engine/core/GameObject.h"

#include "engine/core/StaticResets.h"

namespace PelkApp::ContentDownloader {

ENGINE_STATIC_RESET(DownloadAssetBundleReference::ResetStatics);

// Public so that make_shared can call it, while the private Key type marks Make() as the intended
// way in.
DownloadAssetBundleReference::DownloadAssetBundleReference(Key, std::string assetBundleName)
    : SharedBundleReference(std::move(assetBundleName)) {}

DownloadAssetBundleReference::~DownloadAssetBundleReference() = default;

const Engine::Object* DownloadAssetBundleReference::LogContext() {
    return DebugContext::PelkApp();
}

} // namespace PelkApp::ContentDownloader
