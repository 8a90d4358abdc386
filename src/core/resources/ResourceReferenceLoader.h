#pragma once

#include "src/core/resources/IAssetBundleSource.h"
#include "src/core/resources/ResourceAssetType.h"
#include "src/core/resources/ResourceReferenceLoaderRequest.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>

namespace Engine {
class Type;
}

namespace PelkCore::Resources {

class IResourceReference;

// Loads what resource references name: from the asset bundle when the map names one, else from the built-in
// resource folder. It lives on a hidden object "ResourceReferenceLoader" kept across scene loads and only hosts
// the loads' routines. Every load's first step runs inside the call: a synchronous load is done on return.
class ResourceReferenceLoader : public Engine::Behaviour {
public:
    static constexpr const char* ObjectName = "ResourceReferenceLoader";

    // Made on first use; null once the application began to quit.
    static ResourceReferenceLoader* Instance();

    // Any asset type when `type` is null.
    static std::shared_ptr<ResourceReferenceLoaderRequest> Load(const IResourceReference* reference,
                                                                const Engine::Type* type);
    static std::shared_ptr<ResourceReferenceLoaderRequest> LoadAsync(const IResourceReference* reference,
                                                                     const Engine::Type* type);
    template <class T>
    static std::shared_ptr<ResourceReferenceLoaderRequest> Load(const IResourceReference* reference) {
        return std::make_shared<ResourceReferenceLoaderRequest>(reference, ResourceAssetType::Of<T>(), false);
    }
    template <class T>
    static std::shared_ptr<ResourceReferenceLoaderRequest> LoadAsync(const IResourceReference* reference) {
        return std::make_shared<ResourceReferenceLoaderRequest>(reference, ResourceAssetType::Of<T>(), true);
    }

    using AssetBundleSourceFactory = std::function<std::shared_ptr<IAssetBundleSource>()>;

    // The bundle side plugs in here: each engine installs the default source on first use unless one was set
    // (null: none, and bundle loads fail with an error text). Reset with each engine.
    static void SetAssetBundleSource(std::shared_ptr<IAssetBundleSource> source);
    static IAssetBundleSource* AssetBundleSource();
    // Registered once by the bundle side at static initialisation; returns true.
    static bool SetDefaultAssetBundleSource(AssetBundleSourceFactory factory);

    void OnApplicationQuit() override;

    // Statics back to their start (each new engine).
    static void ResetStatics();

private:
    static Engine::Ref<ResourceReferenceLoader> s_Instance;
    static bool s_IsQuitting;
    static std::shared_ptr<IAssetBundleSource> s_AssetBundleSource;
    static bool s_AssetBundleSourceSet;
    static AssetBundleSourceFactory& DefaultAssetBundleSource();
};

} // namespace PelkCore::Resources
