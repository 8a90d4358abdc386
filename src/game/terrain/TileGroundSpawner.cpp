/*
 * Fills a box with randomly picked props and registers the spawner's settings with reflection.
 * Generation runs as one coroutine: it replaces the previous container, then on each try draws a
 * point, looks up the biome there, picks an entry from the set and instantiates its template under
 * the container. The draws share one generator obtained from the seed, so adding, removing or
 * reordering one changes the layouts that existing seeds give. The container reference marks a
 * generation as present and is what deletion works on.
 */
#include "src/game/terrain/TileGroundSpawner.h"

#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/game/terrain/Tile.h"
#include "src/game/terrain/TileSpawnerRun.h"
#include "src/game/terrain/WorldController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(Aerivo::Terrain::TileGroundSpawner, "Aerivo.Terrain.TileGroundSpawner") {
    type.Field("m_Spawnables", &Self::m_Spawnables)
        .Field("m_TileSpawnerPriority", &Self::m_TileSpawnerPriority)
        .Field("m_SpawnBounds", &Self::m_SpawnBounds)
        .Field("m_SpawnCountMin", &Self::m_SpawnCountMin)
        .Field("m_SpawnCountMax", &Self::m_SpawnCountMax)
        .Field("m_SpawnScaleRange", &Self::m_SpawnScaleRange)
        .Field("m_SpawnedObjectRoot", &Self::m_SpawnedObjectRoot)
        .Field("m_RandomSeed", &Self::m_RandomSeed);
}

namespace Aerivo::Terrain {

using Engine::Vector2;
using Engine::Vector3;

// The coroutine gets a Ref instead of using this, so after a wait it can test whether the spawner
// still exists.
Engine::Routine TileGroundSpawner::GenerateTile(bool isAsync, int randomSeed) {
    return Generate(Engine::Ref<TileGroundSpawner>(this), isAsync, randomSeed);
}

void TileGroundSpawner::DeleteGeneratedTile() {
    TileSpawnerRun::DestroyContainer(m_SpawnedObjectRoot);
}

// Also true for a container without props, because Generate stores it before it looks at the set.
bool TileGroundSpawner::HasGeneratedTile() const {
    return m_SpawnedObjectRoot.Get() != nullptr;
}

void TileGroundSpawner::RegenerateTile() {
    StartRoutine(GenerateTile(false, m_RandomSeed));
}

void TileGroundSpawner::Reset() {
    // A default-constructed instance supplies the values, so the header's initialisers stay their
    // single source.
    const TileGroundSpawner initial;
    m_Spawnables = nullptr;
    m_TileSpawnerPriority = initial.m_TileSpawnerPriority;
    m_SpawnBounds = initial.m_SpawnBounds;
    m_SpawnCountMin = initial.m_SpawnCountMin;
    m_SpawnCountMax = initial.m_SpawnCountMax;
    m_SpawnScaleRange = initial.m_SpawnScaleRange;
    m_SpawnedObjectRoot = nullptr;
    m_RandomSeed = initial.m_RandomSeed;
}

Vector3 TileGroundSpawner::GetRandomPointInBounds(Engine::RandomGenerator& random) const {
    // The box follows the spawner: a centre of 0 and a size of 1 with the spawner at x = 5 give x
    // from 4.5 to 5.5.
    const Engine::Bounds box(m_SpawnBounds.center + GetTransform()->Position(), m_SpawnBounds.Size());
    const Vector3 min = box.Min();
    const Vector3 max = box.Max();
    // Separate statements fix the draw order; C++ leaves the evaluation order of function
    // arguments unspecified.
    const float x = WorldController::RandomRange(random, min.x, max.x);
    const float y = WorldController::RandomRange(random, min.y, max.y);
    const float z = WorldController::RandomRange(random, min.z, max.z);
    return Vector3(x, y, z);
}

Engine::GameObject* TileGroundSpawner::Spawn(const Engine::GameObject* original, const Vector3& position, float scale,
                                             float rotation, bool flip, Engine::GameObject* root) {
    Engine::GameObject* prop = Engine::Object::Instantiate(original, Vector3::Zero(), Engine::Quaternion::Identity());
    Engine::Transform* transform = prop->GetTransform();
    transform->SetParent(root->GetTransform(), true);
    transform->SetPosition(position);
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    // Has to stay between the rotation reset and Rotate: setting the right axis replaces the
    // rotation, so doing it last would lose the angle.
    if (flip) transform->SetRight(Vector3(-1.0f, 0.0f, 0.0f));
    transform->SetLocalScale(Vector3(scale, scale, scale));
    transform->Rotate(Vector3(0.0f, 0.0f, rotation));
    return prop;
}

Engine::Routine TileGroundSpawner::Generate(Engine::Ref<TileGroundSpawner> spawner, bool isAsync, int randomSeed) {
    if (!TileSpawnerRun::Exists(spawner)) co_return;
    // The old container goes first, since the reference to it is overwritten below.
    if (spawner->HasGeneratedTile()) spawner->DeleteGeneratedTile();
    Engine::Ref<Engine::GameObject> container = TileSpawnerRun::CreateContainer(*spawner);
    spawner->m_SpawnedObjectRoot = container;
    Engine::RandomGenerator random = WorldController::GetRandom(randomSeed);
    spawner->m_RandomSeed = randomSeed;

    // The local handle keeps one set for the whole run, even if SetSpawnables is called during a
    // wait.
    const Engine::Asset<RandomSpawnSet> set = spawner->m_Spawnables;
    if (!set) co_return;
    set->OnNewTile();
    if (set->TotalWeight() < 1) co_return;
    TileSpawnerRun run(isAsync);
    run.RestartBudget();
    const int minCount = spawner->m_SpawnCountMin;
    const int maxCount = spawner->m_SpawnCountMax;
    // The integer upper bound is exclusive, hence the + 1: 10 and 20 give 10 to 20 tries. With 10
    // and 5 nothing is drawn and 10 is used.
    const int tries =
        maxCount + 1 >= minCount ? WorldController::RandomRange(random, minCount, maxCount + 1) : minCount;

    Engine::Ref<Tile> tile = spawner->GetGameObject()->GetComponentInParent<Tile>(true);
    const bool inTile = static_cast<bool>(tile);
    if (!inTile)
        Engine::Log::WarningFormat("{0} is not inside a Tile: its props ignore the biomes",
                                   spawner->GetGameObject()->Name());
    // inTile tells a spawner that never had a tile, which may go on, from one whose tile was
    // destroyed meanwhile.
    const auto gone = [&]() {
        return !TileSpawnerRun::Exists(spawner) || !TileSpawnerRun::Exists(container) ||
               (inTile && !TileSpawnerRun::Exists(tile));
    };

    for (int index = 0; index < tries; ++index) {
        const Vector3 point = spawner->GetRandomPointInBounds(random);
        const BiomeType biome = inTile ? tile->GetBiomeAt(point.x) : BiomeType::Unknown;
        SpawnableConfig* entry = set->GetRandomPrefabToSpawn(random, biome, 0.0f);
        // A skipped pick still uses up its try, so fewer props than tries can appear.
        if (!entry || (!entry->Prefab && !entry->Resource)) continue;

        const Vector2 scaleRange = spawner->m_SpawnScaleRange;
        const float scale =
            entry->AllowScaling ? WorldController::RandomRange(random, scaleRange.x, scaleRange.y) : 1.0f;
        // The flip is drawn only for entries that allow it, as are scale and turn, so changing
        // these options shifts later draws.
        const bool mirrored = entry->AllowRandomFlipX && WorldController::RandomRange(random, 0, 2) == 1;
        const Vector2 turn = entry->RandomRotationRange;
        const float angle = turn != Vector2::Zero() ? WorldController::RandomRange(random, turn.x, turn.y) : 0.0f;

        // Counted before the load: an entry whose template fails still used its turn.
        set->OnSpawn(*entry);
        Engine::Asset<Engine::GameObject> original;
        // A resource path takes precedence over a directly referenced prefab.
        if (entry->ResourcePath().empty()) {
            original = entry->Prefab;
        } else {
            const auto request =
                PelkCore::Resources::ResourceReferenceLoader::Load<Engine::GameObject>(entry->Resource.get());
            if (run.IsAsync()) {
                co_await request;
                if (gone()) co_return;
                run.RestartBudget();
            }
            original = request->AssetAs<Engine::GameObject>();
        }
        if (original) Spawn(original.get(), point, scale, angle, mirrored, container);

        // Tested after the prop is placed, so a stretch of work can overrun its budget by one try.
        if (run.IsAsync() && run.BudgetSpent()) {
            co_await Engine::NextFrame();
            if (gone()) co_return;
            run.RestartBudget();
        }
    }
}

} // namespace Aerivo::Terrain
