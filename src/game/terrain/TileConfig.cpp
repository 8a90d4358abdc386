/*
 * Decides whether a weighted tile entry may be chosen, from its device flag, template, weight and
 * spawn count, and copies entries.
 */
#include "src/game/terrain/TileConfig.h"

#include "src/core/resources/ResourceReference.h"
#include "src/game/DeviceUtil.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Terrain::TileConfig, "Aerivo.Terrain.TileConfig") {
    type.Field("Prefab", &Self::Prefab)
        .Field("Resource", &Self::Resource)
        .Field("RandomWeight", &Self::RandomWeight)
        .Field("BiomeLeft", &Self::BiomeLeft)
        .Field("BiomeRight", &Self::BiomeRight)
        .Field("MaximumSpawnsPerTrip", &Self::MaximumSpawnsPerTrip)
        .Field("DisabledOnSlowAndroid", &Self::DisabledOnSlowAndroid);
}

namespace Aerivo::Terrain {

// The biomes, the device flag and SpawnCount keep their defaults in the copy, so it starts
// counting from 0 even when the source has used up its limit.
TileConfig TileConfig::CopyOf(const TileConfig& other) {
    TileConfig copy;
    copy.Prefab = other.Prefab;
    copy.Resource = other.Resource;
    copy.RandomWeight = other.RandomWeight;
    copy.MaximumSpawnsPerTrip = other.MaximumSpawnsPerTrip;
    return copy;
}

std::optional<std::string> TileConfig::ResourcePath() const {
    if (!Resource) return std::nullopt;
    return Resource->ResourcePath();
}

bool TileConfig::CanSpawn() const {
    if (DisabledOnSlowAndroid && DeviceUtil::IsSlowDevice()) return false;
    if (!Prefab && !Resource) return false;
    if (RandomWeight < 1) return false;
    // With a limit of 3, a SpawnCount of 2 still passes and 3 does not; a limit of 0 blocks the
    // entry from the start.
    return CanSpawnInfinite() || SpawnCount < MaximumSpawnsPerTrip;
}

bool TileConfig::CanSpawnResource() const {
    return Resource && CanSpawn();
}

} // namespace Aerivo::Terrain
