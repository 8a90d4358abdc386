#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/data/AssetCast.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetBundleCreateRequest;
class AssetBundleRequest;
class BundleArchive;
class Type;

// A loaded bundle (see BundleArchive for the file). While loaded, its files lie over the asset root, so its
// assets load by asset path (here or through AssetDatabase) and its scenes through SceneManager by scene or
// asset path; references between its assets go by guid as usual. The engine keeps a loaded bundle until Unload
// (or the engine's end); one bundle of a name is loaded at a time.
class AssetBundle : public Object {
public:
    // Null (error logged) when the file cannot be read, is not a bundle, or a bundle of that name is loaded.
    static Asset<AssetBundle> LoadFromFile(const std::string& path);
    static Asset<AssetBundle> LoadFromMemory(const std::string& bytes, const std::string& origin = "memory");
    // Reads the file over the next frames (progress up to 0.9 while reading), then opens it; done in a later
    // frame, never inside the call.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);
    static std::vector<Asset<AssetBundle>> GetAllLoadedAssetBundles();

    // Where the build puts the bundles it packs (<generated>/bundles).
    static std::string PackagedFolder();
    // The packed bundle of that name; "" (error logged) for a name that is not a safe file name.
    static std::string PackagedPath(std::string_view name);

    explicit AssetBundle(std::shared_ptr<BundleArchive> archive);

    const std::string& BundleName() const;
    bool IsLoaded() const { return m_Loaded; }
    // Asset paths ("Assets/Bundles/demo/Greeting.txt"), scenes included, in the manifest's order.
    std::vector<std::string> GetAllAssetNames() const;
    std::vector<std::string> GetAllScenePaths() const;
    bool Contains(std::string_view assetPath) const;

    // The asset at the path as the type (any type when null; a component type asked of an object template gives
    // its root's component). An asset of another type, a scene or a path the bundle lacks reads as null; an
    // unloaded bundle reads as null with an error.
    std::shared_ptr<Object> LoadAsset(std::string_view assetPath, const Type* type = nullptr) const;
    template <class T> Asset<T> LoadAsset(std::string_view assetPath) const {
        return AssetCastTo<T>(LoadMatching(assetPath, &AssetAs<T>));
    }
    // Done in the routine phase of the next frame.
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view assetPath, const Type* type = nullptr) const;
    template <class T> std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view assetPath) const;

    // Takes the files off the asset root. With unloadAllLoadedObjects the asset cache also lets go of the assets
    // loaded from the bundle (those still held elsewhere stay alive, and an object template goes with its last
    // handle); without it they stay cached.
    void Unload(bool unloadAllLoadedObjects);

    std::shared_ptr<Object>
    LoadMatching(std::string_view assetPath,
                 const std::function<std::shared_ptr<Object>(const std::shared_ptr<Object>&)>& filter) const;

private:
    std::shared_ptr<BundleArchive> m_Archive;
    bool m_Loaded = true;
};

} // namespace Engine

#include "engine/bundles/AssetBundleRequest.h"

template <class T>
std::shared_ptr<Engine::AssetBundleRequest> Engine::AssetBundle::LoadAssetAsync(std::string_view assetPath) const {
    return std::make_shared<AssetBundleRequest>(*this, std::string(assetPath), &AssetAs<T>);
}
