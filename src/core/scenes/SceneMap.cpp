/*
 * Answers scene lookups from one list of entries and an index built over it. The static queries go
 * through the player adaptor, which fetches the map with Instance and calls the member lookups,
 * and those meet in Find. The index stores positions in the list, so the two must change together:
 * SetValues rebuilds it at once, and OnAfterLoad must have run before a lookup can find anything.
 */
#include "src/core/scenes/SceneMap.h"

#include "src/core/scenes/SceneMapPlayerAdaptor.h"

#include "engine/core/Exceptions.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"

namespace PelkCore::Scenes {

Engine::Asset<SceneMap> SceneMap::Instance() {
    Engine::Asset<SceneMap> map = Engine::Resources::Load<SceneMap>(ResourceName);
    if (!map) throw Engine::InvalidOperationException("Could not load scene map.");
    return map;
}

void SceneMap::SetMode(SceneMapMode) {
    throw Engine::InvalidOperationException("The scene map mode is fixed to Player in the app.");
}

bool SceneMap::Contains(std::string_view guid) {
    return SceneMapPlayerAdaptor::Contains(guid);
}

std::string SceneMap::GetAssetBundleName(std::string_view guid) {
    return SceneMapPlayerAdaptor::GetAssetBundleName(guid);
}

std::string SceneMap::GetAssetPath(std::string_view guid) {
    return SceneMapPlayerAdaptor::GetAssetPath(guid);
}

std::string SceneMap::GetScenePath(std::string_view guid) {
    return SceneMapPlayerAdaptor::GetScenePath(guid);
}

SceneReference SceneMap::GetSceneReference(std::string_view assetPath) {
    return SceneMapPlayerAdaptor::GetSceneReference(assetPath);
}

std::string SceneMap::AssetPathToScenePath(std::string_view assetPath) {
    if (assetPath.empty()) return {};
    std::string path(assetPath);
    const size_t lastSlash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // The dot counts only after the last slash, so a dotted folder survives: in
    // "Assets/v1.2/Intro" the dot is at 9 and the last slash at 11, nothing is cut, and the result
    // is "v1.2/Intro".
    if (dot != std::string::npos && (lastSlash == std::string::npos || dot > lastSlash)) path.erase(dot);
    const size_t firstSlash = path.find('/');
    // A path without a folder, such as "Intro.scene", gives an empty result, not "Intro".
    return firstSlash == std::string::npos ? std::string() : path.substr(firstSlash + 1);
}

void SceneMap::SetValues(std::vector<SceneMapValue> values) {
    m_Values = std::move(values);
    // If the new entries have a bad key this throws after they were stored: Values() shows them,
    // but lookups find nothing.
    OnAfterLoad();
}

bool SceneMap::HasValueForAssetPath(std::string_view assetPath) const {
    // An empty guid is a sure sign of "not found", because indexing refuses entries without one.
    // The index is shared, so a guid passed here is found too.
    return !Find(assetPath).m_Guid.empty();
}

bool SceneMap::HasValueForGuid(std::string_view guid) const {
    return !Find(guid).m_Guid.empty();
}

SceneMapValue SceneMap::ValueForAssetPath(std::string_view assetPath) const {
    return Find(assetPath);
}

SceneMapValue SceneMap::ValueForGuid(std::string_view guid) const {
    return Find(guid);
}

SceneMapValue SceneMap::Find(std::string_view key) const {
    auto it = m_Indexes.find(std::string(key));
    // A key that is not indexed, or a position past the end of the list, gives a default value
    // instead of an error.
    return it == m_Indexes.end() || it->second >= m_Values.size() ? SceneMapValue() : m_Values[it->second];
}

void SceneMap::OnAfterLoad() {
    m_Indexes.clear();
    // Filled locally and moved in only once every key has passed, so a throw never leaves a
    // half-built index. With two entries it ends with four keys, both of entry 1's leading to
    // position 1.
    std::unordered_map<std::string, size_t> indexes;
    for (size_t i = 0; i < m_Values.size(); ++i) {
        for (const std::string* key : {&m_Values[i].m_AssetPath, &m_Values[i].m_Guid}) {
            if (key->empty())
                throw Engine::ArgumentException("Scene map entry " + std::to_string(i) + " has an empty key.");
            // Paths and guids share one key space, so a clash between one entry's path and
            // another's guid is refused as well, as is an entry whose path equals its own guid.
            if (!indexes.emplace(*key, i).second)
                throw Engine::ArgumentException("Scene map key \"" + *key + "\" is used twice.");
        }
    }
    m_Indexes = std::move(indexes);
}

} // namespace PelkCore::Scenes

ENGINE_TYPE(PelkCore::Scenes::SceneMap, "PelkCore.Scenes.SceneMap") {
    type.Base<Engine::SettingsAsset>().Field("Values", &Self::m_Values);
}
