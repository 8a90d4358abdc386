/*
 * Picks spawn entries at random by weight and passes trip, tile and spawn events on to them.
 * Loading clamps the entries' settings and starts a trip. GetRandomPrefabToSpawn only chooses; the
 * counts change when OnSpawn is called with the chosen entry, and those counts can then affect
 * which entries pass later.
 */
#include "src/game/terrain/RandomSpawnSet.h"

#include "src/game/terrain/BiomeExtensions.h"
#include "src/game/terrain/WorldController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Terrain::RandomSpawnSet, "Aerivo.Terrain.RandomSpawnSet") {
    type.Base<Engine::SettingsAsset>().Field("SpawnConfigs", &Self::SpawnConfigs);
}

namespace Aerivo::Terrain {

// Always skips entries that cannot spawn, unlike the biome overloads, which ignore that limit for
// Unknown.
int RandomSpawnSet::TotalWeight() const {
    int total = 0;
    for (const SpawnableConfig& config : SpawnConfigs)
        if (config.CanSpawn()) total += config.RandomWeight();
    return total;
}

int RandomSpawnSet::TotalWeight(BiomeType biome) const {
    return TotalWeight(biome, 0.0f);
}

int RandomSpawnSet::TotalWeight(BiomeType biome, float maxWidth) const {
    int total = 0;
    for (const SpawnableConfig& config : SpawnConfigs)
        if (Passes(config, biome, maxWidth)) total += config.RandomWeight();
    return total;
}

void RandomSpawnSet::OnNewTrip() {
    for (SpawnableConfig& config : SpawnConfigs)
        config.OnNewTrip();
}

void RandomSpawnSet::OnNewTile() {
    for (SpawnableConfig& config : SpawnConfigs)
        config.OnNewTile();
}

// The spawned entry is recognised by its address, so pass a reference to an element of
// SpawnConfigs, such as the one the draw returned. A copy would be counted as another entry by all
// of them.
void RandomSpawnSet::OnSpawn(const SpawnableConfig& spawnedConfig) {
    for (SpawnableConfig& config : SpawnConfigs) {
        if (&config == &spawnedConfig)
            config.OnSpawn();
        else
            config.OnSpawnOther(spawnedConfig);
    }
}

bool RandomSpawnSet::Passes(const SpawnableConfig& config, BiomeType biome, float maxWidth) const {
    // In Unknown neither the limits nor the mask apply; a weight of 0 still adds nothing.
    if (biome != BiomeType::Unknown && !(config.CanSpawn() && BiomeExtensions::Includes(config.AllowedBiomes, biome)))
        return false;
    return maxWidth <= 0.0f || config.Width <= maxWidth;
}

SpawnableConfig* RandomSpawnSet::GetRandomPrefabToSpawn(Engine::RandomGenerator& random, BiomeType biome,
                                                        float maxWidth) {
    // The total and the loop below must use the same filter, or the draw would not match the
    // running sum.
    const int total = TotalWeight(biome, maxWidth);
    if (total == 0) return nullptr;
    const int draw = WorldController::RandomRange(random, 1, total + 1);
    int sum = 0;
    for (SpawnableConfig& config : SpawnConfigs) {
        if (!Passes(config, biome, maxWidth)) continue;
        // With weights 2, 0 and 3, a draw of 2 takes the first entry and a draw of 3 the last. The
        // entry of weight 0 leaves the sum unchanged, so it is never the one that reaches the
        // draw.
        sum += config.RandomWeight();
        // Points into SpawnConfigs, so it is valid only until that vector is resized or
        // reallocated.
        if (sum >= draw) return &config;
    }
    return nullptr;
}

void RandomSpawnSet::OnAfterLoad() {
    for (SpawnableConfig& config : SpawnConfigs)
        config.WeightAdjustments.ClampOtherSpawnCount();
    OnNewTrip();
}

} // namespace Aerivo::Terrain
