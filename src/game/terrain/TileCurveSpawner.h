#pragma once

#include "src/game/terrain/BiomeType.h"
#include "src/game/terrain/ITileSpawner.h"
#include "src/game/terrain/RandomSpawnSet.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

#include <vector>

namespace Engine {
class GameObject;
class RandomGenerator;
class Transform;
} // namespace Engine

namespace Aerivo::Terrain {

class Tile;
class TileCurve;

// Places props along a stretch of the ground curve above it (in the curve's frame): at a height offset from the
// ground, optionally without overlapping, packed from the left, turned with the slope, kept below a ceiling and
// lowered so that no bottom corner floats above the top of the spawn area.
class TileCurveSpawner : public Engine::Behaviour, public ITileSpawner {
    ENGINE_TYPE_ACCESS(TileCurveSpawner);

public:
    Terrain::TileSpawnerPriority TileSpawnerPriority() const override { return m_TileSpawnerPriority; }
    // The generation routine: run on the world controller during play, on the spawner for RegenerateTile. After
    // each wait it ends at once when the spawner, its container or its tile is gone.
    Engine::Routine GenerateTile(bool isAsync, int randomSeed) override;
    void DeleteGeneratedTile() override;
    bool HasGeneratedTile() const override;
    int TileRandomSeed() const override { return m_RandomSeed; }

    virtual const Engine::Asset<RandomSpawnSet>& Spawnables() const { return m_Spawnables; }
    virtual void SetSpawnables(Engine::Asset<RandomSpawnSet> set) { m_Spawnables = std::move(set); }
    virtual void SetTileSpawnerPriority(Terrain::TileSpawnerPriority priority) { m_TileSpawnerPriority = priority; }
    virtual int SpawnCountMin() const { return m_SpawnCountMin; }
    virtual void SetSpawnCountMin(int count) { m_SpawnCountMin = count; }
    virtual int SpawnCountMax() const { return m_SpawnCountMax; }
    virtual void SetSpawnCountMax(int count) { m_SpawnCountMax = count; }
    virtual Engine::Vector2 SpawnRangeX() const { return m_SpawnRangeX; }
    virtual void SetSpawnRangeX(Engine::Vector2 range) { m_SpawnRangeX = range; }
    virtual bool Pack() const { return m_Pack; }
    void SetPack(bool pack) { m_Pack = pack; }
    virtual float PackSpacing() const { return m_PackSpacing; }
    void SetPackSpacing(float spacing) { m_PackSpacing = spacing; }
    virtual bool PreventOverlapX() const { return m_PreventOverlapX; }
    void SetPreventOverlapX(bool prevent) { m_PreventOverlapX = prevent; }
    virtual Engine::Vector2 SpawnOffsetRangeY() const { return m_SpawnOffsetRangeY; }
    virtual void SetSpawnOffsetRangeY(Engine::Vector2 range) { m_SpawnOffsetRangeY = range; }
    virtual Engine::Vector2 SpawnOffsetRangeZ() const { return m_SpawnOffsetRangeZ; }
    virtual void SetSpawnOffsetRangeZ(Engine::Vector2 range) { m_SpawnOffsetRangeZ = range; }
    virtual Engine::Vector2 SpawnScaleRange() const { return m_SpawnScaleRange; }
    virtual void SetSpawnScaleRange(Engine::Vector2 range) { m_SpawnScaleRange = range; }
    virtual Engine::GameObject* SpawnedObjectRoot() const { return m_SpawnedObjectRoot.Get(); }
    virtual void SetSpawnedObjectRoot(Engine::GameObject* root) { m_SpawnedObjectRoot = root; }
    virtual void SetTileRandomSeed(int seed) { m_RandomSeed = seed; }

    // The authoring defaults.
    virtual void Reset();
    // What the editor keeps of an authored scale range: both ends positive (0 or less becomes 1), in order.
    virtual void OnValidate();
    // Runs the generation at once with the stored seed.
    void RegenerateTile();

    // The union of the bounds of every renderer of the object and its children, inactive ones included; zero-size
    // bounds at the object's position when it has none.
    static Engine::Bounds GetBounds(const Engine::GameObject* object);
    // A t inside the intervals at least requiredWidth long, drawn once, kept requiredWidth / 2 from their ends;
    // -1 when none is long enough.
    static float GetRandomSpawnX(Engine::RandomGenerator& random, const std::vector<Engine::Vector2>& validIntervals,
                                 float requiredWidth);
    // The lower end plus half the width of the first interval at least that long; -1 when none is.
    static float GetFirstSpawnX(const std::vector<Engine::Vector2>& validIntervals, float requiredWidth);
    // Cuts the exclusion, limited to [0, 1], out of the ordered, disjoint intervals.
    static void ExcludeRange(std::vector<Engine::Vector2>& validIntervals, Engine::Vector2 exclusion);

private:
    // Where a prop goes: at t along the curve, scaled, within the spawner's height and depth ranges.
    struct PropPlacement {
        float t;
        float scale;
        float curveSize;
        Engine::Vector2 rangeY;
        Engine::Vector2 rangeZ;
    };

    static Engine::Routine Generate(Engine::Ref<TileCurveSpawner> spawner, bool isAsync, int randomSeed);
    // The steps of one generation, in the order they draw from its random generator.
    int SpawnTries(Engine::RandomGenerator& random) const;
    BiomeType BiomeOf(TileCurve& curve, Tile* tile) const;
    static SpawnableConfig* PickSpawnable(RandomSpawnSet& set, Engine::RandomGenerator& random, BiomeType biome,
                                          const std::vector<Engine::Vector2>& intervals, float curveSize, bool pack,
                                          float spacing);
    // The prop's t, its room cut out of the intervals when props may not overlap; below 0 when none is left.
    float PickSpawnX(Engine::RandomGenerator& random, std::vector<Engine::Vector2>& intervals,
                     const SpawnableConfig& entry, float scale, float curveSize, bool pack, float spacing) const;
    bool PreventsOverlap(const SpawnableConfig& entry) const;
    float PropScale(const SpawnableConfig& entry, Engine::RandomGenerator& random) const;
    // The prop's template from its resource, loaded at once.
    static Engine::Asset<Engine::GameObject> LoadNow(const SpawnableConfig& entry);
    void PlaceProp(Engine::GameObject* prop, TileCurve& curve, Engine::GameObject& container,
                   const SpawnableConfig& entry, const PropPlacement& placement, Engine::RandomGenerator& random) const;
    // The height kept below the top of the spawn area and lowered until no bottom corner floats above it.
    static float PropHeight(const Engine::GameObject* prop, TileCurve& curve, const SpawnableConfig& entry, float t,
                            float scale, float height, Engine::Vector2 rangeY, float curveSize);
    static void OrientProp(Engine::Transform* transform, TileCurve& curve, const SpawnableConfig& entry, float t,
                           float scale, Engine::RandomGenerator& random);

    Engine::Asset<RandomSpawnSet> m_Spawnables;
    Terrain::TileSpawnerPriority m_TileSpawnerPriority = Terrain::TileSpawnerPriority::Immediate;
    int m_SpawnCountMin = 10;
    int m_SpawnCountMax = 20;
    Engine::Vector2 m_SpawnRangeX{0.0f, 1.0f};
    bool m_PreventOverlapX = false;
    bool m_Pack = false;
    float m_PackSpacing = 0.0f;
    Engine::Vector2 m_SpawnOffsetRangeY{-3.0f, 0.0f};
    Engine::Vector2 m_SpawnOffsetRangeZ{-0.2f, -0.01f};
    Engine::Vector2 m_SpawnScaleRange{1.0f, 1.0f};
    Engine::Ref<Engine::GameObject> m_SpawnedObjectRoot;
    int m_RandomSeed = 0;
};

} // namespace Aerivo::Terrain
