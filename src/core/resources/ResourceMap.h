#pragma once

#include "src/core/resources/ResourceMapMode.h"
#include "src/core/resources/ResourceMapValue.h"

#include "engine/core/Asset.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace PelkCore::Resources {

class ResourceReference;

// Every asset a resource reference may name, with its bundle and built-in resource path, read from the built-in
// resource "ResourceMap" that the build writes from assets/. One index holds both asset paths and guids.
class ResourceMap : public Engine::SettingsAsset {
    ENGINE_TYPE_ACCESS(ResourceMap);

public:
    static constexpr const char* ResourceName = "ResourceMap";
    static constexpr const char* CustomResourcesFolderName = "_Resources_";
    static constexpr const char* BuiltInResourcesFolderName = "Resources";

    // Loaded from the built-in resource folder on every call; InvalidOperationException "Could not load resource
    // map." when there is none.
    static Engine::Asset<ResourceMap> Instance();
    static ResourceMapMode Mode() { return ResourceMapMode::Player; }
    // The app has no editor form: always InvalidOperationException.
    static void SetMode(ResourceMapMode mode);

    // Through the player form, on Instance(); empty when the map lacks the guid.
    static bool Contains(std::string_view guid);
    static std::string GetAssetBundleName(std::string_view guid);
    static std::string GetAssetPath(std::string_view guid);
    static std::string GetResourcePath(std::string_view guid);
    // A new reference to the asset at the path (with an empty guid when the map lacks it).
    static Engine::Asset<ResourceReference> GetResourceReference(std::string_view assetPath);

    // Whether the project path has a folder named exactly "_Resources_" / "Resources" (between separators).
    static bool IsResourcePath(std::string_view path);
    static bool IsCustomResourcePath(std::string_view path);
    static bool IsBuiltInResourcePath(std::string_view path);

    const std::vector<ResourceMapValue>& Values() const { return m_Values; }
    void SetValues(std::vector<ResourceMapValue> values);
    void Reset();
    bool HasValueForGuid(std::string_view guid) const;
    bool HasValueForAssetPath(std::string_view assetPath) const;
    // The entry, or an all-empty value when the key is not indexed.
    ResourceMapValue ValueForGuid(std::string_view guid) const;
    ResourceMapValue ValueForAssetPath(std::string_view assetPath) const;

    void OnBeforeSerialize() {}
    // Builds the index; a duplicate or empty key is an ArgumentException and leaves the map without an index.
    void OnAfterDeserialize();
    void OnAfterLoad() override { OnAfterDeserialize(); }

private:
    ResourceMapValue Find(std::string_view key) const;

    std::vector<ResourceMapValue> m_Values;
    std::unordered_map<std::string, size_t> m_Indexes;
};

} // namespace PelkCore::Resources
