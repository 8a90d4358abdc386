#pragma once

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Vector2.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/physics2d/Physics2DSettings.h"
#include "engine/physics2d/RaycastHit2D.h"

#include <span>
#include <vector>

namespace Engine {

class Collider2D;

// The global 2D-physics settings and the world queries. Every query takes a layer mask (bit n: layer n)
// and a depth range: only colliders whose transform z lies within [minDepth, maxDepth] count. Triggers count
// while queriesHitTriggers is set; with queriesStartInColliders, a ray or cast that starts inside a collider
// reports it at distance 0. Queries see bodies and colliders where their transforms are now (autoSyncTransforms,
// on by default), or, with it off, as the last step (or SyncTransforms) placed them. The
// ...All forms return lists, the ...NonAlloc forms fill the caller's buffer and return how many they wrote
// (nearest first for casts, creation order for overlaps); the single forms return the nearest or first.
class Physics2D {
public:
    static constexpr int DefaultRaycastLayers = LayerMask::DefaultRaycastLayers;
    static constexpr int AllLayers = LayerMask::AllLayers;
    static constexpr int IgnoreRaycastLayer = LayerMask::IgnoreRaycastLayer;
    static constexpr float NoDepth = Mathf::Infinity;

    static Physics2DSettings GetSettings();
    // Invalid iteration counts (below 1) are raised to 1 and logged; a non-finite gravity is refused.
    static void SetSettings(const Physics2DSettings& settings);
    static Vector2 Gravity();
    static void SetGravity(const Vector2& gravity);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static bool QueriesStartInColliders();
    static void SetQueriesStartInColliders(bool start);
    // On by default: every query first syncs the transforms moved since the last step or sync.
    static bool AutoSyncTransforms();
    static void SetAutoSyncTransforms(bool sync);

    // The collision matrix; layers outside 0..31 are refused (logged).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static int GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, int mask);

    // Puts every body where its transform says now.
    static void SyncTransforms();
    // Re-centring: moves every body by delta without waking it or touching its contacts. Move the
    // transforms by the same delta before the next step.
    static void ShiftWorld(const Vector2& delta);

    static Collider2D* OverlapPoint(const Vector2& point, int layerMask = DefaultRaycastLayers,
                                    float minDepth = -NoDepth, float maxDepth = NoDepth);
    static std::vector<Collider2D*> OverlapPointAll(const Vector2& point, int layerMask = DefaultRaycastLayers,
                                                    float minDepth = -NoDepth, float maxDepth = NoDepth);
    static int OverlapPointNonAlloc(const Vector2& point, std::span<Collider2D*> results,
                                    int layerMask = DefaultRaycastLayers, float minDepth = -NoDepth,
                                    float maxDepth = NoDepth);

    static Collider2D* OverlapCircle(const Vector2& point, float radius, int layerMask = DefaultRaycastLayers,
                                     float minDepth = -NoDepth, float maxDepth = NoDepth);
    static std::vector<Collider2D*> OverlapCircleAll(const Vector2& point, float radius,
                                                     int layerMask = DefaultRaycastLayers, float minDepth = -NoDepth,
                                                     float maxDepth = NoDepth);
    static int OverlapCircleNonAlloc(const Vector2& point, float radius, std::span<Collider2D*> results,
                                     int layerMask = DefaultRaycastLayers, float minDepth = -NoDepth,
                                     float maxDepth = NoDepth);

    // Angles in degrees.
    static Collider2D* OverlapBox(const Vector2& point, const Vector2& size, float angle,
                                  int layerMask = DefaultRaycastLayers, float minDepth = -NoDepth,
                                  float maxDepth = NoDepth);
    static std::vector<Collider2D*> OverlapBoxAll(const Vector2& point, const Vector2& size, float angle,
                                                  int layerMask = DefaultRaycastLayers, float minDepth = -NoDepth,
                                                  float maxDepth = NoDepth);
    static int OverlapBoxNonAlloc(const Vector2& point, const Vector2& size, float angle,
                                  std::span<Collider2D*> results, int layerMask = DefaultRaycastLayers,
                                  float minDepth = -NoDepth, float maxDepth = NoDepth);

    // The direction need not be normalised; a zero direction only finds colliders holding the origin.
    static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance = NoDepth,
                                int layerMask = DefaultRaycastLayers, float minDepth = -NoDepth,
                                float maxDepth = NoDepth);
    static std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction,
                                                float distance = NoDepth, int layerMask = DefaultRaycastLayers,
                                                float minDepth = -NoDepth, float maxDepth = NoDepth);
    static int RaycastNonAlloc(const Vector2& origin, const Vector2& direction, std::span<RaycastHit2D> results,
                               float distance = NoDepth, int layerMask = DefaultRaycastLayers,
                               float minDepth = -NoDepth, float maxDepth = NoDepth);

    static RaycastHit2D Linecast(const Vector2& start, const Vector2& end, int layerMask = DefaultRaycastLayers,
                                 float minDepth = -NoDepth, float maxDepth = NoDepth);
    static std::vector<RaycastHit2D> LinecastAll(const Vector2& start, const Vector2& end,
                                                 int layerMask = DefaultRaycastLayers, float minDepth = -NoDepth,
                                                 float maxDepth = NoDepth);
    static int LinecastNonAlloc(const Vector2& start, const Vector2& end, std::span<RaycastHit2D> results,
                                int layerMask = DefaultRaycastLayers, float minDepth = -NoDepth,
                                float maxDepth = NoDepth);

    static RaycastHit2D CircleCast(const Vector2& origin, float radius, const Vector2& direction,
                                   float distance = NoDepth, int layerMask = DefaultRaycastLayers,
                                   float minDepth = -NoDepth, float maxDepth = NoDepth);
    static std::vector<RaycastHit2D> CircleCastAll(const Vector2& origin, float radius, const Vector2& direction,
                                                   float distance = NoDepth, int layerMask = DefaultRaycastLayers,
                                                   float minDepth = -NoDepth, float maxDepth = NoDepth);
    static int CircleCastNonAlloc(const Vector2& origin, float radius, const Vector2& direction,
                                  std::span<RaycastHit2D> results, float distance = NoDepth,
                                  int layerMask = DefaultRaycastLayers, float minDepth = -NoDepth,
                                  float maxDepth = NoDepth);

    static RaycastHit2D BoxCast(const Vector2& origin, const Vector2& size, float angle, const Vector2& direction,
                                float distance = NoDepth, int layerMask = DefaultRaycastLayers,
                                float minDepth = -NoDepth, float maxDepth = NoDepth);
    static std::vector<RaycastHit2D> BoxCastAll(const Vector2& origin, const Vector2& size, float angle,
                                                const Vector2& direction, float distance = NoDepth,
                                                int layerMask = DefaultRaycastLayers, float minDepth = -NoDepth,
                                                float maxDepth = NoDepth);
    static int BoxCastNonAlloc(const Vector2& origin, const Vector2& size, float angle, const Vector2& direction,
                               std::span<RaycastHit2D> results, float distance = NoDepth,
                               int layerMask = DefaultRaycastLayers, float minDepth = -NoDepth,
                               float maxDepth = NoDepth);
};

} // namespace Engine
