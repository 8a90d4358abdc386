#pragma once

#include "src/core/assetbundles/AssetBundleMetadata.h"
#include "src/core/assetbundles/IAssetBundleAdaptor.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace PelkCore::AssetBundles {

// Every bundle the app may load, read from the built-in text resource "AssetBundleMap" that the build writes
// from the packed bundles: {"assetBundles": [{"name", "hash", "crc", "path", "adaptorType"}]}, keyed by name.
class AssetBundleMap {
public:
    static constexpr const char* FileName = "AssetBundleMap.json";
    // The resource name: FileName's folder (none) with its name without extension.
    static constexpr const char* ResourceName = "AssetBundleMap";

    // Read on first use and kept for the rest of the run (each engine reads it again).
    static AssetBundleMap& Instance();
    // The map from the built-in resource folder; the empty map (logged) when it is missing or does not parse.
    static AssetBundleMap LoadFromResourcesOrDefault();

    AssetBundleMap() = default;
    // ArgumentException when the object has no "assetBundles" list, an entry does not read, or a name is empty,
    // repeated or not a safe file name.
    explicit AssetBundleMap(const nlohmann::json& record);
    // The same checks on the names.
    explicit AssetBundleMap(const std::vector<AssetBundleMetadata>& bundles);

    const std::map<std::string, AssetBundleMetadata>& AssetBundleNamesToMetadata() const { return m_Bundles; }

    // Unknown (with a warning) for a name the map lacks.
    AssetBundleAdaptorType GetAdaptorType(const std::string& name) const;
    // Null when the map lacks the name.
    const AssetBundleMetadata* GetAssetBundleMetadata(const std::string& name) const;
    // The zero hash when the map lacks the name.
    Engine::Hash128 GetAssetBundleHash(const std::string& name) const;

    // The adaptor that obtains the bundle, by its adaptor type: a package adaptor; an on-demand or hosted adaptor
    // inside the low-disk-space guard; null (logged) for Play Asset Delivery, an unknown type or a name the map
    // lacks. It has started when it is returned.
    std::shared_ptr<IAssetBundleAdaptor>
    CreateAdaptor(const std::string& name, bool downloadOnly,
                  std::function<std::string(const std::string& assetBundleName)> getAssetTagFunc) const;

    // Entries in name order.
    nlohmann::ordered_json ToJson() const;
    std::string ToJsonString(bool prettyPrint = false) const;

    static void ResetStatics();

private:
    void Add(AssetBundleMetadata metadata);

    std::map<std::string, AssetBundleMetadata> m_Bundles;
    static std::unique_ptr<AssetBundleMap> s_Instance;
};

} // namespace PelkCore::AssetBundles
