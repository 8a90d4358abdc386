/*
 * Registers the entry's three strings under the names that reflected data uses for them.
 */
#include "src/core/scenes/SceneMapValue.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkCore::Scenes::SceneMapValue, "PelkCore.Scenes.SceneMapValue") {
    type.Field("AssetPath", &Self::m_AssetPath)
        .Field("Guid", &Self::m_Guid)
        .Field("AssetBundleName", &Self::m_AssetBundleName);
}
