/*
 * Turns a path inside the game's resources folder into a resource map reference.
 */
#include "src/game/AerivoResources.h"

#include "src/core/resources/ResourceMap.h"
#include "src/core/resources/ResourceReference.h"
#include "src/core/submodules/SubmoduleMap.h"
#include "src/game/ContentInfo.h"

#include <string>

namespace Aerivo {

Engine::Asset<PelkCore::Resources::ResourceReference> AerivoResources::GetResourceReference(std::string_view path) {
    using PelkCore::Resources::ResourceMap;
    // ContentInfo selects the submodule. Both separators are added here, so the given path needs
    // no leading slash.
    const std::string assetPath = PelkCore::Submodules::SubmoduleMap::GetSubmodulePath<ContentInfo>() + "/" +
                                  ResourceMap::CustomResourcesFolderName + "/" + std::string(path);
    return ResourceMap::GetResourceReference(assetPath);
}

} // namespace Aerivo
