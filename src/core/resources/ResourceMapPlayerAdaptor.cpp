/*
 * Answers each query by fetching the map through Instance() and reading one field of the entry
 * found. A missing guid gives an empty string, while a missing map throws out of every method.
 */
#include "src/core/resources/ResourceMapPlayerAdaptor.h"

#include "src/core/resources/ResourceMap.h"
#include "src/core/resources/ResourceReference.h"

namespace PelkCore::Resources {

bool ResourceMapPlayerAdaptor::Contains(std::string_view guid) {
    return ResourceMap::Instance()->HasValueForGuid(guid);
}

std::string ResourceMapPlayerAdaptor::GetAssetBundleName(std::string_view guid) {
    return ResourceMap::Instance()->ValueForGuid(guid).m_AssetBundleName;
}

std::string ResourceMapPlayerAdaptor::GetAssetPath(std::string_view guid) {
    return ResourceMap::Instance()->ValueForGuid(guid).m_AssetPath;
}

std::string ResourceMapPlayerAdaptor::GetResourcePath(std::string_view guid) {
    return ResourceMap::Instance()->ValueForGuid(guid).m_ResourcePath;
}

Engine::Asset<ResourceReference> ResourceMapPlayerAdaptor::GetResourceReference(std::string_view assetPath) {
    auto reference = std::make_shared<ResourceReference>();
    // An unknown path yields the all-empty entry, so the reference is still created, with an empty
    // guid.
    reference->SetGuid(ResourceMap::Instance()->ValueForAssetPath(assetPath).m_Guid);
    return reference;
}

} // namespace PelkCore::Resources
