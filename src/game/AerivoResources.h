#pragma once

#include "engine/core/Asset.h"

#include <string_view>

namespace PelkCore::Resources {
class ResourceReference;
}

namespace Aerivo {

// The game's own assets live below "<game submodule>/_Resources_/" and travel in the game's resource bundle.
class AerivoResources {
public:
    // The resource map's reference for "<submodule path of Aerivo.ContentInfo>/_Resources_/<path>", where the
    // path names the file with its extension ("Hangar/PlaneSpawnSet.settings"). A path the map lacks gives a
    // reference with an empty guid.
    static Engine::Asset<PelkCore::Resources::ResourceReference> GetResourceReference(std::string_view path);
};

} // namespace Aerivo
