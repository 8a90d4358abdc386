#include "src/core/assetbundles/HostedAssetBundlePrefs_Generated.h"

#include "engine/core/Exceptions.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"

namespace PelkCore::AssetBundles {

Engine::Asset<HostedAssetBundlePrefs_Generated> HostedAssetBundlePrefs_Generated::s_Instance;

ENGINE_STATIC_RESET(HostedAssetBundlePrefs_Generated::ResetStatics);

void HostedAssetBundlePrefs_Generated::ResetStatics() {
    s_Instance = nullptr;
}

Engine::Asset<HostedAssetBundlePrefs_Generated> HostedAssetBundlePrefs_Generated::Instance() {
    if (!s_Instance) s_Instance = Engine::Resources::Load<HostedAssetBundlePrefs_Generated>(ResourceName);
    if (!s_Instance) throw Engine::InvalidOperationException("Could not load HostedAssetBundlePrefs_Generated.");
    return s_Instance;
}

Engine::Asset<HostedAssetBundlePrefs_Generated> HostedAssetBundlePrefs_Generated::FindOrCreateInstance() {
    if (Engine::Asset<HostedAssetBundlePrefs_Generated> found =
            Engine::Resources::Load<HostedAssetBundlePrefs_Generated>(ResourceName))
        return found;
    return std::make_shared<HostedAssetBundlePrefs_Generated>();
}

} // namespace PelkCore::AssetBundles

ENGINE_TYPE(PelkCore::AssetBundles::HostedAssetBundlePrefs_Generated,
            "PelkCore.AssetBundles.HostedAssetBundlePrefs_Generated") {
    type.Base<Engine::SettingsAsset>()
        .Field("m_DefaultHost", &Self::m_DefaultHost)
        .Field("m_HostProviderUrl", &Self::m_HostProviderUrl);
}
