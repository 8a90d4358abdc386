/*
 * Opens bundle archives, mounts them over the asset store and loads assets out of them. Loads from
 * a file, from memory and through the asynchronous request all end in LoadFromMemory, which opens
 * the archive, mounts it and adds the bundle to LoadedBundles. Asset loads go through
 * LoadMatching, which checks the path against the archive's list, has AssetStore load it and
 * passes the result through a type filter. Unload takes back both the mounting and the listing,
 * after which LoadMatching refuses.
 */
#include "engine/bundles/AssetBundle.h"

#include "engine/bundles/AssetBundleCreateRequest.h"
#include "engine/bundles/BundleArchive.h"
#include "engine/bundles/BundleNames.h"
#include "engine/bundles/LoadedBundles.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetStore.h"
#include "engine/data/Files.h"
#include "engine/data/Resources.h"

#include <filesystem>

namespace Engine {

namespace {

constexpr std::string_view AssetsPrefix = "Assets/";

bool IsScene(const std::string& path) {
    return std::filesystem::path(path).extension() == ".scene";
}

} // namespace

// The archive must not be null: its name is read at once.
AssetBundle::AssetBundle(std::shared_ptr<BundleArchive> archive) : m_Archive(std::move(archive)) {
    SetName(m_Archive->Name());
}

Asset<AssetBundle> AssetBundle::LoadFromMemory(const std::string& bytes, const std::string& origin) {
    std::string error;
    std::shared_ptr<BundleArchive> archive = BundleArchive::Open(bytes, error);
    if (!archive) {
        Log::Error("AssetBundle: " + origin + ": " + error);
        return nullptr;
    }
    LoadedBundles& loaded = LoadedBundles::Get();
    // Checked before mounting, so a refused bundle leaves none of its files over the asset root.
    if (loaded.Find(archive->Name())) {
        Log::Error("AssetBundle: " + origin + ": a bundle named '" + archive->Name() +
                   "' is already loaded; unload it first");
        return nullptr;
    }
    auto bundle = std::make_shared<AssetBundle>(archive);
    AssetStore::Get().Mount(archive);
    loaded.Add(bundle);
    return bundle;
}

Asset<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    std::string error;
    std::optional<std::string> bytes = Files::Read(path, &error);
    if (!bytes) {
        Log::Error("AssetBundle: cannot read " + path + (error.empty() ? "" : ": " + error));
        return nullptr;
    }
    return LoadFromMemory(*bytes, path);
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
    auto request = std::make_shared<AssetBundleCreateRequest>(path);
    // The step holds the request itself, so the load runs to its end even when the caller drops
    // the returned pointer.
    Runtime::Current().AddLoadStep([request] { return request->Step(); });
    return request;
}

std::vector<Asset<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    return LoadedBundles::Get().All();
}

std::string AssetBundle::PackagedFolder() {
    return Files::Combine(AssetStore::GeneratedFolder(), "bundles");
}

// Builds the path without looking at the disk; a missing file shows up when the bundle is loaded.
std::string AssetBundle::PackagedPath(std::string_view name) {
    if (!BundleNames::IsSafeName(name)) {
        Log::Error("AssetBundle: '" + std::string(name) + "' is not a bundle name");
        return {};
    }
    return Files::Combine(PackagedFolder(), name);
}

const std::string& AssetBundle::BundleName() const {
    return m_Archive->Name();
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    return m_Archive->AssetPaths();
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> scenes;
    for (const std::string& path : m_Archive->AssetPaths())
        if (IsScene(path)) scenes.push_back(path);
    return scenes;
}

// An exact match on the full path: "Assets/Bundles/demo/Greeting.txt" can match,
// "Bundles/demo/Greeting.txt" cannot. Scenes count as contained.
bool AssetBundle::Contains(std::string_view assetPath) const {
    const auto& paths = m_Archive->AssetPaths();
    return std::find(paths.begin(), paths.end(), assetPath) != paths.end();
}

std::shared_ptr<Object>
AssetBundle::LoadMatching(std::string_view assetPath,
                          const std::function<std::shared_ptr<Object>(const std::shared_ptr<Object>&)>& filter) const {
    if (!m_Loaded) {
        Log::Error("AssetBundle: '" + BundleName() + "' is unloaded; cannot load " + std::string(assetPath));
        return nullptr;
    }
    const std::string path(assetPath);
    // Contains also guarantees the "Assets/" prefix that the next line cuts off, since
    // BundleArchive::Open refuses a manifest that lists a path without it.
    if (!Contains(path) || IsScene(path)) return nullptr;
    // The store works with paths below the asset root, so "Assets/Bundles/demo/Greeting.txt" is
    // loaded as "Bundles/demo/Greeting.txt". The filter turns an asset of the wrong type into
    // null.
    return filter(AssetStore::Get().Load(path.substr(AssetsPrefix.size())));
}

std::shared_ptr<Object> AssetBundle::LoadAsset(std::string_view assetPath, const Type* type) const {
    return LoadMatching(assetPath, Resources::FilterFor(type));
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view assetPath, const Type* type) const {
    return std::make_shared<AssetBundleRequest>(*this, std::string(assetPath), Resources::FilterFor(type));
}

// A second call does nothing. The archive stays with this object, so its name and path lists can
// still be read after unloading.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!m_Loaded) return;
    m_Loaded = false;
    AssetStore::Get().Unmount(m_Archive.get(), unloadAllLoadedObjects);
    // Kept last because the list may hold the last reference to this bundle, so no member may be
    // touched after it.
    LoadedBundles::Get().Remove(this);
}

AssetBundleRequest::AssetBundleRequest(const AssetBundle& bundle, std::string assetPath, Filter filter) {
    // Read now, while the bundle is certainly loaded; handed over in the next frame like every asynchronous load.
    std::shared_ptr<Object> asset = bundle.LoadMatching(assetPath, filter);
    std::string error = asset ? std::string()
                              : "Could not load " + assetPath + " from the asset bundle '" + bundle.BundleName() +
                                    "' as the type asked for";
    Runtime::Current().AddLoadStep(
        [this, alive = std::weak_ptr<int>(m_Alive), asset = std::move(asset), error = std::move(error)] {
            // The step captures a bare this, so it first checks that m_Alive, which goes with the
            // request, still exists. Without that, a request dropped before the next frame would
            // be written to after its destruction.
            if (!alive.lock()) return true; // dropped before then
            m_Asset = asset;
            Complete(error);
            return true;
        });
}

} // namespace Engine
