#pragma once

#include "src/game/terrain/ITileSpawner.h"
#include "src/game/terrain/RandomSpawnSet.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

namespace Engine {
class GameObject;
class RandomGenerator;
class Transform;
} // namespace Engine

namespace Aerivo::Terrain {

// Scatters props at random points of a box inside a tile, each in the biome under its point.
class TileGroundSpawner : public Engine::Behaviour, public ITileSpawner {
    ENGINE_TYPE_ACCESS(TileGroundSpawner);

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
    // The spawn box; its centre is relative to the spawner's world position (no rotation or scale applied).
    virtual Engine::Bounds SpawnBounds() const { return m_SpawnBounds; }
    void SetSpawnBounds(const Engine::Bounds& bounds) { m_SpawnBounds = bounds; }
    virtual int SpawnCountMin() const { return m_SpawnCountMin; }
    virtual void SetSpawnCountMin(int count) { m_SpawnCountMin = count; }
    virtual int SpawnCountMax() const { return m_SpawnCountMax; }
    virtual void SetSpawnCountMax(int count) { m_SpawnCountMax = count; }
    virtual Engine::Vector2 SpawnScaleRange() const { return m_SpawnScaleRange; }
    virtual void SetSpawnScaleRange(Engine::Vector2 range) { m_SpawnScaleRange = range; }
    virtual Engine::GameObject* SpawnedObjectRoot() const { return m_SpawnedObjectRoot.Get(); }
    virtual void SetSpawnedObjectRoot(Engine::GameObject* root) { m_SpawnedObjectRoot = root; }
    virtual Engine::Transform* Transform() const { return GetTransform(); }
    virtual void SetTileRandomSeed(int seed) { m_RandomSeed = seed; }

    // Runs the generation at once with the stored seed (for the tools).
    virtual void RegenerateTile();
    // The authoring defaults.
    virtual void Reset();

    // A point of the box around the spawner: x, y and z drawn in that order.
    Engine::Vector3 GetRandomPointInBounds(Engine::RandomGenerator& random) const;
    // An instance of the template under root at the point, mirrored when asked (right axis along world -x),
    // scaled uniformly and turned about its own z axis by the angle.
    static Engine::GameObject* Spawn(const Engine::GameObject* original, const Engine::Vector3& position, float scale,
                                     float rotation, bool flip, Engine::GameObject* root);

private:
    static Engine::Routine Generate(Engine::Ref<TileGroundSpawner> spawner, bool isAsync, int randomSeed);

    Engine::Asset<RandomSpawnSet> m_Spawnables;
    Terrain::TileSpawnerPriority m_TileSpawnerPriority = Terrain::TileSpawnerPriority::Immediate;
    Engine::Bounds m_SpawnBounds{Engine::Vector3::Zero(), Engine::Vector3::One()};
    int m_SpawnCountMin = 10;
    int m_SpawnCountMax = 20;
    Engine::Vector2 m_SpawnScaleRange{1.0f, 1.0f};
    Engine::Ref<Engine::GameObject> m_SpawnedObjectRoot;
    int m_RandomSeed = 0;
};

} // namespace Aerivo::Terrain
