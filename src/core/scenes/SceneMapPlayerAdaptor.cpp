/*
 * Fetches the map afresh for each query and reads one field of the entry found. An unknown key
 * yields an all-empty entry, so the string answers are empty without a separate check.
 */
#include "src/core/scenes/SceneMapPlayerAdaptor.h"

#include "src/core/scenes/SceneMap.h"

namespace PelkCore::Scenes {

bool SceneMapPlayerAdaptor::Contains(std::string_view guid) {
    return SceneMap::Instance()->HasValueForGuid(guid);
}

std::string SceneMapPlayerAdaptor::GetAssetBundleName(std::string_view guid) {
    return SceneMap::Instance()->ValueForGuid(guid).m_AssetBundleName;
}

std::string SceneMapPlayerAdaptor::GetAssetPath(std::string_view guid) {
    return SceneMap::Instance()->ValueForGuid(guid).m_AssetPath;
}

// Derived from the asset path, not stored; an unknown guid gives an empty asset path, which
// converts to an empty scene path.
std::string SceneMapPlayerAdaptor::GetScenePath(std::string_view guid) {
    return SceneMap::AssetPathToScenePath(GetAssetPath(guid));
}

SceneReference SceneMapPlayerAdaptor::GetSceneReference(std::string_view assetPath) {
    return SceneReference(SceneMap::Instance()->ValueForAssetPath(assetPath).m_Guid);
}

} // namespace PelkCore::Scenes
