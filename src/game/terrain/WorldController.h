#pragma once

#include "src/game/terrain/ActiveTileData.h"
#include "src/game/terrain/BiomeType.h"
#include "src/game/terrain/WorldOutlineData.h"

#include "engine/core/Behaviour.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Camera;
class GameObject;
class Transform;
} // namespace Engine

namespace Aerivo::Flying {
class CameraController;
class FlyingSceneController;
} // namespace Aerivo::Flying

namespace Aerivo::Terrain {

class RandomSpawnSet;
class Tile;

// Builds the flying scene's landscape around the camera: a row of tiles from the outline, a ring of tile-set
// slots, reaching a little past both edges of the view and pulled down far behind it. Every slot has a tile seed
// and a prop seed, so a slot rebuilt repeats its tile and props. When the camera is further than the wrap width
// from the origin, the tiles and every shiftable object of the scene move back by that width.
class WorldController : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(WorldController);

public:
    static WorldController* Current();

    // What the camera sees at its own z plus its far clip distance; only the x extent is used.
    virtual Engine::Rect CameraFarRect();
    virtual bool IsInitialSpawnComplete() const { return m_IsInitialSpawnComplete; }
    virtual void SetIsInitialSpawnComplete(bool complete) { m_IsInitialSpawnComplete = complete; }
    // The parent of the built tiles, made on demand.
    virtual Engine::GameObject* GeneratedTilesRoot() const { return m_GeneratedTilesRoot.Get(); }
    virtual void SetGeneratedTilesRoot(Engine::GameObject* root) { m_GeneratedTilesRoot = root; }
    // The world y the plane, passengers, runways and spawned objects stand on.
    virtual float GroundLevel() const { return m_GroundLevel; }
    virtual void SetGroundLevel(float level) { m_GroundLevel = level; }
    virtual float MaxAltitude() const { return m_MaxAltitude; }
    virtual void SetMaxAltitude(float altitude) { m_MaxAltitude = altitude; }
    virtual std::vector<WorldOutlineData>& Outline() { return m_Outline; }
    // Entry i is slot i's tile seed, entry N + i its prop seed; 0 is a seed not drawn yet.
    virtual const std::vector<int>& OutlineRandomSeeds() const { return m_OutlineRandomSeeds; }
    virtual void SetOutlineRandomSeeds(std::vector<int> seeds) { m_OutlineRandomSeeds = std::move(seeds); }
    // The first tile's slot; outside the outline, a random slot among those that can start.
    virtual int OutlineStartIndex() const { return m_OutlineStartIndex; }
    virtual void SetOutlineStartIndex(int index) { m_OutlineStartIndex = index; }
    virtual const std::vector<Engine::Asset<RandomSpawnSet>>& ReferencedSpawnSets() const {
        return m_ReferencedSpawnSets;
    }
    virtual void SetReferencedSpawnSets(std::vector<Engine::Asset<RandomSpawnSet>> sets) {
        m_ReferencedSpawnSets = std::move(sets);
    }
    // The flying scene controller the shift walks below.
    virtual Flying::FlyingSceneController* Scene();
    virtual float TileDespawnDistance() const { return m_TileDespawnDistance; }
    virtual void SetTileDespawnDistance(float distance) { m_TileDespawnDistance = distance; }
    virtual float TileSpawnDistance() const { return m_TileSpawnDistance; }
    virtual void SetTileSpawnDistance(float distance) { m_TileSpawnDistance = distance; }
    virtual float TileY() const { return m_TileY; }
    virtual void SetTileY(float y) { m_TileY = y; }
    virtual float TileZ() const { return m_TileZ; }
    virtual void SetTileZ(float z) { m_TileZ = z; }
    virtual Engine::Transform* Transform();
    // The editor's defaults.
    virtual void Reset();
    // One streaming step: build what is ready, grow each end towards the view, remove at most one far tile at
    // each end. Asynchronous loads and spawners only with allowAsync.
    virtual void UpdateTiles(bool allowAsync);

    float WorldWrapWidth() const { return m_WorldWrapWidth; }
    void SetWorldWrapWidth(float width) { m_WorldWrapWidth = width; }

    // The built tile whose ends hold x (the first such), else the one whose position is closest; none without.
    Tile* GetNearestTile(float x);
    // The nearest tile's biome at x; Unknown without a tile.
    virtual BiomeType GetBiomeAt(float x);
    // Whether x lies in the built range widened by buffer (ends included).
    bool IsInSpawnedTileRange(float x, float buffer) const;
    // A new trip: fresh seeds for the slots that have no record, in slot order, tile seed before prop seed.
    virtual void NewGame();
    // The primary curve's x extent.
    float TileWidth(Tile* tile);
    // Moves the tiles, the range and every shiftable below the scene by dx.
    void Shift(float dx);

    // The row, left to right (empty until the first step).
    const std::vector<std::shared_ptr<ActiveTileData>>& ActiveTiles() const { return m_ActiveTiles; }
    const std::shared_ptr<ActiveTileData>& InitialActiveTileData() const { return m_InitialActiveTileData; }
    int LeftCurrentWorldOutlineIndex() const { return m_LeftCurrentWorldOutlineIndex; }
    int RightCurrentWorldOutlineIndex() const { return m_RightCurrentWorldOutlineIndex; }
    // (leftmost x, rightmost x) of the built tiles' ground; (0, 0) before the first tile.
    Engine::Vector2 SpawnedTilesRange() const { return m_SpawnedTilesRange; }

    Flying::CameraController* CameraController();
    Engine::Camera* Camera();
    Engine::Transform* CameraTransform();

    // A generator for the seed; a seed of 0 is first drawn from the clock (0 drawn becomes 1) and written back.
    static Engine::RandomGenerator GetRandom(int& seed);
    // lowerInclusive when upperExclusive < lowerInclusive (no draw), else a draw in [lower, upper).
    static int RandomRange(Engine::RandomGenerator& random, int lowerInclusive, int upperExclusive);
    // lower when upper < lower (no draw), else lower + (upper - lower) x a draw in [0, 1).
    static float RandomRange(Engine::RandomGenerator& random, float lower, float upper);

    // Editor commands.
    void MenuGenerate();
    void MenuRegenerate();
    void MenuDestroyGeneratedTiles();
    void MenuResetSeeds();

protected:
    // Before the other components' per-frame steps, so the shift test runs before the camera's late step.
    int ExecutionOrder() const override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    Engine::RandomGenerator GetOutlineRandom(int outlineIndex);
    std::optional<int> RandomStartingOutlineIndex();
    void InitializeActiveTileData(const std::shared_ptr<ActiveTileData>& record, bool allowAsync);
    void CheckActiveTileForSpawn(const std::shared_ptr<ActiveTileData>& record, bool allowAsync);
    Tile* SpawnTilePrefab(const Engine::Asset<Engine::GameObject>& prefab);
    void AddToSpawnedTileRange(Tile* tile);
    void RecalcSpawnedTileRange();
    Engine::Vector2 TileRange(Tile* tile);
    Engine::Vector3 LeftEnd(Tile* tile);
    Engine::Vector3 RightEnd(Tile* tile);
    bool CanGrowFrom(ActiveTileData& end);
    Engine::Routine PropagateSpawnToTile(std::shared_ptr<ActiveTileData> record, int seed, bool allowAsync);
    void DestroyTileOf(ActiveTileData& record);

    float m_GroundLevel = 0.5f;
    float m_MaxAltitude = 95.0f;
    float m_TileY = 0.0f;
    float m_TileZ = 2.0f;
    float m_TileDespawnDistance = 30.0f;
    float m_TileSpawnDistance = 15.0f;
    float m_WorldWrapWidth = 1000.0f;
    int m_OutlineStartIndex = -1;
    std::vector<WorldOutlineData> m_Outline;
    std::vector<Engine::Asset<RandomSpawnSet>> m_ReferencedSpawnSets;
    Engine::Ref<Engine::GameObject> m_GeneratedTilesRoot;
    std::vector<int> m_OutlineRandomSeeds;

    bool m_IsInitialSpawnComplete = false;
    bool m_HasActiveTiles = false;
    bool m_ReportedNoStart = false;
    std::vector<std::shared_ptr<ActiveTileData>> m_ActiveTiles;
    std::shared_ptr<ActiveTileData> m_InitialActiveTileData;
    int m_LeftCurrentWorldOutlineIndex = 0;
    int m_RightCurrentWorldOutlineIndex = 0;
    Engine::Vector2 m_SpawnedTilesRange;

    Engine::Ref<Flying::CameraController> m_CameraController;
    Engine::Ref<Flying::FlyingSceneController> m_Scene;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Terrain
