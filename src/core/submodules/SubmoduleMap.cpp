/*
 * Publishes the submodule map's static queries and passes them to the player adaptor, keeping here
 * the loading of the map asset and the folder test. The element list is the only stored state;
 * there is no index to rebuild when it changes.
 */
#include "src/core/submodules/SubmoduleMap.h"

#include "src/core/submodules/SubmoduleMapPlayerAdaptor.h"

#include "engine/core/Exceptions.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"

namespace PelkCore::Submodules {

Engine::Asset<SubmoduleMap> SubmoduleMap::Instance() {
    Engine::Asset<SubmoduleMap> map = Engine::Resources::Load<SubmoduleMap>(ResourceName);
    if (!map) throw Engine::InvalidOperationException("SubmoduleMap not found.");
    return map;
}

void SubmoduleMap::SetMode(SubmoduleMapMode) {
    throw Engine::InvalidOperationException("The submodule map mode is fixed to Player in the app.");
}

std::vector<const Engine::Type*> SubmoduleMap::SubmoduleTypes() {
    return SubmoduleMapPlayerAdaptor::SubmoduleTypes();
}

bool SubmoduleMap::Contains(const Engine::Type* type) {
    return SubmoduleMapPlayerAdaptor::Contains(type);
}

std::string SubmoduleMap::GetSubmoduleName(const Engine::Type* type) {
    return SubmoduleMapPlayerAdaptor::GetSubmoduleName(type);
}

std::string SubmoduleMap::GetSubmodulePath(const Engine::Type* type) {
    return SubmoduleMapPlayerAdaptor::GetSubmodulePath(type);
}

std::string SubmoduleMap::GetAbsoluteSubmodulePath(const Engine::Type* type) {
    return SubmoduleMapPlayerAdaptor::GetAbsoluteSubmodulePath(type);
}

const Engine::Type* SubmoduleMap::GetSubmoduleType(std::string_view path) {
    return SubmoduleMapPlayerAdaptor::GetSubmoduleType(path);
}

// An empty folder holds nothing, although every path starts with an empty string.
bool SubmoduleMap::IsInFolder(std::string_view path, std::string_view folder) {
    if (folder.empty() || !path.starts_with(folder)) return false;
    // The prefix must end at a boundary. For "Assets/X" (8 characters), "Assets/X/a" has a slash
    // at 8 and matches, while "Assets/XY/a" has Y there and does not. The size test comes before
    // the index, so an exact match never reads past the path's end.
    return folder.back() == '/' || path.size() == folder.size() || path[folder.size()] == '/';
}

} // namespace PelkCore::Submodules

ENGINE_TYPE(PelkCore::Submodules::SubmoduleMap, "PelkCore.Submodules.SubmoduleMap") {
    type.Base<Engine::SettingsAsset>().Field("Elements", &Self::m_Elements);
}
