#pragma once

#include "src/game/terrain/SpawnableConfigWeightAdjustmentMode.h"

namespace Aerivo::Terrain {

// The weight rule shared by the tile-spawn and the travel-spawn entries: the entry's history since its own last
// spawn holds it back (Skip) or brings it back gradually to full weight (AgeLerp).
class SpawnableConfigWeightAdjustment {
public:
    static constexpr int MinOtherSpawnCount = 1;
    static constexpr int MaxOtherSpawnCount = 100;

    // The adjusted weight of an entry of weight baseWeight.
    int GetWeight(int baseWeight) const;
    // The entry counts as fully rested.
    void Reset();
    void OnSpawn();
    void OnSpawnOther();

    void SetSkip(int skipCount);
    void SetAgeLerp(float min, float max, int spawnCount);
    // Brings an authored N into [1, 100]; the loading set calls it for each of its entries.
    void ClampOtherSpawnCount();

    SpawnableConfigWeightAdjustmentMode m_Mode = SpawnableConfigWeightAdjustmentMode::None;
    // N: how many other spawns hold the entry back, or bring it back to full weight.
    int m_OtherSpawnCount = 1;
    float m_MaxFactor = 1.0f;
    float m_MinFactor = 0.0f;

    // Run time only.
    int SpawnOtherSinceThisSpawnedCount = 0;
    bool HasSpawned = false;
};

} // namespace Aerivo::Terrain
