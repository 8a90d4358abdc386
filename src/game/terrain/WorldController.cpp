/*
 * Keeps a row of terrain tiles around the camera, taken from a ring of outline slots. Each update
 * starts the row if it is empty, spawns tiles whose templates have arrived, grows both ends
 * towards the view and drops tiles left far behind. A record gets its template first, then its
 * tile and position, and last the output of the tile's spawners. Stored seeds let a slot repeat
 * its choices when it comes round again. The records stay ordered from left to right, and the
 * spawned range and both end slots must change together with them.
 */
#include "src/game/terrain/WorldController.h"

#include "src/core/resources/ResourceReference.h"
#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/game/flying/CameraController.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/IShiftable.h"
#include "src/game/terrain/ITileSpawner.h"
#include "src/game/terrain/RandomSpawnSet.h"
#include "src/game/terrain/Tile.h"
#include "src/game/terrain/TileSet.h"
#include "src/game/terrain/TileSpawnerRun.h"
#include "src/game/utility/SceneCurrent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/routine/RoutineHandle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

ENGINE_TYPE(Aerivo::Terrain::WorldController, "Aerivo.Terrain.WorldController") {
    type.Base<Engine::Behaviour>()
        .Field("m_GroundLevel", &Self::m_GroundLevel)
        .Field("m_MaxAltitude", &Self::m_MaxAltitude)
        .Field("m_TileY", &Self::m_TileY)
        .Field("m_TileZ", &Self::m_TileZ)
        .Field("m_TileDespawnDistance", &Self::m_TileDespawnDistance)
        .Field("m_TileSpawnDistance", &Self::m_TileSpawnDistance)
        .Field("m_WorldWrapWidth", &Self::m_WorldWrapWidth)
        .Field("m_OutlineStartIndex", &Self::m_OutlineStartIndex)
        .Field("m_Outline", &Self::m_Outline)
        .Field("m_ReferencedSpawnSets", &Self::m_ReferencedSpawnSets)
        .Field("m_GeneratedTilesRoot", &Self::m_GeneratedTilesRoot)
        .Field("m_OutlineRandomSeeds", &Self::m_OutlineRandomSeeds)
        .Method("Reset", &Self::Reset)
        .Method("Generate", &Self::MenuGenerate)
        .Method("Regenerate", &Self::MenuRegenerate)
        .Method("Destroy Generated Tiles", &Self::MenuDestroyGeneratedTiles)
        .Method("Reset Seeds", &Self::MenuResetSeeds);
}

namespace Aerivo::Terrain {

namespace {

using Current_ = Utility::SceneCurrent<WorldController>;

// A stored seed is never 0, which stands for a seed not drawn yet.
int NextSeed(Engine::RandomGenerator& random) {
    const int value = random.NextInt();
    return value == 0 ? 1 : value;
}

Engine::Vector3 Point3(Engine::Vector2 point) {
    return {point.x, point.y, 0.0f};
}

} // namespace

WorldController* WorldController::Current() {
    return Current_::Get();
}

// --- generators ---------------------------------------------------------------------------------------------------

Engine::RandomGenerator WorldController::GetRandom(int& seed) {
    // The new seed is written back through the reference, so a stored 0 is replaced once and later
    // calls repeat the same sequence. Passing a local 0, as UpdateTiles and NewGame do, asks for a
    // generator started from the clock.
    if (seed == 0) {
        // The clock is real time in milliseconds; the headless host steps it, so seeded runs repeat.
        const auto milliseconds = static_cast<int64_t>(std::llround(Engine::Time::RealtimeSinceStartup() * 1000.0));
        Engine::RandomGenerator clock(static_cast<uint32_t>(milliseconds));
        seed = NextSeed(clock);
    }
    return Engine::RandomGenerator(static_cast<uint32_t>(seed));
}

int WorldController::RandomRange(Engine::RandomGenerator& random, int lowerInclusive, int upperExclusive) {
    // Reversed bounds return the lower one without a draw, unlike the empty range below. For
    // bounds 2 and 5 the result is 2, 3 or 4.
    if (upperExclusive < lowerInclusive) return lowerInclusive;
    if (upperExclusive == lowerInclusive) {
        // An empty range still takes its draw, so the sequence after it does not depend on the bounds.
        (void)random.NextUInt();
        return lowerInclusive;
    }
    return random.Range(lowerInclusive, upperExclusive);
}

float WorldController::RandomRange(Engine::RandomGenerator& random, float lower, float upper) {
    // Equal bounds still take a draw and return the lower one; only reversed bounds skip it. With
    // 2, 6 and a draw of 0.25 the result is 3.
    if (upper < lower) return lower;
    return lower + (upper - lower) * random.NextValue();
}

Engine::RandomGenerator WorldController::GetOutlineRandom(int outlineIndex) {
    // Uses the slot's entry in the first half of the seeds. The generator starts afresh on each
    // call, so a slot visited again draws the same sequence until its seed changes. The seeds must
    // already be filled for the current outline.
    return GetRandom(m_OutlineRandomSeeds[static_cast<size_t>(outlineIndex)]);
}

std::optional<int> WorldController::RandomStartingOutlineIndex() {
    std::vector<int> candidates;
    for (size_t i = 0; i < m_Outline.size(); ++i)
        if (m_Outline[i].CanStartHere) candidates.push_back(static_cast<int>(i));
    if (candidates.empty()) return std::nullopt;
    // Draws from the engine's shared generator, so the choice of start uses up nothing from the
    // slot seeds.
    return candidates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

// --- lookups ------------------------------------------------------------------------------------------------------

Engine::Transform* WorldController::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Flying::FlyingSceneController* WorldController::Scene() {
    // The scene's current controller is preferred; the search below this object's root is the
    // fallback when there is none. The lookup is repeated as long as the cached reference is
    // empty, so calling this early does no harm.
    if (!m_Scene) m_Scene = Flying::FlyingSceneController::Current();
    if (!m_Scene) m_Scene = Transform()->Root()->GetComponentInChildren<Flying::FlyingSceneController>();
    return m_Scene.Get();
}

Flying::CameraController* WorldController::CameraController() {
    if (!m_CameraController) m_CameraController = Flying::CameraController::Current();
    // Goes through Scene only when there is no current camera controller, and may still end with
    // null; Camera and CameraTransform pass that null on.
    if (!m_CameraController) {
        if (Flying::FlyingSceneController* scene = Scene())
            m_CameraController = scene->GetComponentInChildren<Flying::CameraController>();
    }
    return m_CameraController.Get();
}

Engine::Camera* WorldController::Camera() {
    Flying::CameraController* controller = CameraController();
    return controller ? controller->Camera() : nullptr;
}

Engine::Transform* WorldController::CameraTransform() {
    Flying::CameraController* controller = CameraController();
    return controller ? controller->Transform() : nullptr;
}

Engine::Rect WorldController::CameraFarRect() {
    Engine::Camera* camera = Camera();
    Engine::Transform* cameraTransform = CameraTransform();
    // The empty rectangle would read as a view at the origin, so UpdateTiles checks for the camera
    // before it uses the result.
    if (!camera || !cameraTransform) return {};
    const float distance = cameraTransform->Position().z + camera->FarClipPlane();
    const Engine::Vector3 min = camera->ViewportToWorldPoint({0.0f, 0.0f, distance});
    const Engine::Vector3 max = camera->ViewportToWorldPoint({1.0f, 1.0f, distance});
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

// --- life cycle ---------------------------------------------------------------------------------------------------

int WorldController::ExecutionOrder() const {
    return -50;
}

void WorldController::OnEnable() {
    Current_::Enable(this);
}

void WorldController::OnDisable() {
    Current_::Disable(this);
}

void WorldController::Start() {
    // Set to true by PropagateSpawnToTile once the first tile of the row has run its spawners.
    m_IsInitialSpawnComplete = false;
}

void WorldController::Update() {
    UpdateTiles(true);
}

void WorldController::LateUpdate() {
    Engine::Transform* cameraTransform = CameraTransform();
    if (!cameraTransform) return;
    // Moves the world back by one whole width once the camera passes it: with a width of 1000, a
    // camera at 1012 ends up at 12. The camera must move with the scene's shiftables, or the next
    // frame would shift again.
    const float cx = cameraTransform->Position().x;
    if (cx > m_WorldWrapWidth)
        Shift(-m_WorldWrapWidth);
    else if (cx < -m_WorldWrapWidth)
        Shift(m_WorldWrapWidth);
}

void WorldController::Reset() {
    // The defaults are read from a freshly built controller, so they are not repeated here.
    const WorldController initial;
    m_GroundLevel = initial.m_GroundLevel;
    m_MaxAltitude = initial.m_MaxAltitude;
    m_TileY = initial.m_TileY;
    m_TileZ = initial.m_TileZ;
    m_TileDespawnDistance = initial.m_TileDespawnDistance;
    m_TileSpawnDistance = initial.m_TileSpawnDistance;
    m_WorldWrapWidth = initial.m_WorldWrapWidth;
    m_OutlineStartIndex = initial.m_OutlineStartIndex;
    m_Outline.clear();
    m_ReferencedSpawnSets.clear();
    m_GeneratedTilesRoot = nullptr;
    m_OutlineRandomSeeds.clear();
}

// --- the streaming step -------------------------------------------------------------------------------------------

void WorldController::UpdateTiles(bool allowAsync) {
    Engine::Transform* cameraTransform = CameraTransform();
    if (!cameraTransform || !Camera()) return;
    const float cx = cameraTransform->Position().x;
    const Engine::Rect view = CameraFarRect();

    // On the first step a generated root may already be set although no record of its tiles
    // exists. Such tiles could be neither aligned to nor removed one by one, so the whole root is
    // dropped and the row starts anew.
    if (!m_HasActiveTiles) {
        m_HasActiveTiles = true;
        m_ActiveTiles.clear();
        if (m_GeneratedTilesRoot) MenuDestroyGeneratedTiles();
    }

    const int count = static_cast<int>(m_Outline.size());
    // Each slot has two seeds: the first half of the list picks tiles, the second half feeds their
    // spawners. With 3 slots, slot 1 uses entries 1 and 4. A changed outline length moves these
    // places, so all seeds are drawn again.
    if (m_OutlineRandomSeeds.size() != static_cast<size_t>(2 * count)) {
        int seed = 0;
        Engine::RandomGenerator random = GetRandom(seed);
        std::vector<int> seeds(static_cast<size_t>(2 * count));
        for (int& entry : seeds)
            entry = NextSeed(random);
        m_OutlineRandomSeeds = std::move(seeds);
    }

    if (m_ActiveTiles.empty()) {
        std::optional<int> start;
        // A start index inside the outline is used as it is; any other value, such as -1, leaves
        // the choice to a random slot marked CanStartHere.
        if (m_OutlineStartIndex >= 0 && m_OutlineStartIndex < count)
            start = m_OutlineStartIndex;
        else
            start = RandomStartingOutlineIndex();
        if (!start) {
            // Without a slot to start in there is no world to build; said once.
            if (!m_ReportedNoStart)
                Engine::Log::ErrorFormat(this, "World outline of {0} has no slot to start in", GetGameObject()->Name());
            m_ReportedNoStart = true;
            return;
        }
        // A row of one tile has the same slot at both ends. From here the left index steps down
        // and the right one up, each wrapping round the outline.
        m_LeftCurrentWorldOutlineIndex = m_RightCurrentWorldOutlineIndex = *start;
        // The sets hear of the new trip before the first record is initialized, since that call
        // can already spawn a tile and start its spawners.
        for (const Engine::Asset<RandomSpawnSet>& set : m_ReferencedSpawnSets)
            if (set) set->OnNewTrip();
        // Records are shared: the row, the initial record and a running spawn routine may each
        // hold one, so it outlives its removal from the row.
        auto record = std::make_shared<ActiveTileData>();
        record->OutlineIndex = *start;
        record->InitialPosition = {cx, m_TileY, m_TileZ};
        m_InitialActiveTileData = record;
        m_ActiveTiles.push_back(record);
        InitializeActiveTileData(record, allowAsync);
    }

    // Picks up records whose template was still loading in an earlier step. This comes before
    // growth, because an end without a tile cannot be extended.
    for (size_t i = 0; i < m_ActiveTiles.size(); ++i)
        CheckActiveTileForSpawn(m_ActiveTiles[i], allowAsync);

    bool addedLeft = false;
    // With the view's left edge at -50 and a spawn distance of 20, tiles are added until the row
    // reaches -70. A new record still waiting for its template has no tile, so CanGrowFrom ends
    // the loop and at most one record waits at this end.
    while (m_SpawnedTilesRange.x > view.XMin() - m_TileSpawnDistance) {
        if (!CanGrowFrom(*m_ActiveTiles.front())) break;
        const int slot = m_LeftCurrentWorldOutlineIndex == 0 ? count - 1 : m_LeftCurrentWorldOutlineIndex - 1;
        auto record = std::make_shared<ActiveTileData>();
        record->OutlineIndex = slot;
        // CanGrowFrom has just confirmed this neighbour's tile. The reference is kept instead of a
        // position, so a tile that loads late still lands beside it after a shift.
        record->InitialAlignToLeftOf = m_ActiveTiles.front()->Tile;
        m_ActiveTiles.insert(m_ActiveTiles.begin(), record);
        InitializeActiveTileData(record, allowAsync);
        m_LeftCurrentWorldOutlineIndex = slot;
        addedLeft = true;
    }

    bool addedRight = false;
    // Mirrors the left side: from the last slot the row continues with slot 0, so 3 slots repeat
    // as 0, 1, 2, 0.
    while (m_SpawnedTilesRange.y < view.XMax() + m_TileSpawnDistance) {
        if (!CanGrowFrom(*m_ActiveTiles.back())) break;
        const int slot = m_RightCurrentWorldOutlineIndex == count - 1 ? 0 : m_RightCurrentWorldOutlineIndex + 1;
        auto record = std::make_shared<ActiveTileData>();
        record->OutlineIndex = slot;
        record->InitialAlignToRightOf = m_ActiveTiles.back()->Tile;
        m_ActiveTiles.push_back(record);
        InitializeActiveTileData(record, allowAsync);
        m_RightCurrentWorldOutlineIndex = slot;
        addedRight = true;
    }

    // A lone tile is kept wherever the view is, because growth needs an end to start from.
    if (m_ActiveTiles.size() < 2) return;

    // A side that has just grown is not trimmed in the same step, and a side loses at most one
    // tile per step. The tile goes only when it lies wholly outside: with the view's left edge at
    // 100 and a despawn distance of 30, its right end must be below 70.
    if (!addedLeft) {
        std::shared_ptr<ActiveTileData> first = m_ActiveTiles.front();
        if (Tile* tile = first->Tile.Get(); tile && TileRange(tile).y < view.XMin() - m_TileDespawnDistance) {
            // The local pointer keeps the record alive after the erase. The range and the end slot
            // are read from the shortened row, so both follow the removal.
            m_ActiveTiles.erase(m_ActiveTiles.begin());
            RecalcSpawnedTileRange();
            m_LeftCurrentWorldOutlineIndex = m_ActiveTiles.front()->OutlineIndex;
            DestroyTileOf(*first);
        }
    }

    if (!addedRight) {
        std::shared_ptr<ActiveTileData> last = m_ActiveTiles.back();
        if (Tile* tile = last->Tile.Get(); tile && TileRange(tile).x > view.XMax() + m_TileDespawnDistance) {
            m_ActiveTiles.pop_back();
            RecalcSpawnedTileRange();
            m_RightCurrentWorldOutlineIndex = m_ActiveTiles.back()->OutlineIndex;
            DestroyTileOf(*last);
        }
    }
}

// Tells whether a neighbour can be attached to this end record. The width test is negated so that
// a width that is not a number also stops growth, and the error is logged once per record.
bool WorldController::CanGrowFrom(ActiveTileData& end) {
    Tile* tile = end.Tile.Get();
    // The template is still loading, could not be chosen, or gave no tile; there is no end to
    // align to.
    if (!tile) return false;
    // A tile whose ends do not widen the row would make the growth loop endless: it halts growth at its end
    // like a record without a tile.
    if (!(TileWidth(tile) > 0.0f)) {
        if (!end.ReportedNarrow)
            Engine::Log::ErrorFormat(tile, "Tile {0} at outline index {1} has no width; the world stops growing there",
                                     tile->GetGameObject()->Name(), end.OutlineIndex);
        end.ReportedNarrow = true;
        return false;
    }
    return true;
}

void WorldController::InitializeActiveTileData(const std::shared_ptr<ActiveTileData>& record, bool allowAsync) {
    TileSet* set = m_Outline[static_cast<size_t>(record->OutlineIndex)].TileSet.get();
    Engine::Asset<Engine::GameObject> prefab;
    Engine::Asset<PelkCore::Resources::ResourceReference> resource;
    // A slot without a tile set leaves both choices empty and ends in the error below.
    if (set) {
        Engine::RandomGenerator random = GetOutlineRandom(record->OutlineIndex);
        set->GetPrefabToSpawn(random, prefab, resource);
    }
    if (prefab) {
        record->SetPrefab(std::move(prefab));
    } else if (!resource) {
        Engine::Log::ErrorFormat(set, "No prefab or resource available at outline index {0}: {1}", record->OutlineIndex,
                                 set ? set->Name() : std::string());
        // The record stays in the row without a tile, so growth stops at this end.
        return;
    } else if (allowAsync) {
        // The request stays on the record. If the template is not there yet, the check at the end
        // of this method does nothing and a later UpdateTiles step tries again.
        record->ResourceRequest =
            PelkCore::Resources::ResourceReferenceLoader::LoadAsync<Engine::GameObject>(resource.get());
    } else {
        const auto request = PelkCore::Resources::ResourceReferenceLoader::Load<Engine::GameObject>(resource.get());
        record->SetPrefab(request->AssetAs<Engine::GameObject>());
    }
    CheckActiveTileForSpawn(record, allowAsync);
}

Tile* WorldController::SpawnTilePrefab(const Engine::Asset<Engine::GameObject>& prefab) {
    // Created at the origin without rotation; placement later sets only the position, and the end
    // point sums rely on that.
    Engine::GameObject* instance =
        Engine::Object::Instantiate(prefab.get(), Engine::Vector3(), Engine::Quaternion::Identity());
    Tile* tile = instance->GetComponent<Tile>();
    if (!tile) {
        Engine::Log::WarningFormat(this, "Expected Tile component in {0}", prefab->Name());
        Engine::Object::DestroyImmediate(instance);
    }
    return tile;
}

void WorldController::CheckActiveTileForSpawn(const std::shared_ptr<ActiveTileData>& record, bool allowAsync) {
    // May be called again at any time: a record that has its tile, or no template yet, is left
    // alone. That lets both InitializeActiveTileData and every streaming step call it.
    if (record->Tile) return;
    const Engine::Asset<Engine::GameObject>& prefab = record->Prefab();
    if (!prefab) return;
    Tile* tile = SpawnTilePrefab(prefab);
    if (!tile) return;
    // The root is made with the first tile that needs it. Its world pose is set after parenting,
    // so it sits at the world origin wherever the controller stands.
    if (!m_GeneratedTilesRoot) {
        Engine::GameObject* root = Engine::GameObject::Create("Generated Tiles");
        root->GetTransform()->SetParent(Transform(), true);
        root->GetTransform()->SetPositionAndRotation(Engine::Vector3(), Engine::Quaternion::Identity());
        m_GeneratedTilesRoot = root;
    }
    tile->Transform()->SetParent(m_GeneratedTilesRoot->GetTransform(), true);
    tile->SpawnAdditionalPrefabs();
    record->Tile = tile;

    if (Tile* right = record->InitialAlignToLeftOf.Get()) {
        // Puts this tile's right end on the neighbour's left end. If that end is at (100, 5) and
        // this tile's curve ends at local (40, 2), the tile goes to (60, 3). The branch below does
        // the same with the opposite ends.
        tile->Transform()->SetPosition(LeftEnd(right) - Point3(tile->PointAt(1.0f)));
        AddToSpawnedTileRange(tile);
    } else if (Tile* left = record->InitialAlignToRightOf.Get()) {
        tile->Transform()->SetPosition(RightEnd(left) - Point3(tile->PointAt(0.0f)));
        AddToSpawnedTileRange(tile);
    } else {
        tile->Transform()->SetPosition(record->InitialPosition);
        // The first tile replaces the range instead of widening it, so nothing of an earlier row
        // stays in it.
        m_SpawnedTilesRange = TileRange(tile);
    }

    const int count = static_cast<int>(m_Outline.size());
    const int propSeed = m_OutlineRandomSeeds[static_cast<size_t>(count + record->OutlineIndex)];
    // Started after placement, so spawners that run at once already find the tile in its final
    // position.
    StartRoutine(PropagateSpawnToTile(record, propSeed, allowAsync));
}

// Runs the tile's spawners in priority order, each with its own seed. The record is taken by value
// because the routine can outlast the caller's reference and the record's place in the row.
Engine::Routine WorldController::PropagateSpawnToTile(std::shared_ptr<ActiveTileData> record, int seed,
                                                      bool allowAsync) {
    std::vector<Engine::Ref<ITileSpawner>> spawners;
    const Engine::Ref<Tile> builtTile = record->Tile;
    if (Tile* tile = builtTile.Get()) {
        for (ITileSpawner* spawner : tile->GetComponentsInChildren<ITileSpawner>(false))
            spawners.emplace_back(spawner);
    }
    // The sort must be stable: seeds are handed out in this order, so spawners of equal priority
    // have to keep their order for a slot to repeat its result.
    std::stable_sort(spawners.begin(), spawners.end(),
                     [](const auto& a, const auto& b) { return a->TileSpawnerPriority() < b->TileSpawnerPriority(); });
    Engine::RandomGenerator random = GetRandom(seed);
    for (const Engine::Ref<ITileSpawner>& ref : spawners) {
        // A tile removed while an earlier spawner ran gets no further spawner.
        if (!TileSpawnerRun::Exists(builtTile)) co_return;
        // A spawner removed with its tile while an earlier one ran is skipped.
        ITileSpawner* spawner = ref.Get();
        if (!spawner) continue;
        // Immediate spawners never run asynchronously, even when the caller allows it.
        const bool async = allowAsync && spawner->TileSpawnerPriority() != TileSpawnerPriority::Immediate;
        const Engine::RoutineHandle handle = StartRoutine(spawner->GenerateTile(async, random.NextInt()));
        // Waiting here keeps a later spawner from starting while an asynchronous one is still at
        // work.
        if (async) co_await handle;
    }
    // Reached only if the tile lasted through the loop; a tile removed on the way leaves the flag
    // as it was.
    if (record == m_InitialActiveTileData) m_IsInitialSpawnComplete = true;
}

void WorldController::DestroyTileOf(ActiveTileData& record) {
    if (Tile* tile = record.Tile.Get()) Engine::Object::Destroy(tile->GetGameObject());
}

// --- ranges -------------------------------------------------------------------------------------------------------

Engine::Vector3 WorldController::LeftEnd(Tile* tile) {
    // The curve's parameter 0 is the tile's left end and 1 its right end. Both end methods apply
    // the whole transform.
    return tile->Transform()->TransformPoint(Point3(tile->PointAt(0.0f)));
}

Engine::Vector3 WorldController::RightEnd(Tile* tile) {
    return tile->Transform()->TransformPoint(Point3(tile->PointAt(1.0f)));
}

Engine::Vector2 WorldController::TileRange(Tile* tile) {
    // Adds only the position, which agrees with LeftEnd and RightEnd while the tile is neither
    // rotated nor scaled. A tile at x 60 with local ends 0 and 40 covers 60 to 100.
    const float x = tile->Transform()->Position().x;
    return {x + tile->PointAt(0.0f).x, x + tile->PointAt(1.0f).x};
}

float WorldController::TileWidth(Tile* tile) {
    return tile->PointAt(1.0f).x - tile->PointAt(0.0f).x;
}

void WorldController::AddToSpawnedTileRange(Tile* tile) {
    // Can only widen the range; after a removal RecalcSpawnedTileRange has to rebuild it.
    m_SpawnedTilesRange.x = std::min(m_SpawnedTilesRange.x, LeftEnd(tile).x);
    m_SpawnedTilesRange.y = std::max(m_SpawnedTilesRange.y, RightEnd(tile).x);
}

void WorldController::RecalcSpawnedTileRange() {
    Tile* first = nullptr;
    Tile* last = nullptr;
    // The row is ordered from left to right, so the outermost records that have tiles give both
    // bounds. Records still waiting are passed over, and with no tile at all the old range stays.
    for (const auto& record : m_ActiveTiles) {
        if (Tile* tile = record->Tile.Get()) {
            if (!first) first = tile;
            last = tile;
        }
    }
    if (!first) {
        Engine::Log::Warning("Nothing spawned; no bounds", this);
        return;
    }
    m_SpawnedTilesRange = {TileRange(first).x, TileRange(last).y};
}

// --- queries ------------------------------------------------------------------------------------------------------

Tile* WorldController::GetNearestTile(float x) {
    if (!m_HasActiveTiles) return nullptr;
    Tile* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const auto& record : m_ActiveTiles) {
        Tile* tile = record->Tile.Get();
        if (!tile) continue;
        // A tile that covers x wins at once, and on a shared edge the left one does. Otherwise the
        // distance to each tile's position decides, not the distance to its nearer end.
        if (LeftEnd(tile).x <= x && x <= RightEnd(tile).x) return tile;
        const float distance = std::fabs(tile->Transform()->Position().x - x);
        if (!nearest || distance < nearestDistance) {
            nearest = tile;
            nearestDistance = distance;
        }
    }
    return nearest;
}

BiomeType WorldController::GetBiomeAt(float x) {
    Tile* tile = GetNearestTile(x);
    // Outside the row the nearest tile answers for x; Unknown is returned only when there is no
    // tile.
    return tile ? tile->GetBiomeAt(x) : BiomeType::Unknown;
}

bool WorldController::IsInSpawnedTileRange(float x, float buffer) const {
    // Both bounds count as inside. A range of -70 to 130 with a buffer of 10 accepts -80 to 140.
    return m_SpawnedTilesRange.x - buffer <= x && x <= m_SpawnedTilesRange.y + buffer;
}

// --- trips and the shift ------------------------------------------------------------------------------------------

void WorldController::NewGame() {
    const size_t count = m_Outline.size();
    // Without a row or a matching seed list there is nothing to renew here; UpdateTiles draws a
    // full list when the sizes differ.
    if (!m_HasActiveTiles || !m_GeneratedTilesRoot || m_OutlineRandomSeeds.size() != 2 * count) return;
    int seed = 0;
    Engine::RandomGenerator random = GetRandom(seed);
    for (size_t i = 0; i < count; ++i) {
        // Slots in the current row keep their seeds, including those still waiting for a tile. The
        // others get both seeds anew, so they change the next time they are reached.
        const bool held = std::any_of(m_ActiveTiles.begin(), m_ActiveTiles.end(),
                                      [i](const auto& record) { return record->OutlineIndex == static_cast<int>(i); });
        if (held) continue;
        m_OutlineRandomSeeds[i] = NextSeed(random);
        m_OutlineRandomSeeds[count + i] = NextSeed(random);
    }
}

void WorldController::Shift(float dx) {
    for (const auto& record : m_ActiveTiles) {
        if (Tile* tile = record->Tile.Get()) {
            Engine::Transform* transform = tile->Transform();
            transform->SetPosition(transform->Position() + Engine::Vector3(dx, 0.0f, 0.0f));
        }
    }
    // The range moves with the tiles; otherwise the next step would compare the moved view with
    // the old place and grow or trim wrongly.
    m_SpawnedTilesRange.x += dx;
    m_SpawnedTilesRange.y += dx;
    Flying::FlyingSceneController* scene = Scene();
    if (!scene) return;
    for (Flying::IShiftable* shiftable : scene->GetComponentsInChildren<Flying::IShiftable>(false))
        shiftable->Shift({dx, 0.0f});
}

// --- editor commands ----------------------------------------------------------------------------------------------

void WorldController::MenuGenerate() {
    // Clearing the seeds makes UpdateTiles draw new ones, so the slots choose afresh. Regenerate
    // keeps them and repeats each slot's sequence. Both pass false, so templates are loaded within
    // the call.
    m_OutlineRandomSeeds.clear();
    MenuDestroyGeneratedTiles();
    UpdateTiles(false);
}

void WorldController::MenuRegenerate() {
    MenuDestroyGeneratedTiles();
    UpdateTiles(false);
}

void WorldController::MenuDestroyGeneratedTiles() {
    // Destroying the root takes the tiles below it along. The records must go too, since an empty
    // row is what makes UpdateTiles start again.
    if (Engine::GameObject* root = m_GeneratedTilesRoot.Get()) Engine::Object::Destroy(root);
    m_GeneratedTilesRoot = nullptr;
    m_ActiveTiles.clear();
}

void WorldController::MenuResetSeeds() {
    // Existing tiles stay; the next UpdateTiles step finds the wrong list size and draws new
    // seeds.
    m_OutlineRandomSeeds.clear();
}

} // namespace Aerivo::Terrain
