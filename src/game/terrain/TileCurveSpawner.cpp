/*
 * Scatters or packs props along a tile's curve, repeatably from a seed. Generate is the routine
 * behind it all: it clears the earlier result, makes a container, then for each try picks an
 * entry, gets its template, chooses a place and puts an instance there. Free space is a list of
 * intervals in t, from which each placed prop that must not overlap cuts its own width. The random
 * numbers come from one generator, so the order of the draws is part of the result. Async runs can
 * pause between props and check afterwards that their objects still exist.
 */
#include "src/game/terrain/TileCurveSpawner.h"

#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/game/terrain/Tile.h"
#include "src/game/terrain/TileCurve.h"
#include "src/game/terrain/TileSpawnerRun.h"
#include "src/game/terrain/WorldController.h"
#include "src/utils/RendererExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/routine/NextFrame.h"

#include <algorithm>
#include <cmath>

ENGINE_TYPE(Aerivo::Terrain::TileCurveSpawner, "Aerivo.Terrain.TileCurveSpawner") {
    type.Field("m_Spawnables", &Self::m_Spawnables)
        .Field("m_TileSpawnerPriority", &Self::m_TileSpawnerPriority)
        .Field("m_SpawnCountMin", &Self::m_SpawnCountMin)
        .Field("m_SpawnCountMax", &Self::m_SpawnCountMax)
        .Field("m_SpawnRangeX", &Self::m_SpawnRangeX)
        .Field("m_PreventOverlapX", &Self::m_PreventOverlapX)
        .Field("m_Pack", &Self::m_Pack)
        .Field("m_PackSpacing", &Self::m_PackSpacing)
        .Field("m_SpawnOffsetRangeY", &Self::m_SpawnOffsetRangeY)
        .Field("m_SpawnOffsetRangeZ", &Self::m_SpawnOffsetRangeZ)
        .Field("m_SpawnScaleRange", &Self::m_SpawnScaleRange)
        .Field("m_SpawnedObjectRoot", &Self::m_SpawnedObjectRoot)
        .Field("m_RandomSeed", &Self::m_RandomSeed);
}

namespace Aerivo::Terrain {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// Tolerance in t, so that an interval equal to the excluded range but for rounding is removed
// whole and leaves no sliver.
constexpr float SameInterval = 0.00001f;

float Length(const Vector2& interval) {
    return interval.y - interval.x;
}

} // namespace

Engine::Routine TileCurveSpawner::GenerateTile(bool isAsync, int randomSeed) {
    // The routine gets a Ref rather than a bare this, so it can notice that the spawner was
    // destroyed while it was waiting.
    return Generate(Engine::Ref<TileCurveSpawner>(this), isAsync, randomSeed);
}

void TileCurveSpawner::DeleteGeneratedTile() {
    TileSpawnerRun::DestroyContainer(m_SpawnedObjectRoot);
}

bool TileCurveSpawner::HasGeneratedTile() const {
    return m_SpawnedObjectRoot.Get() != nullptr;
}

void TileCurveSpawner::Reset() {
    const TileCurveSpawner initial;
    m_Spawnables = nullptr;
    m_TileSpawnerPriority = initial.m_TileSpawnerPriority;
    m_SpawnCountMin = initial.m_SpawnCountMin;
    m_SpawnCountMax = initial.m_SpawnCountMax;
    m_SpawnRangeX = initial.m_SpawnRangeX;
    m_PreventOverlapX = initial.m_PreventOverlapX;
    m_Pack = initial.m_Pack;
    m_PackSpacing = initial.m_PackSpacing;
    m_SpawnOffsetRangeY = initial.m_SpawnOffsetRangeY;
    m_SpawnOffsetRangeZ = initial.m_SpawnOffsetRangeZ;
    m_SpawnScaleRange = initial.m_SpawnScaleRange;
    m_SpawnedObjectRoot = nullptr;
    m_RandomSeed = initial.m_RandomSeed;
}

// Bounds of zero or less become 1 before the two are put in order: (0, 0.5) turns into (1, 0.5)
// and then (0.5, 1).
void TileCurveSpawner::OnValidate() {
    Vector2& range = m_SpawnScaleRange;
    if (range.x <= 0.0f) range.x = 1.0f;
    if (range.y <= 0.0f) range.y = 1.0f;
    if (range.y < range.x) std::swap(range.x, range.y);
}

void TileCurveSpawner::RegenerateTile() {
    // Reuses the seed remembered by the last Generate and runs without async loading or pauses
    // between props.
    StartRoutine(GenerateTile(false, m_RandomSeed));
}

// Joins the boxes of the renderers on and below the object. The first box replaces the initial
// one, so the object's position counts only when there is no renderer, and the result then has
// zero size.
Engine::Bounds TileCurveSpawner::GetBounds(const Engine::GameObject* object) {
    bool any = false;
    Engine::Bounds bounds(object->GetTransform()->Position(), Vector3::Zero());
    for (const Engine::Renderer* renderer : object->GetComponentsInChildren<Engine::Renderer>(true)) {
        const Engine::Bounds box = PelkUtils::RendererExtensions::GetBounds(*renderer);
        if (any) {
            bounds.Encapsulate(box);
        } else {
            bounds = box;
            any = true;
        }
    }
    return bounds;
}

// Picks a centre at random, with longer intervals proportionally more likely and those too short
// for the width left out. With intervals (0, 0.2) and (0.5, 1), width 0.1 and a draw of 0.5, the
// total is 0.7 and r is 0.35; the first interval uses up 0.2, so the result is 0.5 + 0.15 = 0.65.
// It returns -1 when nothing fits.
float TileCurveSpawner::GetRandomSpawnX(Engine::RandomGenerator& random, const std::vector<Vector2>& validIntervals,
                                        float requiredWidth) {
    float total = 0.0f;
    for (const Vector2& interval : validIntervals)
        if (Length(interval) >= requiredWidth) total += Length(interval);
    const float r = total * random.NextValue();
    float c = 0.0f;
    for (const Vector2& interval : validIntervals) {
        const float length = Length(interval);
        if (length < requiredWidth) continue;
        if (c + length >= r) {
            float t = interval.x + (length > 0.0f ? length * ((r - c) / length) : 0.0f);
            // Shifts the centre inward so that the whole width stays inside: in (0.5, 1) with
            // width 0.1, a pick of 0.51 becomes 0.55.
            if (t - requiredWidth * 0.5f < interval.x)
                t = interval.x + requiredWidth * 0.5f;
            else if (t + requiredWidth * 0.5f > interval.y)
                t = interval.y - requiredWidth * 0.5f;
            return t;
        }
        c += length;
    }
    return -1.0f;
}

float TileCurveSpawner::GetFirstSpawnX(const std::vector<Vector2>& validIntervals, float requiredWidth) {
    // The result is the centre of the prop, which places its left edge on the start of the first
    // interval wide enough.
    for (const Vector2& interval : validIntervals)
        if (Length(interval) >= requiredWidth) return interval.x + requiredWidth * 0.5f;
    return -1.0f;
}

// Cuts a range out of the free intervals, keeping their order. Excluding (0.4, 0.6) from (0, 1)
// leaves (0, 0.4) and (0.6, 1). The range is clamped to 0 to 1 and sorted first, and one of zero
// width changes nothing.
void TileCurveSpawner::ExcludeRange(std::vector<Vector2>& validIntervals, Vector2 exclusion) {
    float a = Engine::Mathf::Clamp01(exclusion.x);
    float b = Engine::Mathf::Clamp01(exclusion.y);
    if (b < a) std::swap(a, b);
    if (b - a == 0.0f) return;
    for (size_t i = 0; i < validIntervals.size();) {
        Vector2& interval = validIntervals[i];
        const bool same = std::abs(interval.x - a) <= SameInterval && std::abs(interval.y - b) <= SameInterval;
        if (same || (a <= interval.x && b >= interval.y)) {
            validIntervals.erase(validIntervals.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (a > interval.x && b < interval.y) {
            // The right part is copied and the left part shortened before the insert, because
            // inserting may move the vector's storage and invalidate the interval reference. The
            // index then skips the new part, which starts where the exclusion ends.
            const Vector2 right(b, interval.y);
            interval.y = a;
            validIntervals.insert(validIntervals.begin() + static_cast<std::ptrdiff_t>(i) + 1, right);
            i += 2;
            continue;
        }
        // A partial overlap trims the side it covers; an interval that the range does not reach
        // stays as it is.
        if (a <= interval.x && b > interval.x)
            interval.x = b;
        else if (a < interval.y && b >= interval.y)
            interval.y = a;
        ++i;
    }
}

int TileCurveSpawner::SpawnTries(Engine::RandomGenerator& random) const {
    const int minCount = m_SpawnCountMin;
    const int maxCount = m_SpawnCountMax;
    // A maximum more than one below the minimum skips the draw: minimum 5 and maximum 3 give 5
    // tries.
    return maxCount + 1 >= minCount ? WorldController::RandomRange(random, minCount, maxCount + 1) : minCount;
}

// One biome, read at the middle of the spawn range, serves the whole run, even where a biome
// changes within that range. The point is converted to world space because the tile compares world
// x.
BiomeType TileCurveSpawner::BiomeOf(TileCurve& curve, Tile* tile) const {
    if (!tile) {
        Engine::Log::WarningFormat("{0} is not inside a Tile: its props ignore the biomes", GetGameObject()->Name());
        return BiomeType::Unknown;
    }
    const Vector2 rangeX = m_SpawnRangeX;
    const Vector2 middle = curve.PointAt((rangeX.x + rangeX.y) * 0.5f);
    return tile->GetBiomeAt(GetTransform()->TransformPoint(Vector3(middle.x, middle.y, 0.0f)).x);
}

SpawnableConfig* TileCurveSpawner::PickSpawnable(RandomSpawnSet& set, Engine::RandomGenerator& random, BiomeType biome,
                                                 const std::vector<Vector2>& intervals, float curveSize, bool pack,
                                                 float spacing) {
    // Packed, a prop must fit in what is left of the last interval.
    if (!pack) return set.GetRandomPrefabToSpawn(random, biome, 0.0f);
    if (intervals.empty()) return nullptr;
    // Converts the free length from t to units. A last interval of (0.8, 1) on a curve of size 50
    // with spacing 2 leaves 0.2 * 50 - 2 = 8 units.
    return set.GetRandomPrefabToSpawn(random, biome, Length(intervals.back()) * curveSize - spacing);
}

// Chooses the centre t of a prop and reserves its width in the intervals; -1 means that nothing
// was wide enough and nothing was reserved. An entry that may overlap gets a random point and
// reserves no space.
float TileCurveSpawner::PickSpawnX(Engine::RandomGenerator& random, std::vector<Vector2>& intervals,
                                   const SpawnableConfig& entry, float scale, float curveSize, bool pack,
                                   float spacing) const {
    if (!PreventsOverlap(entry)) return GetRandomSpawnX(random, intervals, 0.0f);
    // Widths are turned into t: width 4 at scale 1.5 on a curve of size 50 needs 6 / 50 = 0.12,
    // and a pack spacing of 1 adds 0.02.
    float required = scale * entry.Width / curveSize;
    float t = -1.0f;
    if (pack) {
        required += spacing / curveSize;
        t = GetFirstSpawnX(intervals, required);
    } else {
        t = GetRandomSpawnX(random, intervals, required);
    }
    if (t >= 0.0f) ExcludeRange(intervals, Vector2(t - required * 0.5f, t + required * 0.5f));
    return t;
}

float TileCurveSpawner::PropScale(const SpawnableConfig& entry, Engine::RandomGenerator& random) const {
    // A number is drawn only for entries that allow scaling, so changing that flag shifts the
    // later draws of the same seed.
    return entry.AllowScaling ? WorldController::RandomRange(random, m_SpawnScaleRange.x, m_SpawnScaleRange.y) : 1.0f;
}

// Used when Prefab is empty; the caller has by then made sure that Resource is set.
Engine::Asset<Engine::GameObject> TileCurveSpawner::LoadNow(const SpawnableConfig& entry) {
    return PelkCore::Resources::ResourceReferenceLoader::Load<Engine::GameObject>(entry.Resource.get())
        ->AssetAs<Engine::GameObject>();
}

bool TileCurveSpawner::PreventsOverlap(const SpawnableConfig& entry) const {
    // An entry with a width of zero or less takes up no space and may stand anywhere, even with
    // the overlap rule switched on.
    return m_PreventOverlapX && entry.Width > 0.0f;
}

// Lowers the wanted height where the entry asks for it and never raises it. It must run before the
// prop is moved and scaled: the bounds are measured against the prop's current y, and the scale is
// applied to the extents here.
float TileCurveSpawner::PropHeight(const Engine::GameObject* prop, TileCurve& curve, const SpawnableConfig& entry,
                                   float t, float scale, float height, Vector2 rangeY, float curveSize) {
    if (!entry.EnforceMaxTopHeightOffset && !entry.AdjustForBottomCorners) return height;
    const Vector2 point = curve.PointAt(t);
    Engine::Bounds bounds = GetBounds(prop);
    if (entry.AllowScaling) bounds.extents = bounds.extents * scale;
    const float y = prop->GetTransform()->Position().y;
    if (entry.AdjustForBottomCorners) {
        // How far the box reaches from the pivot, negative when it extends below. With bottom -1,
        // range top 0, ground 2 on the left and 3 on the right, a wanted height of 4 drops to 3,
        // which puts the lower edge level with the left ground.
        const float bottom = bounds.Min().y - y;
        const float e = bounds.extents.x / curveSize;
        const float left = curve.PointAt(Engine::Mathf::Clamp01(t - e)).y;
        const float right = curve.PointAt(Engine::Mathf::Clamp01(t + e)).y;
        height = std::min({height, rangeY.y + left - bottom, rangeY.y + right - bottom});
    }
    // Caps the top edge: with range top 1, ground 2, an allowed offset of 3 and a box reaching 4
    // above the pivot, the pivot may be at most at 1 + 2 + 3 - 4 = 2.
    if (entry.EnforceMaxTopHeightOffset)
        height = std::min(height, rangeY.y + point.y + entry.MaxTopHeightOffset - (bounds.Max().y - y));
    return height;
}

void TileCurveSpawner::OrientProp(Engine::Transform* transform, TileCurve& curve, const SpawnableConfig& entry, float t,
                                  float scale, Engine::RandomGenerator& random) {
    // Starts from no rotation, so the turns below do not add to one saved in the template.
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    bool mirrored = false;
    if (entry.AllowRandomFlipX) {
        mirrored = WorldController::RandomRange(random, 0, 2) == 1;
        if (mirrored) transform->SetRight(Vector3(-1.0f, 0.0f, 0.0f));
    }
    if (entry.AlignToCurve) {
        const Vector2 normal = curve.NormalAt(t);
        // The 90 degrees make level ground the zero: its normal (0, 1) has an angle of 90 and
        // gives no turn. Alignment takes precedence over the random rotation, which then draws no
        // number.
        const float angle = std::atan2(normal.y, normal.x) * Engine::Mathf::Rad2Deg - 90.0f;
        transform->Rotate(Vector3(0.0f, 0.0f, mirrored ? -angle : angle));
    } else if (entry.RandomRotationRange != Vector2::Zero()) {
        const float angle =
            WorldController::RandomRange(random, entry.RandomRotationRange.x, entry.RandomRotationRange.y);
        transform->Rotate(Vector3(0.0f, 0.0f, angle));
    }
    if (entry.AllowScaling) transform->SetLocalScale(Vector3(scale, scale, scale));
}

void TileCurveSpawner::PlaceProp(Engine::GameObject* prop, TileCurve& curve, Engine::GameObject& container,
                                 const SpawnableConfig& entry, const PropPlacement& placement,
                                 Engine::RandomGenerator& random) const {
    Engine::Transform* transform = prop->GetTransform();
    transform->SetParent(container.GetTransform(), true);
    const Vector2 rangeY = placement.rangeY;
    const Vector2 rangeZ = placement.rangeZ;
    const Vector2 point = curve.PointAt(placement.t);
    // This draw comes before those in OrientProp, and swapping them would change the layouts that
    // a seed produces.
    const float offset = WorldController::RandomRange(random, rangeY.x, rangeY.y);
    const float height =
        PropHeight(prop, curve, entry, placement.t, placement.scale, point.y + offset, rangeY, placement.curveSize);
    const Vector3 world = GetTransform()->TransformPoint(Vector3(point.x, height, 0.0f));
    // The offset drawn within the Y range also sets the depth: offset 0.5 in (0, 2) is a quarter
    // of the way, so a Z range of (1, 5) adds 2 to the container's z. Equal Y bounds would divide
    // by zero and use the near end, rangeZ.x, instead. Lowering the prop in PropHeight does not
    // alter its depth.
    const float depth =
        rangeY.x == rangeY.y ? 0.0f : Engine::Mathf::Clamp01((offset - rangeY.x) / (rangeY.y - rangeY.x));
    const float z = container.GetTransform()->Position().z + rangeZ.x + (rangeZ.y - rangeZ.x) * depth;
    transform->SetPosition(Vector3(world.x, world.y, z));
    OrientProp(transform, curve, entry, placement.t, placement.scale, random);
}

Engine::Routine TileCurveSpawner::Generate(Engine::Ref<TileCurveSpawner> spawner, bool isAsync, int randomSeed) {
    if (!TileSpawnerRun::Exists(spawner)) co_return;
    if (spawner->HasGeneratedTile()) spawner->DeleteGeneratedTile();
    Engine::Ref<TileCurve> curve = spawner->GetGameObject()->GetComponentInParent<TileCurve>(true);
    if (!curve) co_return;
    std::vector<Vector2> intervals{spawner->m_SpawnRangeX};
    Engine::Ref<Engine::GameObject> container = TileSpawnerRun::CreateContainer(*spawner);
    // Stored before any prop is made, so DeleteGeneratedTile can also remove a run that was left
    // half done.
    spawner->m_SpawnedObjectRoot = container;
    Engine::RandomGenerator random = WorldController::GetRandom(randomSeed);
    spawner->m_RandomSeed = randomSeed;
    TileSpawnerRun run(isAsync);
    run.RestartBudget();
    // Horizontal distance between the anchors, used to convert prop widths between units and t.
    const float curveSize = std::abs(curve->AnchorB().x - curve->AnchorA().x);
    const Engine::Asset<RandomSpawnSet> set = spawner->m_Spawnables;
    if (!set) co_return;
    set->OnNewTile();
    if (set->TotalWeight() < 1) co_return;
    const int tries = spawner->SpawnTries(random);
    const Vector2 rangeY = spawner->m_SpawnOffsetRangeY;
    const Vector2 rangeZ = spawner->m_SpawnOffsetRangeZ;
    Engine::Ref<Tile> tile = curve->GetGameObject()->GetComponentInParent<Tile>(true);
    // Remembers whether there was a tile at the start, so that a curve outside a tile is not
    // mistaken for one whose tile was destroyed.
    const bool inTile = static_cast<bool>(tile);
    const BiomeType biome = spawner->BiomeOf(*curve, tile.Get());
    // Has to be asked after every co_await before the objects are used again, because they may
    // have been destroyed during the wait.
    const auto gone = [&]() {
        return !TileSpawnerRun::Exists(spawner) || !TileSpawnerRun::Exists(container) || !curve ||
               (inTile && !TileSpawnerRun::Exists(tile));
    };
    // The count limits the tries, not the props: a try without a usable entry or a free place is
    // spent.
    for (int index = 0; index < tries; ++index) {
        const bool pack = spawner->m_Pack;
        const float spacing = spawner->m_PackSpacing;
        SpawnableConfig* entry = PickSpawnable(*set, random, biome, intervals, curveSize, pack, spacing);
        // When packing, no entry means that nothing fits in the remaining space, so further tries
        // are pointless.
        if (!entry && pack) break;
        if (!entry || (!entry->Prefab && !entry->Resource)) continue;
        Engine::Asset<Engine::GameObject> original = entry->Prefab;
        if (!original && run.IsAsync()) {
            const auto request =
                PelkCore::Resources::ResourceReferenceLoader::LoadAsync<Engine::GameObject>(entry->Resource.get());
            co_await request;
            if (gone()) co_return;
            original = request->AssetAs<Engine::GameObject>();
            // The time spent waiting for the load should not count against the work of this frame.
            run.RestartBudget();
        } else if (!original) {
            original = LoadNow(*entry);
        }
        if (!original) continue;
        const float scale = spawner->PropScale(*entry, random);
        const float t = spawner->PickSpawnX(random, intervals, *entry, scale, curveSize, pack, spacing);
        // An entry that needs no width fails only when no interval is left, and intervals never
        // grow back, so the loop ends. One that needs width may merely be too wide, and a later
        // pick can still fit.
        if (t < 0.0f && !spawner->PreventsOverlap(*entry)) break;
        if (t < 0.0f) continue;
        // Reached only once a place has been found, so failed tries are not reported to the set.
        set->OnSpawn(*entry);
        spawner->PlaceProp(Engine::Object::Instantiate(original.get(), Vector3::Zero(), Engine::Quaternion::Identity()),
                           *curve, *container, *entry, {t, scale, curveSize, rangeY, rangeZ}, random);
        // Pauses between whole props, never within one; a run that is not async goes through to
        // the end in one go.
        if (run.IsAsync() && run.BudgetSpent()) {
            co_await Engine::NextFrame();
            if (gone()) co_return;
            run.RestartBudget();
        }
    }
}

} // namespace Aerivo::Terrain
