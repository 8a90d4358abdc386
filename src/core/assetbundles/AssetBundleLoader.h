#pragma once

#include "src/core/assetbundles/AssetBundleLoaderRequest.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace PelkCore::AssetBundles {

// Hosts every routine of the bundle references and adaptors, on a hidden object "AssetBundleLoader" kept across
// scene loads.
class AssetBundleLoader : public Engine::Behaviour {
public:
    static constexpr const char* ObjectName = "AssetBundleLoader";

    // Made on first use; null once the application began to quit.
    static AssetBundleLoader* Instance();
    // The live instance, never making one.
    static AssetBundleLoader* Find() { return s_Instance.Get(); }
    // A request over the shared reference of the bundle (loading it unless it is loaded or loading), holding it
    // until the request is disposed. ArgumentNullException for an empty name.
    static std::shared_ptr<AssetBundleLoaderRequest> LoadAsync(const std::string& assetBundleName);

    void OnApplicationQuit() override;

    static void ResetStatics();

private:
    static Engine::Ref<AssetBundleLoader> s_Instance;
    static bool s_IsQuitting;
};

} // namespace PelkCore::AssetBundles
