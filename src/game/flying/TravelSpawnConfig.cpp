/*
 * Decides whether a spawn entry may appear now and where, and keeps its per-trip history. The
 * filter-based CanSpawn first works out the spawn position, then tests altitude, biome and counts
 * there. That position comes from PlaceBoundsOffScreen, which follows a ray from the plane out of
 * the camera's view. OnSpawn and OnSpawnOther feed the count and the weight history that later
 * CanSpawn and RandomWeight calls read, and OnNewTrip clears both.
 */
#include "src/game/flying/TravelSpawnConfig.h"

#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/debug/Debug.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/TravelSpawnFilter.h"
#include "src/game/flying/TravelSpawnSet.h"
#include "src/game/terrain/BiomeExtensions.h"
#include "src/game/terrain/TileCurveSpawner.h"
#include "src/game/terrain/WorldController.h"
#include "src/game/utility/AerivoExtensions.h"

#include "engine/core/Format.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"

#include <algorithm>
#include <cmath>
#include <limits>

ENGINE_TYPE(Aerivo::Flying::TravelSpawnConfig, "Aerivo.Flying.TravelSpawnConfig") {
    type.Field("m_Prefab", &Self::m_Prefab)
        .Field("m_Resource", &Self::m_Resource)
        .Field("m_Subsets", &Self::m_Subsets)
        .Field("m_MinRepeatCount", &Self::m_MinRepeatCount)
        .Field("m_MaxRepeatCount", &Self::m_MaxRepeatCount)
        .Field("m_RandomWeight", &Self::m_RandomWeight)
        .Field("m_WeightAdjustments", &Self::m_WeightAdjustments)
        .Field("m_SpawnAltitudeRange", &Self::m_SpawnAltitudeRange)
        .Field("m_AllowedBiomes", &Self::m_AllowedBiomes)
        .Field("m_MaximumSpawnsPerTrip", &Self::m_MaximumSpawnsPerTrip)
        .Field("m_MaximumActiveAtOnce", &Self::m_MaximumActiveAtOnce)
        .Field("m_RandomRotationRange", &Self::m_RandomRotationRange)
        .Field("m_Size", &Self::m_Size)
        .Field("m_ExtraDistanceFromEdge", &Self::m_ExtraDistanceFromEdge)
        .Field("m_PositionMode", &Self::m_PositionMode)
        .Field("m_IgnoreOverlap", &Self::m_IgnoreOverlap);
}

namespace Aerivo::Flying {

using Engine::Vector2;
using Engine::Vector3;

std::string TravelSpawnConfig::LabelString() const {
    // The first source that exists names the entry: the prefab, then the last part of the resource
    // path ("a/b/Kite" gives "Kite"), then the first entry of the first subset. The last case
    // recurses, so nested subsets give nested labels.
    std::string name = "Unspecified";
    const std::string path = ResourcePath();
    if (m_Prefab) {
        name = m_Prefab->Name();
    } else if (!path.empty()) {
        const size_t slash = path.rfind('/');
        name = slash == std::string::npos ? path : path.substr(slash + 1);
    } else if (HasSubsets()) {
        const TravelSpawnSet* first = m_Subsets.front().get();
        const std::string inner =
            first && !first->Spawnables().empty() ? first->Spawnables().front().LabelString() : "Unspecified";
        name = Engine::Format("Subsets ({0})", inner);
    }
    // Both counts must be at least 1 for the suffix; an entry left at 0 and 0 shows its name
    // alone.
    if (m_MinRepeatCount >= 1 && m_MaxRepeatCount >= 1)
        name = Engine::Format("{0} (repeats {1}-{2})", name, m_MinRepeatCount, m_MaxRepeatCount);
    return name;
}

std::string TravelSpawnConfig::ToString() const {
    return Engine::Format("TravelSpawnConfig (prefab {0}, resource {1}, subsets {2}, weight {3})",
                          m_Prefab ? m_Prefab->Name() : std::string("none"),
                          m_Resource ? ResourcePath() : std::string("none"), HasSubsets() ? "yes" : "no",
                          RandomWeight());
}

bool TravelSpawnConfig::CanSpawn(const TravelSpawnFilter& filter) const {
    Terrain::WorldController* world = Terrain::WorldController::Current();
    PlaneController* plane = filter.Plane.Get();
    if (!world || !plane) return false;
    // Ground height and biome are taken at the place where the object would appear, not at the
    // plane, so an entry can be refused while the plane itself is over an allowed biome.
    const Vector2 p = CalcSpawnPosition(plane);
    if (!CanSpawn(p.y - world->GroundLevel(), world->GetBiomeAt(p.x))) return false;
    if (m_MaximumActiveAtOnce < 1) return true;
    const auto& items = *filter.SpawnedItems;
    // Copies are matched by the entry's address, so an entry must stay at the same place in memory
    // while its spawns are listed. With a limit of 2, two listed copies refuse a third. The filter
    // must carry an item list once a limit is set.
    const auto alive =
        std::count_if(items.begin(), items.end(), [this](const auto& item) { return item.SpawnConfig == this; });
    return alive < m_MaximumActiveAtOnce;
}

bool TravelSpawnConfig::CanSpawn(float altitude, Terrain::BiomeType biome) const {
    if (!InAltitudeRange(altitude) || !Terrain::BiomeExtensions::Includes(m_AllowedBiomes, biome)) return false;
    // A limit of 0 never lets the entry spawn; only a negative one lifts the limit.
    return m_MaximumSpawnsPerTrip < 0 || SpawnCountTrip < m_MaximumSpawnsPerTrip;
}

bool TravelSpawnConfig::InAltitudeRange(float altitude) const {
    if (m_SpawnAltitudeRange == Vector2(0.0f, 0.0f)) return true;
    // Both ends are included, so (10, 10) accepts exactly 10.
    return m_SpawnAltitudeRange.x <= altitude && altitude <= m_SpawnAltitudeRange.y;
}

Vector2 TravelSpawnConfig::CalcSpawnPosition(PlaneController* plane) const {
    Engine::Transform* transform = plane->Transform();
    Vector3 direction;
    // Ahead, Behind, Above and Below turn with the plane, whose forward axis is its local right.
    // The four edge modes use fixed world axes, so a banking or climbing plane does not change
    // their direction.
    switch (m_PositionMode) {
        case TravelSpawnPositionMode::Ahead:
            direction = transform->Right();
            break;
        case TravelSpawnPositionMode::Behind:
            direction = -transform->Right();
            break;
        case TravelSpawnPositionMode::Above:
            direction = transform->Up();
            break;
        case TravelSpawnPositionMode::Below:
            direction = -transform->Up();
            break;
        case TravelSpawnPositionMode::RightEdge:
            direction = Vector3(1.0f, 0.0f, 0.0f);
            break;
        case TravelSpawnPositionMode::LeftEdge:
            direction = Vector3(-1.0f, 0.0f, 0.0f);
            break;
        case TravelSpawnPositionMode::TopEdge:
            direction = Vector3(0.0f, 1.0f, 0.0f);
            break;
        case TravelSpawnPositionMode::BottomEdge:
            direction = Vector3(0.0f, -1.0f, 0.0f);
            break;
        default:
            return plane->Position();
    }
    return PlaceBoundsOffScreen(transform->Position(), direction, m_Size, plane->Camera(), m_ExtraDistanceFromEdge);
}

Vector2 TravelSpawnConfig::PlaceBoundsOffScreen(const Vector3& position, const Vector3& direction,
                                                const Engine::Bounds& bounds, const Engine::Camera* camera,
                                                float extraDistance) {
    const Vector2 kept(position.x, position.y);
    // Without a camera there is no view to leave.
    if (!camera) return kept;
    Engine::Bounds view = Utility::AerivoExtensions::BoundsAtZ(camera, position.z);
    // The box gets a half-depth of 5, which the Contains test and the z pass of the loop below
    // both use.
    view.extents.z = 5.0f;
    if (!view.Contains(position)) return kept;

    // The distance along the direction to the boundary of the view.
    const Vector3 lo = view.Min();
    const Vector3 hi = view.Max();
    // Each axis gives the distance to the face the direction points at, and the nearest face is
    // the one crossed. In a view of x -10 to 10 and y -5 to 5, starting at the centre along (0.8,
    // 0.6), x gives 12.5 and y gives 8.33, so the ray leaves through the top.
    float t = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] > 0.0f) t = std::min(t, (hi[axis] - position[axis]) / direction[axis]);
        if (direction[axis] < 0.0f) t = std::min(t, (lo[axis] - position[axis]) / direction[axis]);
    }
    // A zero direction meets no face and leaves t infinite; the position is then kept.
    if (!std::isfinite(t)) return kept;
    const Vector3 exit = position + direction * t;

    float e = 0.0f;
    float k = 0.0f;
    // exit.y carries rounding error, so the edge test allows a margin that grows with height:
    // 0.0001 up to a height of 1, and 0.05 at 500. At a corner the top or bottom edge wins.
    const float tolerance = 1e-4f * std::max(1.0f, std::fabs(exit.y));
    if (std::fabs(exit.y - hi.y) <= tolerance || std::fabs(exit.y - lo.y) <= tolerance) {
        e = bounds.extents.y;
        k = direction.y != 0.0f ? direction.x / direction.y * e : 0.0f;
    } else {
        e = bounds.extents.x;
        k = direction.x != 0.0f ? direction.y / direction.x * e : 0.0f;
    }
    // e is the half-extent across the crossed edge and k the sideways travel that goes with it, so
    // n is how far to go along the direction to clear the edge by e. For (0.8, 0.6) and a
    // half-height of 1, k is 1.33 and n is 1.67, which rises by exactly 1.
    const float n = std::sqrt(e * e + k * k);
    // n and extraDistance are lengths added to t, so the direction has to be of unit length.
    const Vector3 placed = position + direction * (t + n + extraDistance);
    if (PelkDebug::Debug::isDebugBuild()) {
        PelkDebug::Debug::DrawBounds(view, Engine::Color::White(), 0.0f, false);
        PelkDebug::Debug::DrawCross(position, Engine::Color::White(), 0.5f, 0.0f, false);
        PelkDebug::Debug::DrawLine(position, placed, Engine::Color::White(), 0.0f, false);
    }
    return Vector2(placed.x, placed.y);
}

void TravelSpawnConfig::OnSpawn() {
    SpawnCountTrip += 1;
    m_WeightAdjustments.OnSpawn();
    for (const Engine::Asset<TravelSpawnSet>& subset : m_Subsets)
        if (subset) subset->OnSpawn(*this);
}

void TravelSpawnConfig::OnSpawnOther(const TravelSpawnConfig& other) {
    m_WeightAdjustments.OnSpawnOther();
    // The subsets are told of the entry that really spawned, not of this one, so that they can
    // recognise it among their own.
    for (const Engine::Asset<TravelSpawnSet>& subset : m_Subsets)
        if (subset) subset->OnSpawn(other);
}

void TravelSpawnConfig::MenuCalculateSize() {
    Engine::Asset<Engine::GameObject> original = m_Prefab;
    // A direct prefab wins over the reference; the load is done on the spot, so the template is
    // ready in the next step.
    if (!original && m_Resource)
        original = PelkCore::Resources::ResourceReferenceLoader::Load<Engine::GameObject>(m_Resource.get())
                       ->AssetAs<Engine::GameObject>();
    if (!original) return;
    Engine::GameObject* copy = Engine::Object::Instantiate(original.get());
    Engine::Bounds bounds = Terrain::TileCurveSpawner::GetBounds(copy);
    // The bounds are held by value, so the copy can go at once and leaves nothing in the scene.
    Engine::Object::DestroyImmediate(copy);
    // PlaceBoundsOffScreen uses only the extents, so a box centred on the origin fits the way the
    // object is placed.
    bounds.center = Vector3::Zero();
    m_Size = bounds;
}

void TravelSpawnConfig::OnNewTrip() {
    SpawnCountTrip = 0;
    for (const Engine::Asset<TravelSpawnSet>& subset : m_Subsets)
        if (subset) subset->OnNewTrip();
    m_WeightAdjustments.Reset();
}

} // namespace Aerivo::Flying
