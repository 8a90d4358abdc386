#pragma once

#include "src/core/resources/ResourceReference.h"
#include "src/game/flying/TravelSpawnPositionMode.h"
#include "src/game/terrain/BiomeFlag.h"
#include "src/game/terrain/BiomeType.h"
#include "src/game/terrain/SpawnableConfigWeightAdjustment.h"

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <string>
#include <vector>

namespace Engine {
class Camera;
}

namespace Aerivo::Flying {

class PlaneController;
class TravelSpawnFilter;
class TravelSpawnSet;

// One weighted entry of a travel spawn set: an object template (direct or by resource reference), or further sets
// worked through in order. It carries its own conditions (altitude, biomes, per-trip and at-once limits) and its
// placement rule. Its per-trip count and weight history live in the loaded set, shared by all its users.
class TravelSpawnConfig {
public:
    // The effective weight, after the spawn history's adjustment.
    int RandomWeight() const { return m_WeightAdjustments.GetWeight(m_RandomWeight); }
    // The reference's resource path; empty without a reference.
    std::string ResourcePath() const { return m_Resource ? m_Resource->ResourcePath() : std::string(); }
    bool HasPrefabOrResource() const { return m_Prefab || m_Resource; }
    bool HasSubsets() const { return !m_Subsets.empty(); }
    bool CanSpawnInfinite() const { return m_MaximumSpawnsPerTrip < 0; }
    bool IsActiveCountLimited() const { return m_MaximumActiveAtOnce > 0; }

    const Engine::Bounds& Size() const { return m_Size; }
    void SetSize(const Engine::Bounds& size) { m_Size = size; }
    float ExtraDistanceFromEdge() const { return m_ExtraDistanceFromEdge; }
    void SetExtraDistanceFromEdge(float distance) { m_ExtraDistanceFromEdge = distance; }
    TravelSpawnPositionMode PositionMode() const { return m_PositionMode; }
    void SetPositionMode(TravelSpawnPositionMode mode) { m_PositionMode = mode; }
    Terrain::BiomeFlag AllowedBiomes() const { return m_AllowedBiomes; }
    void SetAllowedBiomes(Terrain::BiomeFlag biomes) { m_AllowedBiomes = biomes; }

    // The entry's name in development messages.
    std::string LabelString() const;
    // The template, the resource reference, whether it has subsets and the effective weight.
    std::string ToString() const;

    // Whether the entry may spawn now for the filter's plane: a world, the altitude and biome at its spawn
    // position, the per-trip limit and the limit of copies alive (registered companions count).
    bool CanSpawn(const TravelSpawnFilter& filter) const;
    // The altitude, biome and per-trip tests alone.
    bool CanSpawn(float altitude, Terrain::BiomeType biome) const;
    // (0, 0) allows every altitude.
    bool InAltitudeRange(float altitude) const;
    // Where the entry's box would go for the plane: pushed out of the view along the position mode's direction,
    // else the plane's position.
    Engine::Vector2 CalcSpawnPosition(PlaneController* plane) const;
    // From position along direction to the edge of the camera's view, then on until a box of bounds' half-extents
    // is just past the edge crossed, plus extraDistance. A position outside the view is kept.
    static Engine::Vector2 PlaceBoundsOffScreen(const Engine::Vector3& position, const Engine::Vector3& direction,
                                                const Engine::Bounds& bounds, const Engine::Camera* camera,
                                                float extraDistance);

    // This entry spawned: its count and history, then its subsets hear of it.
    void OnSpawn();
    // Another entry spawned: its history, then its subsets hear of it.
    void OnSpawnOther(const TravelSpawnConfig& other);
    // Counts back to 0 (subsets included) and the history rested.
    void OnNewTrip();
    // Editor command: the size from the renderers of a temporary copy of the template (loaded when named by
    // reference), centred on the object's origin. Nothing changes without a template.
    void MenuCalculateSize();

    Engine::Asset<Engine::GameObject> m_Prefab;
    Engine::Asset<PelkCore::Resources::ResourceReference> m_Resource;
    std::vector<Engine::Asset<TravelSpawnSet>> m_Subsets;
    int m_MinRepeatCount = 0;
    int m_MaxRepeatCount = 0;
    int m_RandomWeight = 100;
    Terrain::SpawnableConfigWeightAdjustment m_WeightAdjustments;
    // (min, max) above the ground.
    Engine::Vector2 m_SpawnAltitudeRange;
    Terrain::BiomeFlag m_AllowedBiomes = static_cast<Terrain::BiomeFlag>(-1);
    // Negative: unlimited.
    int m_MaximumSpawnsPerTrip = -1;
    // Below 1: unlimited.
    int m_MaximumActiveAtOnce = -1;
    // (min, max) degrees about z; (0, 0): none.
    Engine::Vector2 m_RandomRotationRange;
    // The object's footprint in its local space.
    Engine::Bounds m_Size;
    float m_ExtraDistanceFromEdge = 0.0f;
    TravelSpawnPositionMode m_PositionMode = TravelSpawnPositionMode::Ahead;
    // Skips the overlap test against spawns and zones.
    bool m_IgnoreOverlap = false;

    // Run time only: spawns since the last new trip.
    int SpawnCountTrip = 0;
};

} // namespace Aerivo::Flying
