/*
 * Answers which colliders lie at a place or along a path, and tests or measures single colliders.
 * The public overlap and cast methods check their input, describe the query as a CastShape and
 * hand it to Overlap or Cast. These two bring the world up to date through SyncBeforeQuery, gather
 * candidates from the broad-phase, filter them with Accepts and test the real shapes. A collider
 * with several fixtures appears once in a result, and results are appended to out in a fixed order
 * that does not depend on the broad-phase.
 */
#include "engine/physics2d/Physics2DWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorldInternal.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

// Physics2DWorld: overlap, ray and shape-cast queries, and questions about single colliders.
namespace Engine {

using namespace Physics2DInternal;

namespace {

// Casts and rays of unlimited length stop here: the library needs finite segments.
constexpr float MaxCastDistance = 1e6f;

// Passes the library's ray hits on to a callable, so that Cast can use a lambda. It holds a
// reference, so the callable must outlive it.
template <class Report> struct RayCallback final : b2RayCastCallback {
    explicit RayCallback(Report& report_) : report(report_) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        report(fixture, point, normal, fraction);
        return 1.0f; // every hit: the nearest per collider is kept
    }
    Report& report;
};

} // namespace

// The shape of a query and its placement. A point has no shape of its own to test: its Box is a
// single spot, and callers check the kind and use TestPoint or a ray instead of Shape().
struct Physics2DWorld::CastShape {
    enum class Kind { Point, Circle, Box } kind = Kind::Point;
    b2CircleShape circle;
    b2PolygonShape box;
    b2Transform transform;

    const b2Shape* Shape() const {
        return kind == Kind::Box ? static_cast<const b2Shape*>(&box) : static_cast<const b2Shape*>(&circle);
    }
    b2AABB Box() const {
        b2AABB aabb;
        if (kind == Kind::Point) {
            aabb.lowerBound = transform.p;
            aabb.upperBound = transform.p;
        } else {
            Shape()->ComputeAABB(&aabb, transform, 0);
        }
        return aabb;
    }
};

// --- queries -----------------------------------------------------------------------------------------

bool Physics2DWorld::Accepts(const ColliderEntry& entry, const Filter& filter, bool sensor) const {
    if (!entry.inWorld) return false;
    if (sensor && !m_Settings.queriesHitTriggers) return false;
    // One bit a layer: with mask 5 (binary 101), layer 2 gives 5 >> 2 = 1 and passes, while layer
    // 1 gives 2, whose lowest bit is 0, and is refused. The layer must be below 32.
    if (!((static_cast<uint32_t>(filter.layerMask) >> entry.layer) & 1u)) return false;
    const Collider2D* collider = entry.collider.Get();
    if (!collider) return false;
    // The physics is flat, so depth is judged by the z of the collider's transform. Both limits
    // are inclusive.
    const float z = collider->GetTransform()->Position().z;
    return z >= filter.minDepth && z <= filter.maxDepth;
}

void Physics2DWorld::Overlap(const CastShape& shape, const Filter& filter, std::vector<Collider2D*>& out) {
    SyncBeforeQuery();
    std::vector<uint32_t> found;
    QueryBroadPhase(*m_World, shape.Box(), [&](b2Fixture* fixture, int32 child) {
        const uint32_t h = HandleOf(fixture);
        // A handle is noted on a hit only, so when one fixture misses, the collider's other
        // fixtures still get their chance; after a hit they are skipped.
        if (h == 0 || std::find(found.begin(), found.end(), h) != found.end()) return true;
        if (!Accepts(m_Colliders[h - 1], filter, fixture->IsSensor())) return true;
        const bool hit = shape.kind == CastShape::Kind::Point
                             ? fixture->TestPoint(shape.transform.p)
                             : b2TestOverlap(shape.Shape(), 0, fixture->GetShape(), child, shape.transform,
                                             fixture->GetBody()->GetTransform());
        if (hit) found.push_back(h);
        return true;
    });
    const size_t first = out.size();
    for (uint32_t h : found)
        out.push_back(m_Colliders[h - 1].collider.Get());
    // Sorts just the part added by this call, leaving what the caller already had in out
    // untouched. The broad-phase order depends on its tree, while creation order is repeatable.
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->CreationOrder() < b->CreationOrder(); });
}

void Physics2DWorld::OverlapPoint(const Vector2& point, const Filter& filter, std::vector<Collider2D*>& out) {
    if (!Finite(point)) return;
    CastShape shape;
    shape.transform.Set(ToB2(point), 0.0f);
    Overlap(shape, filter, out);
}

void Physics2DWorld::OverlapCircle(const Vector2& center, float radius, const Filter& filter,
                                   std::vector<Collider2D*>& out) {
    if (!Finite(center) || !std::isfinite(radius)) return;
    CastShape shape;
    shape.kind = CastShape::Kind::Circle;
    shape.circle.m_radius = std::max(0.0f, radius);
    shape.transform.Set(ToB2(center), 0.0f);
    Overlap(shape, filter, out);
}

void Physics2DWorld::OverlapBox(const Vector2& center, const Vector2& size, float angle, const Filter& filter,
                                std::vector<Collider2D*>& out) {
    if (!Finite(center) || !Finite(size) || !std::isfinite(angle)) return;
    CastShape shape;
    shape.kind = CastShape::Kind::Box;
    // SetAsBox takes half sizes, so size (4, 2) becomes 2 and 1. Negative sizes count by their
    // magnitude, and a side of zero is raised to a tiny width because the library cannot handle a
    // polygon without area.
    shape.box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 0.5f * b2_linearSlop),
                       std::max(std::fabs(size.y) * 0.5f, 0.5f * b2_linearSlop));
    // Polygons carry a thin skin that overlap and distance tests add to their extent. Without it
    // the box covers just the size asked for.
    shape.box.m_radius = 0.0f;
    shape.transform.Set(ToB2(center), angle * Mathf::Deg2Rad);
    Overlap(shape, filter, out);
}

// A ray is a cast of the point kind. The origin is not checked here because Cast refuses one that
// is not finite, along with a bad direction or a NaN distance.
void Physics2DWorld::Raycast(const Vector2& origin, const Vector2& direction, float distance, const Filter& filter,
                             std::vector<RaycastHit2D>& out) {
    CastShape shape;
    shape.transform.Set(ToB2(origin), 0.0f);
    Cast(shape, direction, distance, filter, out);
}

void Physics2DWorld::CircleCast(const Vector2& origin, float radius, const Vector2& direction, float distance,
                                const Filter& filter, std::vector<RaycastHit2D>& out) {
    if (!std::isfinite(radius)) return;
    CastShape shape;
    shape.kind = CastShape::Kind::Circle;
    shape.circle.m_radius = std::max(0.0f, radius);
    shape.transform.Set(ToB2(origin), 0.0f);
    Cast(shape, direction, distance, filter, out);
}

void Physics2DWorld::BoxCast(const Vector2& origin, const Vector2& size, float angle, const Vector2& direction,
                             float distance, const Filter& filter, std::vector<RaycastHit2D>& out) {
    if (!Finite(size) || !std::isfinite(angle)) return;
    CastShape shape;
    shape.kind = CastShape::Kind::Box;
    shape.box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 0.5f * b2_linearSlop),
                       std::max(std::fabs(size.y) * 0.5f, 0.5f * b2_linearSlop));
    shape.box.m_radius = 0.0f;
    shape.transform.Set(ToB2(origin), angle * Mathf::Deg2Rad);
    Cast(shape, direction, distance, filter, out);
}

// Moves a shape along a direction and records, for each collider, the nearest hit. It first looks
// for colliders that already hold the start, if the settings ask for it, then sweeps: a point
// through the library's ray cast, other shapes through a shape cast against each candidate.
void Physics2DWorld::Cast(const CastShape& shape, const Vector2& direction, float distance, const Filter& filter,
                          std::vector<RaycastHit2D>& out) {
    const Vector2 origin = FromB2(shape.transform.p);
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) return;
    SyncBeforeQuery();
    const Vector2 dir = direction.Normalized();
    // An infinite distance becomes MaxCastDistance and a negative one 0. A direction without
    // length also gives 0, and then just the test at the start can report hits.
    distance = std::clamp(distance, 0.0f, MaxCastDistance);
    if (dir.SqrMagnitude() == 0.0f) distance = 0.0f;

    struct Found {
        uint32_t handle;
        RaycastHit2D hit;
    };
    std::vector<Found> found;
    // Turns a fraction of the path into a hit: at distance 10, fraction 0.25 gives 2.5. The
    // centroid is where the shape's origin is at that moment, which for a point is the hit itself.
    auto record = [&](uint32_t h, float fraction, const Vector2& point, const Vector2& normal) {
        RaycastHit2D hit;
        hit.collider = m_Colliders[h - 1].collider.Get();
        hit.fraction = fraction;
        hit.distance = fraction * distance;
        hit.point = point;
        hit.normal = normal;
        hit.centroid = shape.kind == CastShape::Kind::Point ? point : origin + dir * hit.distance;
        for (auto& f : found)
            if (f.handle == h) {
                // Strictly nearer, so a hit at the start with distance 0 is not replaced by a
                // later one.
                if (hit.distance < f.hit.distance) f.hit = hit;
                return;
            }
        found.push_back({h, hit});
    };

    // Colliders that hold the start.
    const b2Vec2 translation = ToB2(dir * distance);
    b2AABB box = shape.Box();
    // The sweeps below do not report a shape that the cast starts in, so those hits are made here,
    // with fraction 0 and a normal facing back along the direction.
    if (m_Settings.queriesStartInColliders) {
        QueryBroadPhase(*m_World, box, [&](b2Fixture* fixture, int32 child) {
            const uint32_t h = HandleOf(fixture);
            if (h == 0 || !Accepts(m_Colliders[h - 1], filter, fixture->IsSensor())) return true;
            const bool inside = shape.kind == CastShape::Kind::Point
                                    ? fixture->TestPoint(shape.transform.p)
                                    : b2TestOverlap(shape.Shape(), 0, fixture->GetShape(), child, shape.transform,
                                                    fixture->GetBody()->GetTransform());
            if (inside) record(h, 0.0f, origin, -dir);
            return true;
        });
    }
    if (distance > 0.0f) {
        if (shape.kind == CastShape::Kind::Point) {
            auto report = [&](b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
                const uint32_t h = HandleOf(fixture);
                if (h == 0 || !Accepts(m_Colliders[h - 1], filter, fixture->IsSensor())) return;
                record(h, fraction, FromB2(point), FromB2(normal));
            };
            RayCallback<decltype(report)> callback(report);
            m_World->RayCast(&callback, shape.transform.p, shape.transform.p + translation);
        } else {
            b2Transform end = shape.transform;
            end.p += translation;
            b2AABB endBox;
            shape.Shape()->ComputeAABB(&endBox, end, 0);
            // The shape does not turn on its way, so the box around its start and end boxes
            // contains the whole sweep. For long diagonal casts it also takes in much that is off
            // the path; the cast itself weeds that out.
            box.Combine(endBox);
            b2DistanceProxy castProxy;
            castProxy.Set(shape.Shape(), 0);
            QueryBroadPhase(*m_World, box, [&](b2Fixture* fixture, int32 child) {
                const uint32_t h = HandleOf(fixture);
                if (h == 0 || !Accepts(m_Colliders[h - 1], filter, fixture->IsSensor())) return true;
                const b2Transform& xf = fixture->GetBody()->GetTransform();
                // The library's cast reports nothing for shapes that overlap at the start.
                if (b2TestOverlap(shape.Shape(), 0, fixture->GetShape(), child, shape.transform, xf)) return true;
                b2ShapeCastInput input;
                input.proxyA.Set(fixture->GetShape(), child);
                input.proxyB = castProxy;
                input.transformA = xf;
                input.transformB = shape.transform;
                // Only proxy B, the cast shape, moves; the collider is held still. Lambda is
                // therefore the fraction of the translation covered at first contact, the same
                // measure as a ray's fraction.
                input.translationB = translation;
                b2ShapeCastOutput output;
                if (!b2ShapeCast(&output, &input) || output.lambda > 1.0f) return true;
                Vector2 normal = FromB2(output.normal);
                // Makes the normal face against the motion, as the hits at the start do.
                if (Vector2::Dot(normal, dir) > 0.0f) normal = -normal;
                record(h, output.lambda, FromB2(output.point), normal);
                return true;
            });
        }
    }
    // Nearest first, with creation order settling ties such as several colliders holding the
    // start. The pointers can be followed because Accepts refused entries whose collider is gone.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.hit.distance != b.hit.distance) return a.hit.distance < b.hit.distance;
        return a.hit.collider->CreationOrder() < b.hit.collider->CreationOrder();
    });
    for (const auto& f : found)
        out.push_back(f.hit);
}

// --- single colliders --------------------------------------------------------------------------------

bool Physics2DWorld::ColliderOverlapPoint(const Collider2D* collider, const Vector2& point) {
    ColliderEntry* entry = Entry(collider);
    if (!entry || !entry->inWorld || !Finite(point)) return false;
    const uint32_t handle = collider->m_Handle.value;
    if (entry->body) SyncBody(entry->body);
    SyncCollider(handle);
    // Looked up again after the syncs, so the fixtures tested are the ones in place now.
    const ColliderEntry& current = m_Colliders[handle - 1];
    const b2Body* body = BodyOfEntry(current);
    if (!body || !body->IsEnabled()) return false;
    for (const b2Fixture* fixture : current.fixtures)
        if (fixture->TestPoint(ToB2(point))) return true;
    return false;
}

// Measures the fixtures as they stand, without syncing, so changes not yet carried over to the
// body do not show. A collider without fixtures gets an empty box at its position.
Bounds Physics2DWorld::ColliderBounds(const Collider2D* collider) const {
    const Vector3 position = collider->GetTransform()->Position();
    const ColliderEntry* entry = Entry(collider);
    if (!entry || entry->fixtures.empty()) return Bounds(position, Vector3::Zero());
    const b2Body* body = BodyOfEntry(*entry);
    const b2Transform& xf = body->GetTransform();
    // The limits start inside out, so the first point added sets both. A circle at (3, 1) with
    // radius 0.5 then gives (2.5, 0.5) to (3.5, 1.5).
    b2Vec2 lo(b2_maxFloat, b2_maxFloat), hi(-b2_maxFloat, -b2_maxFloat);
    auto add = [&](const b2Vec2& p, float r) {
        lo = b2Min(lo, p - b2Vec2(r, r));
        hi = b2Max(hi, p + b2Vec2(r, r));
    };
    for (const b2Fixture* fixture : entry->fixtures) {
        const b2Shape* shape = fixture->GetShape();
        if (shape->GetType() == b2Shape::e_circle) {
            add(b2Mul(xf, static_cast<const b2CircleShape*>(shape)->m_p), shape->m_radius);
        } else if (shape->GetType() == b2Shape::e_polygon) {
            const auto* polygon = static_cast<const b2PolygonShape*>(shape);
            // Corners are added with radius 0 to keep the library's polygon skin out of the
            // result, which its own ComputeAABB would include.
            for (int32 i = 0; i < polygon->m_count; ++i)
                add(b2Mul(xf, polygon->m_vertices[i]), 0.0f);
        } else if (shape->GetType() == b2Shape::e_edge) {
            const auto* edge = static_cast<const b2EdgeShape*>(shape);
            add(b2Mul(xf, edge->m_vertex1), 0.0f);
            add(b2Mul(xf, edge->m_vertex2), 0.0f);
        }
    }
    Bounds bounds;
    // The box is flat: both z limits are the transform's z.
    bounds.SetMinMax(Vector3(lo.x, lo.y, position.z), Vector3(hi.x, hi.y, position.z));
    return bounds;
}

} // namespace Engine
