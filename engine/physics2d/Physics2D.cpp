/*
 * Offers the 2D physics world through static calls and holds no state itself; the world is looked
 * up in the current runtime. Queries come in three forms: the All form packs mask and depth range
 * into a filter and lets the world fill a list, and the other two run that form and then take its
 * first entry or copy as many as fit. Line casts go one step further back and reuse the ray cast.
 * Layer numbers are checked here before they reach the world or index a matrix.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics2d/Physics2DWorld.h"

#include <algorithm>

namespace Engine {

namespace {

// Looked up afresh on each call, so no reference is kept that could outlive its runtime.
Physics2DWorld& World() {
    return Runtime::Current().GetSubsystem<Physics2DWorld>();
}

Physics2DWorld::Filter MakeFilter(int layerMask, float minDepth, float maxDepth) {
    return {layerMask, minDepth, maxDepth};
}

// No result gives T{}: a null pointer for colliders, a default-made RaycastHit2D for casts. The
// choice rests on the order in which the world filled the list, since nothing is sorted here.
template <class T> T First(const std::vector<T>& all) {
    return all.empty() ? T{} : all.front();
}

// Five results into a span of three copies three and returns 3, so the return value is the number
// written, not the number found. Slots beyond the count keep their old content, and an empty span
// gives 0.
template <class T> int CopyInto(const std::vector<T>& all, std::span<T> results) {
    const size_t count = std::min(all.size(), results.size());
    std::copy_n(all.begin(), count, results.begin());
    return static_cast<int>(count);
}

bool ValidLayer(int layer) {
    if (layer >= 0 && layer < 32) return true;
    Log::ErrorFormat("Layer numbers must be between 0 and 31 (got {0}).", layer);
    return false;
}

} // namespace

Physics2DSettings Physics2D::GetSettings() {
    return World().Settings();
}
void Physics2D::SetSettings(const Physics2DSettings& settings) {
    World().SetSettings(settings);
}
Vector2 Physics2D::Gravity() {
    return World().Settings().gravity;
}
void Physics2D::SetGravity(const Vector2& gravity) {
    World().SetGravity(gravity);
}
bool Physics2D::QueriesHitTriggers() {
    return World().Settings().queriesHitTriggers;
}
void Physics2D::SetQueriesHitTriggers(bool hit) {
    // The world takes settings as a whole record, so one flag is changed in a copy and the other
    // values go back as they were.
    Physics2DSettings s = World().Settings();
    s.queriesHitTriggers = hit;
    World().SetSettings(s);
}
bool Physics2D::QueriesStartInColliders() {
    return World().Settings().queriesStartInColliders;
}
void Physics2D::SetQueriesStartInColliders(bool start) {
    // Starting from a fresh record instead of the current one would overwrite gravity and the
    // layer matrix along with the flag.
    Physics2DSettings s = World().Settings();
    s.queriesStartInColliders = start;
    World().SetSettings(s);
}

bool Physics2D::AutoSyncTransforms() {
    return World().Settings().autoSyncTransforms;
}
void Physics2D::SetAutoSyncTransforms(bool sync) {
    Physics2DSettings s = World().Settings();
    s.autoSyncTransforms = sync;
    World().SetSettings(s);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Evaluation stops at the first bad layer, so a call with two bad numbers logs one error.
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    World().SetLayersCollide(layerA, layerB, !ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    // A bad layer reads as not ignored, the same answer as for a colliding pair.
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return !World().LayersCollide(layerA, layerB);
}
int Physics2D::GetLayerCollisionMask(int layer) {
    // 0 is also what a layer that collides with nothing returns.
    if (!ValidLayer(layer)) return 0;
    // Bit n is set when this layer collides with layer n. A full row of 32 set bits comes out as
    // -1.
    return static_cast<int>(World().Settings().layerCollisionMatrix[static_cast<size_t>(layer)]);
}
void Physics2D::SetLayerCollisionMask(int layer, int mask) {
    if (!ValidLayer(layer)) return;
    // Every pair is written, set or not, so the mask replaces the old one: mask 1 for layer 4
    // leaves it colliding with layer 0 and turns off the other 31 pairs, its own included. The
    // unsigned cast keeps bit 31 an ordinary bit.
    for (int other = 0; other < 32; ++other)
        World().SetLayersCollide(layer, other, (static_cast<uint32_t>(mask) >> other) & 1u);
}

void Physics2D::SyncTransforms() {
    World().SyncTransforms();
}
void Physics2D::ShiftWorld(const Vector2& delta) {
    World().ShiftWorld(delta);
}

// --- overlaps ------------------------------------------------------------------------------------------

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& point, int layerMask, float minDepth,
                                                    float maxDepth) {
    std::vector<Collider2D*> out;
    // The list starts empty, so it holds this query's results alone; the two forms below inherit
    // the same filter.
    World().OverlapPoint(point, MakeFilter(layerMask, minDepth, maxDepth), out);
    return out;
}
Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask, float minDepth, float maxDepth) {
    return First(OverlapPointAll(point, layerMask, minDepth, maxDepth));
}
int Physics2D::OverlapPointNonAlloc(const Vector2& point, std::span<Collider2D*> results, int layerMask, float minDepth,
                                    float maxDepth) {
    // The whole list is built before copying, so a short span limits what is handed back, not the
    // search.
    return CopyInto(OverlapPointAll(point, layerMask, minDepth, maxDepth), results);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const Vector2& point, float radius, int layerMask, float minDepth,
                                                     float maxDepth) {
    std::vector<Collider2D*> out;
    World().OverlapCircle(point, radius, MakeFilter(layerMask, minDepth, maxDepth), out);
    return out;
}
Collider2D* Physics2D::OverlapCircle(const Vector2& point, float radius, int layerMask, float minDepth,
                                     float maxDepth) {
    return First(OverlapCircleAll(point, radius, layerMask, minDepth, maxDepth));
}
int Physics2D::OverlapCircleNonAlloc(const Vector2& point, float radius, std::span<Collider2D*> results, int layerMask,
                                     float minDepth, float maxDepth) {
    return CopyInto(OverlapCircleAll(point, radius, layerMask, minDepth, maxDepth), results);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(const Vector2& point, const Vector2& size, float angle, int layerMask,
                                                  float minDepth, float maxDepth) {
    std::vector<Collider2D*> out;
    // Size and angle reach the world as given, without a check here.
    World().OverlapBox(point, size, angle, MakeFilter(layerMask, minDepth, maxDepth), out);
    return out;
}
Collider2D* Physics2D::OverlapBox(const Vector2& point, const Vector2& size, float angle, int layerMask, float minDepth,
                                  float maxDepth) {
    return First(OverlapBoxAll(point, size, angle, layerMask, minDepth, maxDepth));
}
int Physics2D::OverlapBoxNonAlloc(const Vector2& point, const Vector2& size, float angle,
                                  std::span<Collider2D*> results, int layerMask, float minDepth, float maxDepth) {
    return CopyInto(OverlapBoxAll(point, size, angle, layerMask, minDepth, maxDepth), results);
}

// --- rays and casts ------------------------------------------------------------------------------------

std::vector<RaycastHit2D> Physics2D::RaycastAll(const Vector2& origin, const Vector2& direction, float distance,
                                                int layerMask, float minDepth, float maxDepth) {
    std::vector<RaycastHit2D> out;
    // Direction and distance are passed on as given, with no normalising here.
    World().Raycast(origin, direction, distance, MakeFilter(layerMask, minDepth, maxDepth), out);
    return out;
}
RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, int layerMask,
                                float minDepth, float maxDepth) {
    return First(RaycastAll(origin, direction, distance, layerMask, minDepth, maxDepth));
}
int Physics2D::RaycastNonAlloc(const Vector2& origin, const Vector2& direction, std::span<RaycastHit2D> results,
                               float distance, int layerMask, float minDepth, float maxDepth) {
    return CopyInto(RaycastAll(origin, direction, distance, layerMask, minDepth, maxDepth), results);
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(const Vector2& start, const Vector2& end, int layerMask,
                                                 float minDepth, float maxDepth) {
    // From (0, 0) to (3, 4), d is (3, 4) and the distance limit is 5, the length of the segment.
    // With start equal to end, both the direction and the distance are zero.
    const Vector2 d = end - start;
    return RaycastAll(start, d, d.Magnitude(), layerMask, minDepth, maxDepth);
}
RaycastHit2D Physics2D::Linecast(const Vector2& start, const Vector2& end, int layerMask, float minDepth,
                                 float maxDepth) {
    return First(LinecastAll(start, end, layerMask, minDepth, maxDepth));
}
int Physics2D::LinecastNonAlloc(const Vector2& start, const Vector2& end, std::span<RaycastHit2D> results,
                                int layerMask, float minDepth, float maxDepth) {
    // Goes through LinecastAll, so the distance limit is worked out in one place.
    return CopyInto(LinecastAll(start, end, layerMask, minDepth, maxDepth), results);
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(const Vector2& origin, float radius, const Vector2& direction,
                                                   float distance, int layerMask, float minDepth, float maxDepth) {
    std::vector<RaycastHit2D> out;
    World().CircleCast(origin, radius, direction, distance, MakeFilter(layerMask, minDepth, maxDepth), out);
    return out;
}
RaycastHit2D Physics2D::CircleCast(const Vector2& origin, float radius, const Vector2& direction, float distance,
                                   int layerMask, float minDepth, float maxDepth) {
    // With nothing hit this returns a default RaycastHit2D rather than an error, so callers have
    // to test the hit itself.
    return First(CircleCastAll(origin, radius, direction, distance, layerMask, minDepth, maxDepth));
}
int Physics2D::CircleCastNonAlloc(const Vector2& origin, float radius, const Vector2& direction,
                                  std::span<RaycastHit2D> results, float distance, int layerMask, float minDepth,
                                  float maxDepth) {
    return CopyInto(CircleCastAll(origin, radius, direction, distance, layerMask, minDepth, maxDepth), results);
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(const Vector2& origin, const Vector2& size, float angle,
                                                const Vector2& direction, float distance, int layerMask, float minDepth,
                                                float maxDepth) {
    std::vector<RaycastHit2D> out;
    World().BoxCast(origin, size, angle, direction, distance, MakeFilter(layerMask, minDepth, maxDepth), out);
    return out;
}
RaycastHit2D Physics2D::BoxCast(const Vector2& origin, const Vector2& size, float angle, const Vector2& direction,
                                float distance, int layerMask, float minDepth, float maxDepth) {
    return First(BoxCastAll(origin, size, angle, direction, distance, layerMask, minDepth, maxDepth));
}
int Physics2D::BoxCastNonAlloc(const Vector2& origin, const Vector2& size, float angle, const Vector2& direction,
                               std::span<RaycastHit2D> results, float distance, int layerMask, float minDepth,
                               float maxDepth) {
    // The count is at most results.size(), so callers can index results up to it.
    return CopyInto(BoxCastAll(origin, size, angle, direction, distance, layerMask, minDepth, maxDepth), results);
}

} // namespace Engine
