#pragma once

#include "src/core/scenes/SceneMapMode.h"
#include "src/core/scenes/SceneMapValue.h"
#include "src/core/scenes/SceneReference.h"

#include "engine/core/Asset.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace PelkCore::Scenes {

// Every scene of the app (asset path, guid, bundle), read from the built-in resource "SceneMap" that the build
// writes from assets/. One index holds both asset paths and guids, so a lookup by either key finds the entry.
class SceneMap : public Engine::SettingsAsset {
    ENGINE_TYPE_ACCESS(SceneMap);

public:
    static constexpr const char* ResourceName = "SceneMap";

    // Loaded from the built-in resource folder on every call (the same object each time); InvalidOperationException
    // "Could not load scene map." when there is none.
    static Engine::Asset<SceneMap> Instance();
    static SceneMapMode Mode() { return SceneMapMode::Player; }
    // The app has no editor form: always InvalidOperationException.
    static void SetMode(SceneMapMode mode);

    // Through the player form, on Instance().
    static bool Contains(std::string_view guid);
    // Empty when the map lacks the guid.
    static std::string GetAssetBundleName(std::string_view guid);
    static std::string GetAssetPath(std::string_view guid);
    static std::string GetScenePath(std::string_view guid);
    // Empty guid when the map lacks the path.
    static SceneReference GetSceneReference(std::string_view assetPath);

    // "Assets/Project/Scenes/Intro.scene" -> "Project/Scenes/Intro": no extension, no first folder. Empty for empty.
    static std::string AssetPathToScenePath(std::string_view assetPath);

    const std::vector<SceneMapValue>& Values() const { return m_Values; }
    void SetValues(std::vector<SceneMapValue> values);
    bool HasValueForAssetPath(std::string_view assetPath) const;
    bool HasValueForGuid(std::string_view guid) const;
    // The entry, or an all-empty value when the key is not indexed.
    SceneMapValue ValueForAssetPath(std::string_view assetPath) const;
    SceneMapValue ValueForGuid(std::string_view guid) const;

    // Builds the index; a duplicate or empty key is an ArgumentException and leaves the map without an index.
    void OnAfterLoad() override;

private:
    SceneMapValue Find(std::string_view key) const;

    std::vector<SceneMapValue> m_Values;
    std::unordered_map<std::string, size_t> m_Indexes;
};

} // namespace PelkCore::Scenes
