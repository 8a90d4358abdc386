/*
 * Gives a caller a counted hold on the shared reference of a bundle name: the constructor retains
 * it, Dispose releases it once, and the getters in between pass on the reference's state.
 */
#include "src/core/assetbundles/AssetBundleLoaderRequest.h"

#include "src/core/assetbundles/AssetBundleReference.h"

namespace PelkCore::AssetBundles {

AssetBundleLoaderRequest::AssetBundleLoaderRequest(const std::string& assetBundleName)
    : m_AssetBundleReference(AssetBundleReference::FindOrCreateReference(assetBundleName)) {
    if (m_AssetBundleReference) m_AssetBundleReference->Retain();
}

AssetBundleLoaderRequest::~AssetBundleLoaderRequest() {
    Dispose();
}

Engine::Asset<Engine::AssetBundle> AssetBundleLoaderRequest::GetAssetBundle() const {
    return m_AssetBundleReference ? m_AssetBundleReference->GetAssetBundle() : nullptr;
}

std::string AssetBundleLoaderRequest::Error() const {
    return m_AssetBundleReference ? m_AssetBundleReference->Error() : std::string();
}

float AssetBundleLoaderRequest::Progress() const {
    return m_AssetBundleReference ? m_AssetBundleReference->Progress() : 0.0f;
}

// After Dispose there is nothing to wait for, so the request reads as done, with no bundle, no
// error and progress 0.
bool AssetBundleLoaderRequest::KeepWaiting() const {
    return m_AssetBundleReference && m_AssetBundleReference->KeepWaiting();
}

void AssetBundleLoaderRequest::Dispose() {
    if (!m_AssetBundleReference) return;
    // The member is emptied before Release, so a second Dispose returns early, while the local
    // keeps the reference alive until Release returns.
    std::shared_ptr<AssetBundleReference> reference = std::move(m_AssetBundleReference);
    m_AssetBundleReference = nullptr;
    reference->Release();
}

} // namespace PelkCore::AssetBundles
