#pragma once

#include "src/core/resources/ResourceReference.h"
#include "src/game/terrain/BiomeFlag.h"
#include "src/game/terrain/BiomeType.h"
#include "src/game/terrain/SpawnableConfigWeightAdjustment.h"

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/math/Vector2.h"

#include <string>

namespace Aerivo::Terrain {

// One weighted entry of a spawn set: the prop's template, its weight and history rule, where and how often it may
// appear, how wide it is and how a spawner may scale, mirror, turn and fit it to the ground.
class SpawnableConfig {
public:
    // The base weight after the history rule; every weighted choice uses this one.
    int RandomWeight() const { return WeightAdjustments.GetWeight(m_randomWeight); }
    bool CanSpawnInfiniteTrip() const { return MaximumSpawnsPerTrip < 0; }
    bool CanSpawnInfiniteTile() const { return MaximumSpawnsPerTile < 0; }
    bool CanSpawnInfinite() const { return CanSpawnInfiniteTrip() && CanSpawnInfiniteTile(); }
    // The reference's resource path; empty without a reference.
    std::string ResourcePath() const;

    // Weight and limits; an entry with both limits set never passes.
    bool CanSpawn() const;
    bool CanSpawnInBiome(BiomeType biome) const;

    void OnNewTrip();
    void OnNewTile();
    void OnSpawn();
    void OnSpawnOther(const SpawnableConfig& other);

    Engine::Asset<Engine::GameObject> Prefab;
    // Used when Prefab is empty.
    Engine::Asset<PelkCore::Resources::ResourceReference> Resource;
    int m_randomWeight = 100;
    SpawnableConfigWeightAdjustment WeightAdjustments;
    BiomeFlag AllowedBiomes = static_cast<BiomeFlag>(-1); // every biome
    // Negative: unlimited.
    int MaximumSpawnsPerTrip = -1;
    int MaximumSpawnsPerTile = -1;
    bool AllowScaling = false;
    bool AllowRandomFlipX = false;
    bool AlignToCurve = false;
    // Degrees about the view axis when not aligned; (0, 0) turns nothing.
    Engine::Vector2 RandomRotationRange;
    bool AdjustForBottomCorners = false;
    bool EnforceMaxTopHeightOffset = false;
    float MaxTopHeightOffset = 0.0f;
    // World units taken up along the ground; 0 or less takes none.
    float Width = 0.0f;

    // Run time only.
    int SpawnCountTrip = 0;
    int SpawnCountTile = 0;
};

} // namespace Aerivo::Terrain
