#pragma once

#include "src/game/terrain/BiomeType.h"
#include "src/game/terrain/SpawnableConfig.h"

#include "engine/core/RandomGenerator.h"
#include "engine/data/SettingsAsset.h"

#include <vector>

namespace Aerivo::Terrain {

// The weighted entries tile spawners draw props from. Counts and histories live in the loaded asset, so every
// spawner that uses the set shares them.
class RandomSpawnSet : public Engine::SettingsAsset {
public:
    // Sum of the adjusted weights of the entries that can spawn.
    int TotalWeight() const;
    // Sum over the entries that pass the biome filter (and the width filter) of GetRandomPrefabToSpawn.
    int TotalWeight(BiomeType biome) const;
    int TotalWeight(BiomeType biome, float maxWidth) const;

    // Per-trip counts back to 0; the histories stay.
    virtual void OnNewTrip();
    // Per-tile counts back to 0 and every entry fully rested.
    void OnNewTile();
    // The spawned entry counts its spawn, every other entry one spawn of another.
    void OnSpawn(const SpawnableConfig& spawnedConfig);

    // The weighted choice among the entries allowed in the biome (every entry in Unknown, limits ignored) and no
    // wider than maxWidth (no limit when maxWidth <= 0); draws once, and not at all when nothing weighs.
    SpawnableConfig* GetRandomPrefabToSpawn(Engine::RandomGenerator& random, BiomeType biome, float maxWidth);

    // Authored N out of [1, 100] is clamped into it; the per-trip counts start at 0.
    void OnAfterLoad() override;

    std::vector<SpawnableConfig> SpawnConfigs;

private:
    bool Passes(const SpawnableConfig& config, BiomeType biome, float maxWidth) const;
};

} // namespace Aerivo::Terrain
