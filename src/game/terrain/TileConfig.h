#pragma once

#include "src/game/terrain/BiomeType.h"

#include "engine/core/Asset.h"

#include <optional>
#include <string>

namespace Engine {
class GameObject;
}

namespace PelkCore::Resources {
class ResourceReference;
}

namespace Aerivo::Terrain {

// One weighted entry of a standard tile set.
struct TileConfig {
    Engine::Asset<Engine::GameObject> Prefab;
    // The template by resource reference, used when Prefab is empty.
    Engine::Asset<PelkCore::Resources::ResourceReference> Resource;
    // Below 1 the entry is never chosen.
    int RandomWeight = 100;
    // Copied from the template by an editor command.
    BiomeType BiomeLeft = BiomeType::Unknown;
    BiomeType BiomeRight = BiomeType::Unknown;
    // Negative: unlimited.
    int MaximumSpawnsPerTrip = -1;
    bool DisabledOnSlowAndroid = false;
    // How often the entry was chosen since the asset loaded (run time only).
    int SpawnCount = 0;

    // The entry's template, resource, weight and limit, nothing else.
    static TileConfig CopyOf(const TileConfig& other);

    bool CanSpawnInfinite() const { return MaximumSpawnsPerTrip < 0; }
    std::optional<std::string> ResourcePath() const;
    bool CanSpawn() const;
    // CanSpawn with a resource required.
    bool CanSpawnResource() const;
};

} // namespace Aerivo::Terrain
