#include "src/core/assetbundles/LowDiskSpaceAssetBundleAdaptor.h"

#include "engine/core/LoadTimeRoutines.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

#include <algorithm>

namespace PelkCore::AssetBundles {

std::function<bool()> LowDiskSpaceAssetBundleAdaptor::s_IsDiskSpaceLow;
std::vector<LowDiskSpaceAssetBundleAdaptor*> LowDiskSpaceAssetBundleAdaptor::s_LiveAdaptors;

ENGINE_STATIC_RESET(LowDiskSpaceAssetBundleAdaptor::ResetStatics);
ENGINE_LOAD_TIME_ROUTINE(AfterSceneLoad, 40, LowDiskSpaceAssetBundleAdaptor::OnRuntimeSetCallback);

void LowDiskSpaceAssetBundleAdaptor::ResetStatics() {
    // The download cache refuses downloads below its free-space minimum; the guard reports that as low disk
    // space, the error callers recognise, instead of as a failed download.
    s_IsDiskSpaceLow = nullptr;
    // Wrappers of an earlier engine stay alive with their owners, but are no longer listed.
    s_LiveAdaptors.clear();
}

void LowDiskSpaceAssetBundleAdaptor::SetIsDiskSpaceLow(std::function<bool()> hook) {
    s_IsDiskSpaceLow = std::move(hook);
}

const std::vector<LowDiskSpaceAssetBundleAdaptor*>& LowDiskSpaceAssetBundleAdaptor::LiveAdaptors() {
    return s_LiveAdaptors;
}

void LowDiskSpaceAssetBundleAdaptor::OnRuntimeSetCallback() {
    Engine::Log::Info("PelkCore.AssetBundles.LowDiskSpaceAssetBundleAdaptor-> OnRuntimeSetCallback");
}

LowDiskSpaceAssetBundleAdaptor::LowDiskSpaceAssetBundleAdaptor(std::shared_ptr<IAssetBundleAdaptor> adaptor)
    : m_Adaptor(std::move(adaptor)) {
    if (!m_Adaptor) {
        Engine::Log::Warning(
            "PelkCore.AssetBundles.LowDiskSpaceAssetBundleAdaptor-> adaptor instance passed to constructor is null.");
        return;
    }
    s_LiveAdaptors.push_back(this);
}

LowDiskSpaceAssetBundleAdaptor::~LowDiskSpaceAssetBundleAdaptor() {
    Unlist();
}

void LowDiskSpaceAssetBundleAdaptor::Unlist() {
    s_LiveAdaptors.erase(std::remove(s_LiveAdaptors.begin(), s_LiveAdaptors.end(), this), s_LiveAdaptors.end());
}

Engine::Asset<Engine::AssetBundle> LowDiskSpaceAssetBundleAdaptor::GetAssetBundle() const {
    return m_Adaptor ? m_Adaptor->GetAssetBundle() : nullptr;
}

std::string LowDiskSpaceAssetBundleAdaptor::AssetBundleName() const {
    return m_Adaptor ? m_Adaptor->AssetBundleName() : std::string();
}

std::string LowDiskSpaceAssetBundleAdaptor::Error() const {
    if (!m_Adaptor) return std::string();
    if (m_IsCancelled) return LowDiskSpaceError;
    return m_Adaptor->Error();
}

bool LowDiskSpaceAssetBundleAdaptor::KeepWaiting() const {
    if (!m_Adaptor) return false;
    if (!m_Adaptor->CanSkipLowDiskSpaceCheck() && s_IsDiskSpaceLow && !m_IsCancelled && s_IsDiskSpaceLow()) Cancel();
    return !m_IsCancelled && m_Adaptor->KeepWaiting();
}

float LowDiskSpaceAssetBundleAdaptor::Progress() const {
    return m_Adaptor ? m_Adaptor->Progress() : 0.0f;
}

bool LowDiskSpaceAssetBundleAdaptor::CanSkipLowDiskSpaceCheck() const {
    return m_Adaptor && m_Adaptor->CanSkipLowDiskSpaceCheck();
}

void LowDiskSpaceAssetBundleAdaptor::Dispose() {
    Engine::Log::Info("PelkCore.AssetBundles.LowDiskSpaceAssetBundleAdaptor-> Dispose");
    if (std::shared_ptr<IAssetBundleAdaptor> adaptor = std::move(m_Adaptor)) {
        m_Adaptor = nullptr;
        adaptor->Dispose();
    }
    Unlist();
}

void LowDiskSpaceAssetBundleAdaptor::Cancel() const {
    Engine::Log::Info("PelkCore.AssetBundles.LowDiskSpaceAssetBundleAdaptor-> Cancel");
    m_IsCancelled = true;
}

} // namespace PelkCore::AssetBundles
