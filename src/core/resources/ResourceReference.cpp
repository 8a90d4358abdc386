/*
 * Stores only a guid and asks the resource map for everything else on each call, so a changed guid
 * takes effect at once.
 */
#include "src/core/resources/ResourceReference.h"

#include "src/core/resources/ResourceMap.h"

#include "engine/data/Reflect.h"

namespace PelkCore::Resources {

void ResourceReference::SetGuid(std::string guid) {
    if (guid != m_ReferencedGuid) m_ReferencedGuid = std::move(guid);
}

std::string ResourceReference::AssetBundleName() const {
    return ResourceMap::GetAssetBundleName(m_ReferencedGuid);
}

std::string ResourceReference::AssetPath() const {
    return ResourceMap::GetAssetPath(m_ReferencedGuid);
}

std::string ResourceReference::ResourcePath() const {
    return ResourceMap::GetResourcePath(m_ReferencedGuid);
}

} // namespace PelkCore::Resources

ENGINE_TYPE(PelkCore::Resources::ResourceReference, "PelkCore.Resources.ResourceReference") {
    // The registered name is "m_Guid", not the member's own name; data is matched by the
    // registered one.
    type.Base<Engine::SettingsAsset>().Field("m_Guid", &Self::m_ReferencedGuid);
}
