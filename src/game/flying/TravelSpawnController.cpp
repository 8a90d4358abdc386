/*
 * Spawns objects around the flying plane, one at a time, and removes them once they are far away.
 * Update runs the cycle: after the interval it culls old spawns, then DoSpawnCheck picks an entry,
 * tests it for overlap and starts the Spawn coroutine. Spawn may wait for a template to load,
 * checks again after a long wait, places the copy and registers it. The list of registered items
 * links the steps: culling shortens it, while overlap tests and the limits on active copies read
 * it.
 */
#include "src/game/flying/TravelSpawnController.h"

#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/debug/Debug.h"
#include "src/game/flying/CameraController.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/TravelSpawnConfig.h"
#include "src/game/flying/TravelSpawnConfigInstance.h"
#include "src/game/flying/TravelSpawnFilter.h"
#include "src/game/flying/TravelSpawnSet.h"
#include "src/game/flying/TravelSpawnZone.h"
#include "src/game/terrain/Tile.h"
#include "src/game/terrain/WorldController.h"
#include "src/game/utility/SceneCurrent.h"
#include "src/utils/CoroutineHelper.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <functional>

ENGINE_TYPE(Aerivo::Flying::TravelSpawnController, "Aerivo.Flying.TravelSpawnController") {
    type.Base<Engine::Behaviour>()
        .Field("m_TravelSpawnSet", &Self::m_TravelSpawnSet)
        .Field("m_MinSpawnCheckInterval", &Self::m_MinSpawnCheckInterval)
        .Field("m_DestroyDistance", &Self::m_DestroyDistance)
        .Field("m_OverlapCheckBoundsScale", &Self::m_OverlapCheckBoundsScale)
        .Field("m_OverlapCheckBoundsIncrease", &Self::m_OverlapCheckBoundsIncrease)
        .Field("m_ShowDebug", &Self::m_ShowDebug)
        .Method("Restart", &Self::Restart)
        .Method("DebugSpawnAll", &Self::DebugSpawnAll);
}

namespace Aerivo::Flying {

using Engine::Vector2;
using Engine::Vector3;
using Current_ = Utility::SceneCurrent<TravelSpawnController>;

namespace {

// The re-check after a load runs only when the load took longer than this (game clock seconds).
constexpr float LongLoadSeconds = 0.05f;

Vector3 Flat(const Vector2& p) {
    return Vector3(p.x, p.y, 0.0f);
}

} // namespace

Engine::Bounds TravelSpawnController::SpawnedItemInfo::Bounds() const {
    // The stored centre is in the object's local space, so the box follows the object as it moves.
    // The size is returned as stored, without the object's rotation or scale. Once the object is
    // gone, the centre comes back untransformed.
    Engine::Bounds bounds = m_Bounds;
    if (Engine::Transform* transform = Transform.Get()) bounds.center = transform->TransformPoint(m_Bounds.center);
    return bounds;
}

// Takes a box with a world-space centre and undoes what Bounds() applies, so Transform must be set
// before this is called.
void TravelSpawnController::SpawnedItemInfo::SetBounds(const Engine::Bounds& bounds) {
    m_Bounds = bounds;
    if (Engine::Transform* transform = Transform.Get())
        m_Bounds.center = transform->InverseTransformPoint(bounds.center);
}

TravelSpawnController::TravelSpawnController() = default;
TravelSpawnController::~TravelSpawnController() = default;

TravelSpawnController* TravelSpawnController::Current() {
    return Current_::Get();
}

void TravelSpawnController::MakeCurrent(TravelSpawnController* controller) {
    Current_::Enable(controller);
}

void TravelSpawnController::ResignCurrent(TravelSpawnController* controller) {
    Current_::Disable(controller);
}

float TravelSpawnController::Altitude() {
    PlaneController* plane = Plane();
    // Without a plane the altitude reads -100, so callers get a number rather than a failure.
    return plane ? plane->Altitude() : -100.0f;
}

Engine::Camera* TravelSpawnController::Camera() {
    Flying::CameraController* controller = CameraController();
    return controller ? controller->Camera() : nullptr;
}

Flying::CameraController* TravelSpawnController::CameraController() {
    return Flying::CameraController::Current();
}

PlaneController* TravelSpawnController::Plane() {
    return PlaneController::Current();
}

Engine::Transform* TravelSpawnController::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Terrain::WorldController* TravelSpawnController::World() {
    return Terrain::WorldController::Current();
}

void TravelSpawnController::Reset() {
    // A freshly built controller supplies the defaults, so they are written down only in the
    // member declarations. The spawn set is not among the values put back.
    const TravelSpawnController initial;
    m_MinSpawnCheckInterval = initial.m_MinSpawnCheckInterval;
    m_DestroyDistance = initial.m_DestroyDistance;
    m_OverlapCheckBoundsScale = initial.m_OverlapCheckBoundsScale;
    m_OverlapCheckBoundsIncrease = initial.m_OverlapCheckBoundsIncrease;
    m_ShowDebug = initial.m_ShowDebug;
}

float TravelSpawnController::TimeSinceLastSpawnCheck() const {
    return Engine::Time::Time() - LastSpawnCheckTime;
}

PelkUtils::CoroutineHelper& TravelSpawnController::Coroutines() {
    // Created on first use, so DoSpawnCheck can rely on it without any set-up in Awake.
    if (!m_CoroutineHelper) m_CoroutineHelper = std::make_unique<PelkUtils::CoroutineHelper>(this);
    return *m_CoroutineHelper;
}

void TravelSpawnController::Awake() {
    m_SpawnedItems = std::make_shared<ItemList>();
    m_Zones.clear();
}

void TravelSpawnController::OnEnable() {
    MakeCurrent(this);
}

void TravelSpawnController::OnDisable() {
    ResignCurrent(this);
}

void TravelSpawnController::Start() {
    Restart();
}

void TravelSpawnController::Update() {
    if (!(MinSpawnCheckInterval() < TimeSinceLastSpawnCheck())) return;
    PlaneController* plane = Plane();
    if (!plane || !CameraController() || !World()) return;
    // Culling comes before the check, so room and active-copy slots freed now already count in it.
    // It also runs while the plane is not flying; the check time then stands still, so culling
    // happens on every Update once the interval has passed.
    RemoveDistantSpawns();
    if (plane->IsFlying() && plane->IsInUse()) DoSpawnCheck();
}

void TravelSpawnController::RemoveDistantSpawns() {
    if (!m_SpawnedItems) return;
    PlaneController* plane = Plane();
    ItemList& items = *m_SpawnedItems;
    const float distance = DestroyDistance();
    // Running backwards keeps the indices still to be visited valid when an item is erased.
    for (size_t i = items.size(); i-- > 0;) {
        Engine::Transform* transform = items[i].Transform.Get();
        // An object destroyed elsewhere leaves an empty reference, and its item is dropped here.
        if (!transform) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Components that supply a predicate replace the plain distance test, and all of them must
        // agree. If one of two answers false, the object stays however far away it is. Gone
        // components and empty predicates have no say.
        bool anyPredicate = false;
        bool allAllow = true;
        for (const Engine::Ref<ITravelSpawnable>& spawnable : items[i].TravelSpawnables) {
            ITravelSpawnable* live = spawnable.Get();
            if (!live) continue;
            const std::function<bool(float)> predicate = live->CanBeDistanceCulled();
            if (!predicate) continue;
            anyPredicate = true;
            if (!predicate(distance)) allAllow = false;
        }
        bool cull = false;
        if (anyPredicate) {
            cull = allAllow;
        } else if (plane) {
            const Vector2 offset = Vector2(transform->Position().x, transform->Position().y) - plane->Position();
            // Squared lengths avoid a square root: an offset of (30, 40) with a distance of 45
            // compares 2500 with 2025 and culls the object.
            cull = offset.SqrMagnitude() > distance * distance;
        }
        if (!cull) continue;
        Engine::Object::Destroy(transform->GetGameObject());
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TravelSpawnController::DoSpawnCheck() {
    // Stamped before anything can return, so a check that finds nothing also waits a full interval
    // before the next one.
    LastSpawnCheckTime = Engine::Time::Time();
    // A template may still be loading for the previous spawn. Starting another now would use the
    // same instance before its count has gone down.
    if (Coroutines().IsRunningCoroutine(SpawnRoutineKey)) return;
    Flying::TravelSpawnSet* root = TravelSpawnSet();
    const TravelSpawnFilter filter(Plane(), m_SpawnedItems);
    // The drawn instance is kept until it has no more to spawn, so its repeats follow one another.
    // It is also replaced when its conditions fail, for example when the plane has left the
    // altitude range.
    if (!CurrentSpawnConfigInstance || !CurrentSpawnConfigInstance->HasMoreToSpawn(filter))
        CurrentSpawnConfigInstance = root ? root->GetNewSpawn(filter) : nullptr;
    if (!CurrentSpawnConfigInstance) return;
    TravelSpawnConfig* config = CurrentSpawnConfigInstance->GetPrefabConfig(filter);
    // An overlap uses nothing up: the instance keeps its count, and the next check tries again
    // from the plane's new position.
    if (config && !OverlapsExistingSpawns(config, filter))
        Coroutines().StartCoroutine(SpawnRoutineKey, Spawn(config, CurrentSpawnConfigInstance, filter));
}

bool TravelSpawnController::OverlapsExistingSpawns(TravelSpawnConfig* config, const TravelSpawnFilter& filter) {
    PlaneController* plane = filter.Plane.Get();
    if (!plane) return false;
    const Vector3 p = Flat(config->CalcSpawnPosition(plane));
    if (config->m_IgnoreOverlap) return false;
    const Vector3 size = config->Size().Size();
    // The candidate is 10 deep around z = 0, so objects slightly in front of or behind that plane
    // still count as overlapping.
    const Engine::Bounds candidate(p, Vector3(size.x, size.y, 10.0f));
    const bool debug = ShowDebug();

    const Vector2 increase = OverlapCheckBoundsIncrease();
    for (const SpawnedItemInfo& item : *filter.SpawnedItems) {
        // Objects destroyed since the last culling are still listed but take up no room.
        if (!item.Transform) continue;
        Engine::Bounds other = item.Bounds();
        // Scaling comes before the fixed increase, so the increase itself is not scaled. Only the
        // existing item's box grows; the candidate keeps its own size.
        other.SetSize(other.Size() * OverlapCheckBoundsScale());
        other.Expand(Vector3(increase.x, increase.y, 0.0f));
        if (debug) PelkDebug::Debug::DrawBounds(other, Engine::Color::Cyan(), 1.0f, false);
        if (!other.Intersects(candidate)) continue;
        if (debug) {
            PelkDebug::Debug::LogFormat("{0} would intersect {1}, skipping", config->LabelString(),
                                        item.SpawnConfig ? item.SpawnConfig->LabelString() : std::string());
            PelkDebug::Debug::DrawBounds(other, Engine::Color::Red(), 1.0f, false);
            PelkDebug::Debug::DrawBounds(candidate, Engine::Color::Yellow(), 1.0f, false);
        }
        return true;
    }
    for (const Engine::Ref<TravelSpawnZone>& ref : m_Zones) {
        TravelSpawnZone* zone = ref.Get();
        if (!zone) continue;
        const Engine::Bounds box = zone->Bounds();
        if (debug) PelkDebug::Debug::DrawBounds(box, Engine::Color::Cyan(), 1.0f, false);
        // The zone's own test decides; its box is fetched only for drawing.
        if (!zone->Overlaps(candidate)) continue;
        if (debug) {
            PelkDebug::Debug::LogFormat("{0} would intersect {1}, skipping", config->LabelString(),
                                        zone->GetGameObject()->Name());
            PelkDebug::Debug::DrawBounds(box, Engine::Color::Red(), 1.0f, false);
            PelkDebug::Debug::DrawBounds(candidate, Engine::Color::Yellow(), 1.0f, false);
        }
        return true;
    }
    return false;
}

// The instance and the filter are taken by value because the coroutine outlives the caller's
// locals while it waits. The entry is a bare pointer, so the set that holds it must stay loaded
// and unchanged until the coroutine ends.
Engine::Routine TravelSpawnController::Spawn(TravelSpawnConfig* config,
                                             std::shared_ptr<TravelSpawnConfigInstance> instance,
                                             TravelSpawnFilter filter) {
    if (!config) co_return;
    PlaneController* plane = filter.Plane.Get();
    if (!plane) co_return;
    const Vector2 planeAtStart = plane->Position();

    Engine::Asset<Engine::GameObject> original = config->m_Prefab;
    if (!original && config->m_Resource) {
        const float loadStart = Engine::Time::Time();
        const auto request =
            PelkCore::Resources::ResourceReferenceLoader::LoadAsync<Engine::GameObject>(config->m_Resource.get());
        co_await request;
        original = request->AssetAs<Engine::GameObject>();
        if (!original) {
            Engine::Log::WarningFormat(this, "{0} gave no object template to spawn: {1}", config->LabelString(),
                                       request->Error());
            co_return;
        }
        // The plane may have gone while the template loaded.
        if (!filter.Plane) co_return;
        // The conditions were tested just before the start, so a load of 0.03 seconds goes
        // straight on, while one of 0.2 seconds is tested again because the plane has moved.
        // Without an instance, as in DebugSpawnAll, there is no second test.
        if (instance && Engine::Time::Time() - loadStart > LongLoadSeconds) {
            if (!instance->HasMoreToSpawn(filter)) {
                if (ShowDebug())
                    Engine::Log::WarningFormat(
                        this, "{0} cannot spawn anymore due to filter (e.g. altitude or biome), skipping for now",
                        config->LabelString());
                // Leaving here comes before any OnSpawn call, so neither the repeat count nor the
                // trip count has changed and the entry can come up again.
                co_return;
            }
            if (OverlapsExistingSpawns(config, filter)) {
                if (ShowDebug())
                    Engine::Log::WarningFormat(this, "{0} cannot spawn anymore due to overlap, skipping for now",
                                               config->LabelString());
                co_return;
            }
        }
    }
    // Entries that only hold subsets end here, having no template of their own.
    if (!original) co_return;

    plane = filter.Plane.Get();
    // Worked out anew after the wait; the position used in the overlap test belongs to where the
    // plane was then.
    const Vector2 p = config->CalcSpawnPosition(plane);
    Engine::GameObject* copy = Engine::Object::Instantiate(original.get());
    Engine::Transform* transform = copy->GetTransform();
    // The parent is set before the position, so the position has the last word on where the object
    // stands. Without a world or a tile the parent is null.
    transform->SetParent(GetNearestTile(p.x), true);
    transform->SetPosition(Flat(p));
    const Vector2 rotation = config->m_RandomRotationRange;
    if (rotation != Vector2(0.0f, 0.0f))
        transform->Rotate(Vector3(0.0f, 0.0f, Engine::Random::Range(rotation.x, rotation.y)));

    // Two separate accounts: the instance counts down what it still owes, and the root set records
    // the spawn in its trip counts and weights. A spawn without an instance still enters the
    // second.
    if (instance) instance->OnSpawn(filter);
    if (Flying::TravelSpawnSet* root = TravelSpawnSet()) root->OnSpawn(*config);

    const std::vector<ITravelSpawnable*> spawnables = copy->GetComponentsInChildren<ITravelSpawnable>();
    // The components hear of the spawn before the object is registered, so an overlap test made
    // from a callback would not find it in the list yet.
    for (ITravelSpawnable* spawnable : spawnables)
        spawnable->OnTravelSpawned(this, config);
    // The interval starts again at the actual spawn, so the time spent loading does not shorten
    // the gap before the next check.
    LastSpawnCheckTime = Engine::Time::Time();
    RegisterSpawn(config, transform, spawnables);

    if (ShowDebug()) {
        const Vector2 planeNow = plane->Position();
        PelkDebug::Debug::DrawLine(Flat(planeAtStart), Flat(p), Engine::Color::Red(), MinSpawnCheckInterval(), false);
        PelkDebug::Debug::DrawLine(Flat(planeNow), Flat(p), Engine::Color::Green(), MinSpawnCheckInterval(), false);
        PelkDebug::Debug::LogFormat("Plane moved {0:F2} while loading {1}", (planeNow - planeAtStart).Magnitude(),
                                    original->Name());
    }
}

void TravelSpawnController::RegisterSpawn(TravelSpawnConfig* config, Engine::Transform* transform,
                                          ITravelSpawnable* spawnable) {
    std::vector<ITravelSpawnable*> spawnables;
    // A null component gives an empty list, which leaves the object to the plain distance rule in
    // RemoveDistantSpawns.
    if (spawnable) spawnables.push_back(spawnable);
    RegisterSpawn(config, transform, spawnables);
}

void TravelSpawnController::RegisterSpawn(TravelSpawnConfig* config, Engine::Transform* transform,
                                          const std::vector<ITravelSpawnable*>& spawnables) {
    // The entry supplies the box and is what the limit on active copies is counted by, so an item
    // without one would be of no use.
    if (!config) {
        Engine::Log::Error("RegisterSpawn needs the entry the object came from; not registered", this);
        return;
    }
    // Allows registration before Awake has made the list; a list made here is replaced when Awake
    // runs.
    if (!m_SpawnedItems) m_SpawnedItems = std::make_shared<ItemList>();
    SpawnedItemInfo item;
    item.Transform = transform;
    item.SpawnConfig = config;
    for (ITravelSpawnable* spawnable : spawnables)
        item.TravelSpawnables.emplace_back(spawnable);
    Engine::Bounds box = config->Size();
    // The entry's box is in local space but SetBounds expects a world centre, so it is converted
    // here and back again there. With a centre of (0, 1) and an unrotated, unscaled object at
    // (100, 20), the world centre is (100, 21) and (0, 1) is stored.
    if (transform) box.center = transform->TransformPoint(box.center);
    item.SetBounds(box);
    m_SpawnedItems->push_back(std::move(item));
}

void TravelSpawnController::RegisterZone(TravelSpawnZone* zone) {
    // A zone registered twice is kept once, so a single deregistration is enough.
    const auto found =
        std::find_if(m_Zones.begin(), m_Zones.end(), [zone](const auto& ref) { return ref.Get() == zone; });
    if (found == m_Zones.end()) m_Zones.emplace_back(zone);
}

void TravelSpawnController::DeregisterZone(TravelSpawnZone* zone) {
    // Entries of zones already gone go as well.
    std::erase_if(m_Zones, [zone](const auto& ref) { return !ref || ref.Get() == zone; });
}

Engine::Transform* TravelSpawnController::GetNearestTile(float x) {
    Terrain::WorldController* world = Terrain::WorldController::Current();
    Terrain::Tile* tile = world ? world->GetNearestTile(x) : nullptr;
    return tile ? tile->Transform() : nullptr;
}

void TravelSpawnController::Restart() {
    // Only the counts and the weight history start over; objects already spawned and the current
    // instance stay as they are.
    if (Flying::TravelSpawnSet* root = TravelSpawnSet()) root->OnNewTrip();
}

void TravelSpawnController::DebugSpawnAll() {
    Flying::TravelSpawnSet* root = TravelSpawnSet();
    if (!Engine::Application::IsPlaying() || !root) return;
    // This filter is given no item list. That is enough because a null instance makes Spawn skip
    // the tests that would read it.
    const TravelSpawnFilter filter(Plane());
    // Every entry of the root set is tried regardless of altitude, biome, limits or overlap. The
    // routines do not use SpawnRoutineKey, so they run side by side and do not hold up the regular
    // check. Their spawns still raise the trip counts.
    for (TravelSpawnConfig& config : root->Spawnables())
        StartRoutine(Spawn(&config, nullptr, filter));
}

} // namespace Aerivo::Flying
