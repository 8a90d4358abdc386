/*
 * Decides whether a spawn entry may be used now, from its adjusted weight, its spawn counts and
 * its biomes, and keeps the history behind those answers. A spawner has to report new trips, new
 * tiles and spawns through the On... methods, because CanSpawn only reads the counts and does not
 * change them.
 */
#include "src/game/terrain/SpawnableConfig.h"

#include "src/game/terrain/BiomeExtensions.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Terrain::SpawnableConfig, "Aerivo.Terrain.SpawnableConfig") {
    type.Field("Prefab", &Self::Prefab)
        .Field("Resource", &Self::Resource)
        .Field("m_randomWeight", &Self::m_randomWeight)
        .Field("WeightAdjustments", &Self::WeightAdjustments)
        .Field("AllowedBiomes", &Self::AllowedBiomes)
        .Field("MaximumSpawnsPerTrip", &Self::MaximumSpawnsPerTrip)
        .Field("MaximumSpawnsPerTile", &Self::MaximumSpawnsPerTile)
        .Field("AllowScaling", &Self::AllowScaling)
        .Field("AllowRandomFlipX", &Self::AllowRandomFlipX)
        .Field("AlignToCurve", &Self::AlignToCurve)
        .Field("RandomRotationRange", &Self::RandomRotationRange)
        .Field("AdjustForBottomCorners", &Self::AdjustForBottomCorners)
        .Field("EnforceMaxTopHeightOffset", &Self::EnforceMaxTopHeightOffset)
        .Field("MaxTopHeightOffset", &Self::MaxTopHeightOffset)
        .Field("Width", &Self::Width);
}

namespace Aerivo::Terrain {

std::string SpawnableConfig::ResourcePath() const {
    return Resource ? Resource->ResourcePath() : std::string();
}

bool SpawnableConfig::CanSpawn() const {
    // This is the adjusted weight, so an entry that its history rule holds at 0 is refused before
    // the limits are looked at.
    if (RandomWeight() < 1) return false;
    const bool tripLimited = MaximumSpawnsPerTrip >= 0;
    const bool tileLimited = MaximumSpawnsPerTile >= 0;
    if (!tripLimited && !tileLimited) return true;
    // A limit of 3 passes at counts 0, 1 and 2 and refuses at 3; a limit of 0 never passes.
    if (tripLimited && !tileLimited) return SpawnCountTrip < MaximumSpawnsPerTrip;
    if (tileLimited && !tripLimited) return SpawnCountTile < MaximumSpawnsPerTile;
    // Both limits set: kept as authored content expects, such an entry never passes.
    return false;
}

bool SpawnableConfig::CanSpawnInBiome(BiomeType biome) const {
    // An unknown biome skips the biome test but not the weight and the limits.
    return CanSpawn() && (biome == BiomeType::Unknown || BiomeExtensions::Includes(AllowedBiomes, biome));
}

void SpawnableConfig::OnNewTrip() {
    // The weight history is not touched here; OnNewTile resets it.
    SpawnCountTrip = 0;
    SpawnCountTile = 0;
}

void SpawnableConfig::OnNewTile() {
    SpawnCountTile = 0;
    // Makes the entry fully rested again, so spawns on the previous tile do not hold it back on
    // this one.
    WeightAdjustments.Reset();
}

void SpawnableConfig::OnSpawn() {
    // Both counts rise even for an unlimited entry, and the history restarts from 0.
    SpawnCountTrip += 1;
    SpawnCountTile += 1;
    WeightAdjustments.OnSpawn();
}

void SpawnableConfig::OnSpawnOther(const SpawnableConfig&) {
    // Which entry spawned makes no difference; the history advances by one for any other.
    WeightAdjustments.OnSpawnOther();
}

} // namespace Aerivo::Terrain
