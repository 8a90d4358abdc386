/*
 * Registers the four strings of a map entry for reflection, under names without the m_ prefix.
 */
#include "src/core/resources/ResourceMapValue.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkCore::Resources::ResourceMapValue, "PelkCore.Resources.ResourceMapValue") {
    type.Field("AssetPath", &Self::m_AssetPath)
        .Field("Guid", &Self::m_Guid)
        .Field("AssetBundleName", &Self::m_AssetBundleName)
        .Field("ResourcePath", &Self::m_ResourcePath);
}
