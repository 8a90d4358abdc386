/*
 * Passes each location query to the scene map with the stored guid.
 */
#include "src/core/scenes/SceneReference.h"

#include "engine/data/Reflect.h"
#include "src/core/scenes/SceneMap.h"

namespace PelkCore::Scenes {

std::string SceneReference::AssetBundleName() const {
    return SceneMap::GetAssetBundleName(m_Guid);
}

std::string SceneReference::AssetPath() const {
    return SceneMap::GetAssetPath(m_Guid);
}

std::string SceneReference::ScenePath() const {
    return SceneMap::GetScenePath(m_Guid);
}

} // namespace PelkCore::Scenes

// The guid is the only registered field, since paths and bundle come from the map.
ENGINE_TYPE(PelkCore::Scenes::SceneReference, "PelkCore.Scenes.SceneReference") {
    type.Field("Guid", &Self::m_Guid);
}
