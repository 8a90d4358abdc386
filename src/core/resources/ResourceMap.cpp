/*
 * Answers questions about assets by guid or asset path. The static lookups go through the player
 * adaptor, which comes back to Instance() and the member lookups here. Those all end in Find,
 * which reads positions in m_Values from one index, so the index has to be rebuilt whenever the
 * values are replaced.
 */
#include "src/core/resources/ResourceMap.h"

#include "src/core/resources/ResourceMapPlayerAdaptor.h"
#include "src/core/resources/ResourceReference.h"

#include "engine/core/Exceptions.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"

namespace PelkCore::Resources {

namespace {

// The slashes on both sides force a whole folder name: "Assets/Resources/Plane.template" matches
// "Resources", but "Assets/_Resources_/Plane.template" does not, nor does
// "Resources/Plane.template", which has no leading slash.
bool HasFolder(std::string_view path, std::string_view folder) {
    const std::string marker = "/" + std::string(folder) + "/";
    return !path.empty() && path.find(marker) != std::string_view::npos;
}

} // namespace

Engine::Asset<ResourceMap> ResourceMap::Instance() {
    Engine::Asset<ResourceMap> map = Engine::Resources::Load<ResourceMap>(ResourceName);
    if (!map) throw Engine::InvalidOperationException("Could not load resource map.");
    return map;
}

void ResourceMap::SetMode(ResourceMapMode) {
    throw Engine::InvalidOperationException("The resource map mode is fixed to Player in the app.");
}

bool ResourceMap::Contains(std::string_view guid) {
    return ResourceMapPlayerAdaptor::Contains(guid);
}

std::string ResourceMap::GetAssetBundleName(std::string_view guid) {
    return ResourceMapPlayerAdaptor::GetAssetBundleName(guid);
}

std::string ResourceMap::GetAssetPath(std::string_view guid) {
    return ResourceMapPlayerAdaptor::GetAssetPath(guid);
}

std::string ResourceMap::GetResourcePath(std::string_view guid) {
    return ResourceMapPlayerAdaptor::GetResourcePath(guid);
}

Engine::Asset<ResourceReference> ResourceMap::GetResourceReference(std::string_view assetPath) {
    return ResourceMapPlayerAdaptor::GetResourceReference(assetPath);
}

bool ResourceMap::IsResourcePath(std::string_view path) {
    return IsCustomResourcePath(path) || IsBuiltInResourcePath(path);
}

bool ResourceMap::IsCustomResourcePath(std::string_view path) {
    return HasFolder(path, CustomResourcesFolderName);
}

bool ResourceMap::IsBuiltInResourcePath(std::string_view path) {
    return HasFolder(path, BuiltInResourcesFolderName);
}

// The values go in before the index is built from them. If a key is rejected, the new values stay
// but no lookup finds them.
void ResourceMap::SetValues(std::vector<ResourceMapValue> values) {
    m_Values = std::move(values);
    OnAfterDeserialize();
}

void ResourceMap::Reset() {
    // The index keeps its old positions; the range check in Find makes them all read as no entry.
    m_Values.clear();
}

bool ResourceMap::HasValueForGuid(std::string_view guid) const {
    // An indexed entry cannot have an empty guid, so an empty one means that nothing was found.
    return !Find(guid).m_Guid.empty();
}

bool ResourceMap::HasValueForAssetPath(std::string_view assetPath) const {
    return !Find(assetPath).m_Guid.empty();
}

ResourceMapValue ResourceMap::ValueForGuid(std::string_view guid) const {
    return Find(guid);
}

ResourceMapValue ResourceMap::ValueForAssetPath(std::string_view assetPath) const {
    return Find(assetPath);
}

// Guids and asset paths share the index, so either kind of key finds the entry, whichever lookup
// was called.
ResourceMapValue ResourceMap::Find(std::string_view key) const {
    auto it = m_Indexes.find(std::string(key));
    return it == m_Indexes.end() || it->second >= m_Values.size() ? ResourceMapValue() : m_Values[it->second];
}

void ResourceMap::OnAfterDeserialize() {
    m_Indexes.clear();
    // Filled on the side and moved in only when every key has passed, so a throw never leaves a
    // partial index.
    std::unordered_map<std::string, size_t> indexes;
    for (size_t i = 0; i < m_Values.size(); ++i) {
        for (const std::string* key : {&m_Values[i].m_AssetPath, &m_Values[i].m_Guid}) {
            if (key->empty())
                throw Engine::ArgumentException("Resource map entry " + std::to_string(i) + " has an empty key.");
            // Keys must be unique across both kinds: if entries 0 and 2 share a guid, entry 2
            // throws, as it would if its path equalled another entry's guid.
            if (!indexes.emplace(*key, i).second)
                throw Engine::ArgumentException("Resource map key \"" + *key + "\" is used twice.");
        }
    }
    m_Indexes = std::move(indexes);
}

} // namespace PelkCore::Resources

ENGINE_TYPE(PelkCore::Resources::ResourceMap, "PelkCore.Resources.ResourceMap") {
    type.Base<Engine::SettingsAsset>().Field("m_Values", &Self::m_Values);
}
