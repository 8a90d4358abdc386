#include "engine/physics2d/Physics2DWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Casts and rays of unlimited length stop here: the library needs finite segments.
constexpr float MaxCastDistance = 1e6f;
// Teleports smaller than this do not wake a sleeping body.
constexpr float WakeDistance = 1e-4f;
// Child colliders whose placement relative to their body changed less than this keep their shapes.
constexpr float RelativeTolerance = 1e-5f;

b2Vec2 ToB2(const Vector2& v) {
    return {v.x, v.y};
}
Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
uint32_t HandleOf(const b2Fixture* fixture) {
    return static_cast<uint32_t>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}
uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (static_cast<uint64_t>(a) << 32) | b : (static_cast<uint64_t>(b) << 32) | a;
}
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
// The rotation about z, in radians, of a (possibly tilted) rotation.
float AngleOf(const Quaternion& q) {
    const Vector3 right = q * Vector3::Right();
    return std::atan2(right.y, right.x);
}
Vector2 Scale2D(const Transform* transform) {
    const Vector3 s = transform->LossyScale();
    return {s.x, s.y};
}
float Cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of the points, welded the way the library welds them; false when it is degenerate (the
// library asserts on those) or has more than the library's maximum of vertices.
bool MakeConvex(std::vector<b2Vec2>& points) {
    std::vector<b2Vec2> welded;
    const float weld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
    for (const b2Vec2& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        bool unique = true;
        for (const b2Vec2& q : welded)
            if (b2DistanceSquared(p, q) < weld) unique = false;
        if (unique) welded.push_back(p);
    }
    if (welded.size() < 3) return false;
    std::sort(welded.begin(), welded.end(),
              [](const b2Vec2& a, const b2Vec2& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    std::vector<b2Vec2> hull(welded.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < welded.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], welded[i]) <= 0.0f)
            --k;
        hull[k++] = welded[i];
    }
    for (size_t i = welded.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], welded[i - 1]) <= 0.0f)
            --k;
        hull[k++] = welded[i - 1];
    }
    hull.resize(k - 1);
    if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices) return false;
    float area = 0.0f;
    for (size_t i = 0; i < hull.size(); ++i)
        area += b2Cross(hull[i], hull[(i + 1) % hull.size()]);
    if (area * 0.5f < 1e-5f) return false;
    points = std::move(hull);
    return true;
}

template <class Report> struct RayCallback final : b2RayCastCallback {
    explicit RayCallback(Report& report_) : report(report_) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        report(fixture, point, normal, fraction);
        return 1.0f; // every hit: the nearest per collider is kept
    }
    Report& report;
};

template <class Visit> struct BroadPhaseQuery {
    const b2BroadPhase& broadPhase;
    Visit& visit;
    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
        return visit(proxy->fixture, proxy->childIndex);
    }
};

// Calls visit(fixture, childIndex) for every proxy whose box overlaps `box`, until it returns false.
template <class Visit> void QueryBroadPhase(const b2World& world, const b2AABB& box, Visit&& visit) {
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    BroadPhaseQuery<std::remove_reference_t<Visit>> query{broadPhase, visit};
    broadPhase.Query(&query, box);
}

} // namespace

// --- library callbacks: filtering and the velocity when a contact begins -------------------------------

class Physics2DWorld::Filter2D final : public b2ContactFilter {
public:
    explicit Filter2D(Physics2DWorld& world) : m_World(world) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Trigger pairs are found by this layer's own pass.
        if (a->IsSensor() || b->IsSensor()) return false;
        const uint32_t ha = HandleOf(a), hb = HandleOf(b);
        if (ha == hb || ha == 0 || hb == 0) return false;
        return m_World.LayersCollide(m_World.m_Colliders[ha - 1].layer, m_World.m_Colliders[hb - 1].layer);
    }

private:
    Physics2DWorld& m_World;
};

class Physics2DWorld::Listener2D final : public b2ContactListener {
public:
    explicit Listener2D(Physics2DWorld& world) : m_World(world) {}
    void BeginContact(b2Contact* contact) override {
        const uint32_t ha = HandleOf(contact->GetFixtureA()), hb = HandleOf(contact->GetFixtureB());
        const b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
        const b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
        const b2Vec2 relative = ha < hb ? vb - va : va - vb; // the higher handle's minus the lower's
        m_World.m_BeginVelocities.emplace_back(PairKey(ha, hb), FromB2(relative));
    }

private:
    Physics2DWorld& m_World;
};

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

// --- life --------------------------------------------------------------------------------------------

Physics2DWorld::Physics2DWorld()
    : m_World(std::make_unique<b2World>(ToB2(m_Settings.gravity))), m_Filter(std::make_unique<Filter2D>(*this)),
      m_Listener(std::make_unique<Listener2D>(*this)) {
    m_World->SetContactFilter(m_Filter.get());
    m_World->SetContactListener(m_Listener.get());
}

Physics2DWorld::~Physics2DWorld() {
    // The library frees its bodies with the world; the components keep only handles.
    for (auto& entry : m_Colliders) {
        if (Collider2D* collider = entry.collider.Get()) collider->m_Handle.value = 0;
    }
    for (auto& entry : m_Bodies) {
        if (Rigidbody2D* rigidbody = entry.rigidbody.Get()) rigidbody->m_Handle.value = 0;
    }
    m_World.reset();
}

void Physics2DWorld::OnFixedStep() {
    Step(Time::FixedDeltaTime());
}

void Physics2DWorld::Step(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
    m_StepSeconds = seconds;
    m_Stepping = true;
    SyncTransforms();
    m_Stepping = false;
    m_BeginVelocities.clear();
    m_World->Step(seconds, m_Settings.velocityIterations, m_Settings.positionIterations);
    WriteBack();
    FindTriggerPairs();
    Diff(m_TriggerPairs, true);
    FindCollisionPairs();
    Diff(m_CollisionPairs, false);
    Deliver(m_Events);
}

// --- settings ----------------------------------------------------------------------------------------

void Physics2DWorld::SetSettings(const Physics2DSettings& settings) {
    Physics2DSettings s = settings;
    if (s.velocityIterations < 1 || s.positionIterations < 1) {
        Log::Error("Physics2D iteration counts must be at least 1; 1 is used.");
        s.velocityIterations = std::max(1, s.velocityIterations);
        s.positionIterations = std::max(1, s.positionIterations);
    }
    if (!Finite(s.gravity)) {
        Log::Error("Physics2D gravity must be finite; the current gravity is kept.");
        s.gravity = m_Settings.gravity;
    }
    // The matrix is symmetric: the half with column >= row decides.
    for (int r = 0; r < 32; ++r)
        for (int c = r; c < 32; ++c) {
            const bool bit = (s.layerCollisionMatrix[static_cast<size_t>(r)] >> c) & 1u;
            auto& mirror = s.layerCollisionMatrix[static_cast<size_t>(c)];
            mirror = bit ? (mirror | (1u << r)) : (mirror & ~(1u << r));
        }
    const bool thresholdChanged = s.velocityThreshold != m_Settings.velocityThreshold;
    const bool matrixChanged = s.layerCollisionMatrix != m_Settings.layerCollisionMatrix;
    m_Settings = s;
    m_World->SetGravity(ToB2(s.gravity));
    if (thresholdChanged) ApplyRestitutionThreshold();
    if (matrixChanged) RefilterAll();
}

void Physics2DWorld::SetGravity(const Vector2& gravity) {
    if (!Finite(gravity)) {
        Log::Error("Physics2D gravity must be finite.");
        return;
    }
    m_Settings.gravity = gravity;
    m_World->SetGravity(ToB2(gravity));
}

void Physics2DWorld::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::ErrorFormat("Layer numbers must be between 0 and 31 (got {0} and {1}).", a, b);
        return;
    }
    auto set = [collide](uint32_t& row, int bit) { row = collide ? (row | (1u << bit)) : (row & ~(1u << bit)); };
    set(m_Settings.layerCollisionMatrix[static_cast<size_t>(a)], b);
    set(m_Settings.layerCollisionMatrix[static_cast<size_t>(b)], a);
    RefilterAll();
}

bool Physics2DWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (m_Settings.layerCollisionMatrix[static_cast<size_t>(a)] >> b) & 1u;
}

void Physics2DWorld::ApplyRestitutionThreshold() {
    const float threshold = std::max(0.0f, m_Settings.velocityThreshold);
    for (auto& entry : m_Colliders)
        for (b2Fixture* fixture : entry.fixtures)
            fixture->SetRestitutionThreshold(threshold);
}

void Physics2DWorld::RefilterAll() {
    for (auto& entry : m_Colliders)
        for (b2Fixture* fixture : entry.fixtures)
            fixture->Refilter();
}

// --- tables ------------------------------------------------------------------------------------------

uint32_t Physics2DWorld::AllocateCollider() {
    if (!m_FreeColliders.empty()) {
        const uint32_t handle = m_FreeColliders.back();
        m_FreeColliders.pop_back();
        return handle;
    }
    m_Colliders.emplace_back();
    return static_cast<uint32_t>(m_Colliders.size());
}

uint32_t Physics2DWorld::AllocateBody() {
    if (!m_FreeBodies.empty()) {
        const uint32_t handle = m_FreeBodies.back();
        m_FreeBodies.pop_back();
        return handle;
    }
    m_Bodies.emplace_back();
    return static_cast<uint32_t>(m_Bodies.size());
}

Physics2DWorld::ColliderEntry* Physics2DWorld::Entry(const Collider2D* collider) {
    const uint32_t h = collider ? collider->m_Handle.value : 0;
    if (h == 0 || h > m_Colliders.size() || m_Colliders[h - 1].collider.Get() != collider) return nullptr;
    return &m_Colliders[h - 1];
}
const Physics2DWorld::ColliderEntry* Physics2DWorld::Entry(const Collider2D* collider) const {
    return const_cast<Physics2DWorld*>(this)->Entry(collider);
}
Physics2DWorld::BodyEntry* Physics2DWorld::Entry(const Rigidbody2D* rigidbody) {
    const uint32_t h = rigidbody ? rigidbody->m_Handle.value : 0;
    if (h == 0 || h > m_Bodies.size() || m_Bodies[h - 1].rigidbody.Get() != rigidbody) return nullptr;
    return &m_Bodies[h - 1];
}
const Physics2DWorld::BodyEntry* Physics2DWorld::Entry(const Rigidbody2D* rigidbody) const {
    return const_cast<Physics2DWorld*>(this)->Entry(rigidbody);
}

b2Body* Physics2DWorld::BodyOfEntry(const ColliderEntry& entry) const {
    return entry.body ? m_Bodies[entry.body - 1].body : entry.ownBody;
}

bool Physics2DWorld::IsMoving(const ColliderEntry& entry) const {
    if (!entry.body) return false;
    const b2Body* body = m_Bodies[entry.body - 1].body;
    return body && body->GetType() != b2_staticBody;
}

b2Body* Physics2DWorld::BodyOf(const Rigidbody2D* rigidbody) const {
    const BodyEntry* entry = Entry(rigidbody);
    return entry ? entry->body : nullptr;
}

Rigidbody2D* Physics2DWorld::AttachedRigidbody(const Collider2D* collider) const {
    const ColliderEntry* entry = Entry(collider);
    if (!entry || !entry->body) return nullptr;
    return m_Bodies[entry->body - 1].rigidbody.Get();
}

int Physics2DWorld::ShapeCount(const Collider2D* collider) const {
    const ColliderEntry* entry = Entry(collider);
    return entry ? static_cast<int>(entry->fixtures.size()) : 0;
}

int Physics2DWorld::ColliderCount(const Rigidbody2D* rigidbody) const {
    const BodyEntry* entry = Entry(rigidbody);
    return entry ? static_cast<int>(entry->colliders.size()) : 0;
}

int Physics2DWorld::BodyCount() const {
    return m_World->GetBodyCount();
}

// --- colliders ---------------------------------------------------------------------------------------

void Physics2DWorld::EnableCollider(Collider2D* collider) {
    ColliderEntry* entry = Entry(collider);
    if (!entry) {
        const uint32_t handle = AllocateCollider();
        collider->m_Handle.value = handle;
        entry = &m_Colliders[handle - 1];
        *entry = ColliderEntry{};
        entry->collider = collider;
        entry->used = true;
    }
    if (entry->inWorld) return;
    Attach(collider->m_Handle.value);
}

void Physics2DWorld::DisableCollider(Collider2D* collider) {
    // Its contacts end at the next step unless it is enabled again before then.
    if (Entry(collider)) Detach(collider->m_Handle.value);
}

void Physics2DWorld::DestroyCollider(Collider2D* collider) {
    if (!Entry(collider)) return;
    const uint32_t handle = collider->m_Handle.value;
    ExitPairsOf(handle);
    if (Entry(collider)) ForgetCollider(handle);
}

void Physics2DWorld::ForgetCollider(uint32_t handle) {
    if (handle == 0 || handle > m_Colliders.size() || !m_Colliders[handle - 1].used) return;
    Detach(handle);
    auto involves = [handle](const Pair& p) { return p.a == handle || p.b == handle; };
    std::erase_if(m_TriggerPairs, involves);
    std::erase_if(m_CollisionPairs, involves);
    ColliderEntry& entry = m_Colliders[handle - 1];
    if (Collider2D* collider = entry.collider.Get()) collider->m_Handle.value = 0;
    entry = ColliderEntry{};
    m_FreeColliders.push_back(handle);
}

void Physics2DWorld::RebuildCollider(Collider2D* collider) {
    ColliderEntry* entry = Entry(collider);
    if (!entry || !entry->inWorld) return;
    BuildFixtures(collider->m_Handle.value);
}

uint32_t Physics2DWorld::FindBodyFor(const Collider2D* collider) const {
    for (const Transform* t = collider->GetTransform(); t; t = t->Parent()) {
        const GameObject* object = t->GetGameObject();
        for (const auto& component : object->Components()) {
            auto* rigidbody = dynamic_cast<const Rigidbody2D*>(component.get());
            if (!rigidbody) continue;
            const BodyEntry* entry = Entry(rigidbody);
            if (entry && entry->body) return rigidbody->m_Handle.value;
        }
    }
    return 0;
}

void Physics2DWorld::Attach(uint32_t handle) {
    ColliderEntry& entry = m_Colliders[handle - 1];
    Collider2D* collider = entry.collider.Get();
    if (!collider) return;
    const Transform* parent = collider->GetTransform()->Parent();
    entry.parent = parent ? parent->CreationOrder() : 0;
    entry.body = FindBodyFor(collider);
    if (entry.body) m_Bodies[entry.body - 1].colliders.push_back(handle);
    entry.inWorld = true;
    BuildFixtures(handle);
}

void Physics2DWorld::Detach(uint32_t handle) {
    ColliderEntry& entry = m_Colliders[handle - 1];
    DestroyFixtures(entry);
    if (entry.ownBody) {
        m_World->DestroyBody(entry.ownBody);
        entry.ownBody = nullptr;
    }
    if (entry.body) {
        BodyEntry& body = m_Bodies[entry.body - 1];
        std::erase(body.colliders, handle);
        entry.body = 0;
        ApplyMass(body);
    }
    entry.inWorld = false;
}

void Physics2DWorld::DestroyFixtures(ColliderEntry& entry) {
    b2Body* body = BodyOfEntry(entry);
    for (b2Fixture* fixture : entry.fixtures)
        body->DestroyFixture(fixture);
    entry.fixtures.clear();
}

void Physics2DWorld::RelativePose(const ColliderEntry& entry, const Collider2D* collider, float& x, float& y,
                                  float& angle) const {
    x = y = angle = 0.0f;
    if (!entry.body) return;
    const Rigidbody2D* rigidbody = m_Bodies[entry.body - 1].rigidbody.Get();
    if (!rigidbody || rigidbody->GetGameObject() == collider->GetGameObject()) return;
    const Transform* bodyTransform = rigidbody->GetTransform();
    const Transform* own = collider->GetTransform();
    const Vector3 p = own->Position() - bodyTransform->Position();
    const float bodyAngle = AngleOf(bodyTransform->Rotation());
    const float c = std::cos(-bodyAngle), s = std::sin(-bodyAngle);
    x = c * p.x - s * p.y;
    y = s * p.x + c * p.y;
    angle = AngleOf(own->Rotation()) - bodyAngle;
}

void Physics2DWorld::BuildFixtures(uint32_t handle) {
    ColliderEntry& entry = m_Colliders[handle - 1];
    DestroyFixtures(entry);
    Collider2D* collider = entry.collider.Get();
    if (!collider) return;
    const Transform* transform = collider->GetTransform();
    const Vector3 position = transform->Position();
    const Quaternion rotation = transform->Rotation();
    entry.scale = Scale2D(transform);
    entry.layer = collider->GetGameObject()->Layer();
    entry.trigger = collider->m_IsTrigger;
    entry.position = position;
    entry.rotation = rotation;
    entry.angle = 0.0f;

    b2Body* body = nullptr;
    float rx = 0.0f, ry = 0.0f, ra = 0.0f;
    if (entry.body) {
        body = m_Bodies[entry.body - 1].body;
        RelativePose(entry, collider, rx, ry, ra);
        entry.position = Vector3(rx, ry, 0.0f);
        entry.angle = ra;
    } else {
        if (!Finite(position)) {
            Log::Error("A 2D collider's transform is not finite; it takes no part until it is.", collider);
            return;
        }
        if (!entry.ownBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(position.x, position.y);
            def.angle = AngleOf(rotation);
            def.userData.pointer = handle;
            entry.ownBody = m_World->CreateBody(&def);
        } else {
            entry.ownBody->SetTransform(b2Vec2(position.x, position.y), AngleOf(rotation));
        }
        body = entry.ownBody;
    }

    const float c = std::cos(ra), s = std::sin(ra);
    const Vector2 scale = entry.scale;
    auto place = [&](const Vector2& v) {
        const float px = v.x * scale.x, py = v.y * scale.y;
        return b2Vec2(c * px - s * py + rx, s * px + c * py + ry);
    };
    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = collider->m_Friction;
    def.restitution = collider->m_Bounciness;
    def.restitutionThreshold = std::max(0.0f, m_Settings.velocityThreshold);
    def.isSensor = collider->m_IsTrigger;
    def.userData.pointer = handle;

    m_ShapeScratch.clear();
    collider->GetShapes(m_ShapeScratch);
    std::vector<ColliderShape2D> shapes = std::move(m_ShapeScratch);
    for (const ColliderShape2D& shape : shapes) {
        if (shape.kind == ColliderShape2D::Kind::Circle && !shape.points.empty()) {
            b2CircleShape circle;
            circle.m_p = place(shape.points[0]);
            circle.m_radius = shape.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
            if (!std::isfinite(circle.m_radius) || !std::isfinite(circle.m_p.x) || !std::isfinite(circle.m_p.y))
                continue;
            def.shape = &circle;
            entry.fixtures.push_back(body->CreateFixture(&def));
        } else if (shape.kind == ColliderShape2D::Kind::Polygon) {
            std::vector<b2Vec2> points;
            for (const Vector2& p : shape.points)
                points.push_back(place(p));
            if (!MakeConvex(points)) continue;
            b2PolygonShape polygon;
            polygon.Set(points.data(), static_cast<int32>(points.size()));
            def.shape = &polygon;
            entry.fixtures.push_back(body->CreateFixture(&def));
        } else if (shape.kind == ColliderShape2D::Kind::Edge && shape.points.size() == 2) {
            const b2Vec2 a = place(shape.points[0]), b = place(shape.points[1]);
            if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
            if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) continue;
            b2EdgeShape edge;
            edge.SetTwoSided(a, b);
            def.shape = &edge;
            entry.fixtures.push_back(body->CreateFixture(&def));
        }
    }
    m_ShapeScratch = std::move(shapes);
    if (entry.body) ApplyMass(m_Bodies[entry.body - 1]);
}

// --- bodies ------------------------------------------------------------------------------------------

void Physics2DWorld::EnableBody(Rigidbody2D* rigidbody) {
    BodyEntry* entry = Entry(rigidbody);
    if (!entry) {
        const uint32_t handle = AllocateBody();
        rigidbody->m_Handle.value = handle;
        entry = &m_Bodies[handle - 1];
        *entry = BodyEntry{};
        entry->rigidbody = rigidbody;
        entry->used = true;
    }
    if (entry->body) return;
    const Transform* transform = rigidbody->GetTransform();
    Vector3 position = transform->Position();
    const Quaternion rotation = transform->Rotation();
    if (!Finite(position)) {
        Log::Error("A Rigidbody2D's transform is not finite; the body starts at the origin.", rigidbody);
        position = Vector3::Zero();
    }
    b2BodyDef def;
    def.type = rigidbody->m_BodyType == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : rigidbody->m_BodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                     : b2_staticBody;
    def.position.Set(position.x, position.y);
    def.angle = AngleOf(rotation);
    def.linearVelocity = ToB2(rigidbody->m_Velocity);
    def.angularVelocity = rigidbody->m_AngularVelocity * Mathf::Deg2Rad;
    def.gravityScale = rigidbody->m_GravityScale;
    def.linearDamping = rigidbody->m_Drag;
    def.angularDamping = rigidbody->m_AngularDrag;
    def.fixedRotation = HasConstraint(rigidbody->m_Constraints, RigidbodyConstraints2D::FreezeRotation);
    def.allowSleep = rigidbody->m_SleepingAllowed;
    def.enabled = rigidbody->m_Simulated;
    def.userData.pointer = rigidbody->m_Handle.value;
    entry->body = m_World->CreateBody(&def);
    entry->transformPosition = transform->Position();
    entry->transformRotation = rotation;
    entry->x = def.position.x;
    entry->y = def.position.y;
    entry->angle = def.angle;
    ApplyMass(*entry);
    ReattachUnder(rigidbody->GetGameObject());
}

void Physics2DWorld::ReattachUnder(GameObject* object) {
    for (Collider2D* collider : object->GetComponentsInChildren<Collider2D>()) {
        ColliderEntry* entry = Entry(collider);
        if (!entry || !entry->inWorld) continue;
        if (FindBodyFor(collider) == entry->body) continue;
        const uint32_t handle = collider->m_Handle.value;
        Detach(handle);
        Attach(handle);
    }
}

void Physics2DWorld::DisableBody(Rigidbody2D* rigidbody) {
    BodyEntry* entry = Entry(rigidbody);
    if (!entry || !entry->body) return;
    const uint32_t handle = rigidbody->m_Handle.value;
    rigidbody->m_Velocity = FromB2(entry->body->GetLinearVelocity());
    rigidbody->m_AngularVelocity = entry->body->GetAngularVelocity() * Mathf::Rad2Deg;
    const std::vector<uint32_t> colliders = entry->colliders;
    for (uint32_t collider : colliders)
        Detach(collider);
    BodyEntry& body = m_Bodies[handle - 1];
    m_World->DestroyBody(body.body);
    body.body = nullptr;
    body.colliders.clear();
    // Its colliders go to another body above them, or become static.
    for (uint32_t collider : colliders)
        if (m_Colliders[collider - 1].collider) Attach(collider);
}

void Physics2DWorld::ForgetBody(uint32_t handle) {
    if (handle == 0 || handle > m_Bodies.size() || !m_Bodies[handle - 1].used) return;
    if (m_Bodies[handle - 1].body) {
        // Only when the component is freed without being disabled first: nothing of the hierarchy can be
        // trusted any more, so its colliders just leave the world.
        const std::vector<uint32_t> colliders = m_Bodies[handle - 1].colliders;
        for (uint32_t collider : colliders)
            Detach(collider);
        m_World->DestroyBody(m_Bodies[handle - 1].body);
    }
    if (Rigidbody2D* rigidbody = m_Bodies[handle - 1].rigidbody.Get()) rigidbody->m_Handle.value = 0;
    m_Bodies[handle - 1] = BodyEntry{};
    m_FreeBodies.push_back(handle);
}

void Physics2DWorld::ApplyMass(BodyEntry& entry) {
    Rigidbody2D* rigidbody = entry.rigidbody.Get();
    if (!entry.body || !rigidbody || entry.body->GetType() != b2_dynamicBody) return;
    entry.body->ResetMassData();
    b2MassData data;
    entry.body->GetMassData(&data);
    const float mass = rigidbody->m_Mass;
    data.I = data.mass > 0.0f ? data.I * (mass / data.mass) : 0.0f;
    data.mass = mass;
    entry.body->SetMassData(&data);
}

void Physics2DWorld::ApplyBodySettings(Rigidbody2D* rigidbody) {
    BodyEntry* entry = Entry(rigidbody);
    if (!entry || !entry->body) return;
    b2Body* body = entry->body;
    const b2BodyType type = rigidbody->m_BodyType == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                            : rigidbody->m_BodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                                  : b2_staticBody;
    if (body->GetType() != type) body->SetType(type);
    body->SetGravityScale(rigidbody->m_GravityScale);
    body->SetLinearDamping(rigidbody->m_Drag);
    body->SetAngularDamping(rigidbody->m_AngularDrag);
    body->SetFixedRotation(HasConstraint(rigidbody->m_Constraints, RigidbodyConstraints2D::FreezeRotation));
    body->SetSleepingAllowed(rigidbody->m_SleepingAllowed);
    if (body->IsEnabled() != rigidbody->m_Simulated) body->SetEnabled(rigidbody->m_Simulated);
    ApplyMass(*entry);
}

void Physics2DWorld::TeleportBody(Rigidbody2D* rigidbody, const Vector2& position, float degrees) {
    Transform* transform = rigidbody->GetTransform();
    if (!Finite(position) || !std::isfinite(degrees)) {
        Log::Error("A Rigidbody2D's placement must be finite.", rigidbody);
        return;
    }
    Vector3 p = transform->Position();
    p.x = position.x;
    p.y = position.y;
    transform->SetPosition(p);
    const float delta = degrees - AngleOf(transform->Rotation()) * Mathf::Rad2Deg;
    if (delta != 0.0f) transform->SetRotation(Quaternion::AngleAxis(delta, Vector3::Forward()) * transform->Rotation());
    if (BodyEntry* entry = Entry(rigidbody); entry && entry->body) SyncBody(rigidbody->m_Handle.value);
}

// --- sync and write-back -----------------------------------------------------------------------------

void Physics2DWorld::SyncTransforms() {
    for (uint32_t h = 1; h <= m_Bodies.size(); ++h)
        if (m_Bodies[h - 1].body) SyncBody(h);
    for (uint32_t h = 1; h <= m_Colliders.size(); ++h)
        if (m_Colliders[h - 1].inWorld) SyncCollider(h);
}

void Physics2DWorld::SyncBody(uint32_t handle) {
    BodyEntry& entry = m_Bodies[handle - 1];
    Rigidbody2D* rigidbody = entry.rigidbody.Get();
    if (!rigidbody || !entry.body) return;
    b2Body* body = entry.body;
    const Transform* transform = rigidbody->GetTransform();
    const Vector3 position = transform->Position();
    const Quaternion rotation = transform->Rotation();
    if (!Same(position, entry.transformPosition) || !Same(rotation, entry.transformRotation)) {
        if (Finite(position)) {
            const float angle = AngleOf(rotation);
            const bool moved = std::fabs(position.x - entry.x) > WakeDistance ||
                               std::fabs(position.y - entry.y) > WakeDistance ||
                               std::fabs(angle - entry.angle) > WakeDistance;
            body->SetTransform(b2Vec2(position.x, position.y), angle);
            if (moved) {
                if (body->GetType() != b2_staticBody)
                    body->SetAwake(true);
                else
                    WakeAround(body);
            }
            entry.x = position.x;
            entry.y = position.y;
            entry.angle = angle;
        }
        entry.transformPosition = position;
        entry.transformRotation = rotation;
    }
    // Moves asked for by MovePosition / MoveRotation become the velocity of this one step.
    entry.moving = false;
    if ((rigidbody->m_HasMovePosition || rigidbody->m_HasMoveRotation) && body->GetType() != b2_staticBody &&
        m_Stepping) {
        entry.moving = true;
        entry.savedVelocity = FromB2(body->GetLinearVelocity());
        entry.savedAngularVelocity = body->GetAngularVelocity();
        const b2Vec2 target = rigidbody->m_HasMovePosition ? ToB2(rigidbody->m_MovePosition) : body->GetPosition();
        const float targetAngle =
            rigidbody->m_HasMoveRotation ? rigidbody->m_MoveRotation * Mathf::Deg2Rad : body->GetAngle();
        body->SetLinearVelocity((1.0f / m_StepSeconds) * (target - body->GetPosition()));
        body->SetAngularVelocity((targetAngle - body->GetAngle()) / m_StepSeconds);
        body->SetAwake(true);
    }
    const RigidbodyConstraints2D constraints = rigidbody->m_Constraints;
    if (m_Stepping && (HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionX) ||
                       HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionY))) {
        b2Vec2 v = body->GetLinearVelocity();
        if (HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionX)) v.x = 0.0f;
        if (HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionY)) v.y = 0.0f;
        body->SetLinearVelocity(v);
        entry.frozenX = body->GetPosition().x;
        entry.frozenY = body->GetPosition().y;
    }
}

void Physics2DWorld::WakeAround(b2Body* body) {
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            b2AABB box;
            fixture->GetShape()->ComputeAABB(&box, body->GetTransform(), child);
            QueryBroadPhase(*m_World, box, [](b2Fixture* other, int32) {
                if (other->GetBody()->GetType() == b2_dynamicBody) other->GetBody()->SetAwake(true);
                return true;
            });
        }
    }
}

void Physics2DWorld::SyncCollider(uint32_t handle) {
    ColliderEntry& entry = m_Colliders[handle - 1];
    Collider2D* collider = entry.collider.Get();
    if (!collider) return;
    const Transform* transform = collider->GetTransform();
    const GameObject* object = collider->GetGameObject();
    const Transform* parent = transform->Parent();
    if ((parent ? parent->CreationOrder() : 0) != entry.parent) {
        // Reparented: it may belong to another body now.
        Detach(handle);
        Attach(handle);
        return;
    }
    if (object->Layer() != entry.layer) {
        entry.layer = object->Layer();
        for (b2Fixture* fixture : entry.fixtures)
            fixture->Refilter();
    }
    const Vector2 scale = Scale2D(transform);
    if (scale.x != entry.scale.x || scale.y != entry.scale.y) {
        BuildFixtures(handle);
        return;
    }
    if (entry.body) {
        float x, y, angle;
        RelativePose(entry, collider, x, y, angle);
        if (std::fabs(x - entry.position.x) > RelativeTolerance ||
            std::fabs(y - entry.position.y) > RelativeTolerance || std::fabs(angle - entry.angle) > RelativeTolerance)
            BuildFixtures(handle);
        return;
    }
    const Vector3 position = transform->Position();
    const Quaternion rotation = transform->Rotation();
    if (Same(position, entry.position) && Same(rotation, entry.rotation)) return;
    if (!entry.ownBody) {
        BuildFixtures(handle); // it had no body while its transform was not finite
        return;
    }
    entry.position = position;
    entry.rotation = rotation;
    if (!Finite(position)) return;
    entry.ownBody->SetTransform(b2Vec2(position.x, position.y), AngleOf(rotation));
    WakeAround(entry.ownBody);
}

void Physics2DWorld::WriteBack() {
    for (auto& entry : m_Bodies) {
        b2Body* body = entry.body;
        if (!body || body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
        Rigidbody2D* rigidbody = entry.rigidbody.Get();
        if (!rigidbody) continue;
        const RigidbodyConstraints2D constraints = rigidbody->m_Constraints;
        if (entry.moving) {
            if (body->GetType() == b2_kinematicBody) {
                const b2Vec2 target =
                    rigidbody->m_HasMovePosition ? ToB2(rigidbody->m_MovePosition) : body->GetPosition();
                const float angle =
                    rigidbody->m_HasMoveRotation ? rigidbody->m_MoveRotation * Mathf::Deg2Rad : body->GetAngle();
                body->SetTransform(target, angle);
            }
            body->SetLinearVelocity(ToB2(entry.savedVelocity));
            body->SetAngularVelocity(entry.savedAngularVelocity);
            entry.moving = false;
        }
        rigidbody->m_HasMovePosition = false;
        rigidbody->m_HasMoveRotation = false;
        const bool freezeX = HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionX);
        const bool freezeY = HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionY);
        if (freezeX || freezeY) {
            b2Vec2 p = body->GetPosition();
            b2Vec2 v = body->GetLinearVelocity();
            if (freezeX) p.x = entry.frozenX, v.x = 0.0f;
            if (freezeY) p.y = entry.frozenY, v.y = 0.0f;
            if (p != body->GetPosition()) body->SetTransform(p, body->GetAngle());
            body->SetLinearVelocity(v);
        }
        const b2Vec2 p = body->GetPosition();
        const float angle = body->GetAngle();
        if (p.x == entry.x && p.y == entry.y && angle == entry.angle) continue;
        Transform* transform = rigidbody->GetTransform();
        if (p.x != entry.x || p.y != entry.y) {
            Vector3 position = transform->Position();
            position.x = p.x;
            position.y = p.y;
            transform->SetPosition(position);
        }
        if (angle != entry.angle) {
            const float delta = (angle - entry.angle) * Mathf::Rad2Deg;
            transform->SetRotation(Quaternion::AngleAxis(delta, Vector3::Forward()) * transform->Rotation());
        }
        entry.x = p.x;
        entry.y = p.y;
        entry.angle = angle;
        entry.transformPosition = transform->Position();
        entry.transformRotation = transform->Rotation();
    }
}

void Physics2DWorld::ShiftWorld(const Vector2& delta) {
    if (!Finite(delta)) {
        Log::Error("A world shift must be finite.");
        return;
    }
    m_World->ShiftOrigin(b2Vec2(-delta.x, -delta.y));
    for (auto& entry : m_Bodies) {
        if (!entry.body) continue;
        entry.x += delta.x;
        entry.y += delta.y;
        entry.transformPosition.x += delta.x;
        entry.transformPosition.y += delta.y;
        entry.frozenX += delta.x;
        entry.frozenY += delta.y;
        if (Rigidbody2D* rigidbody = entry.rigidbody.Get(); rigidbody && rigidbody->m_HasMovePosition)
            rigidbody->m_MovePosition += delta;
    }
    for (auto& entry : m_Colliders) {
        if (!entry.inWorld || entry.body) continue;
        entry.position.x += delta.x;
        entry.position.y += delta.y;
    }
}

// --- contacts ----------------------------------------------------------------------------------------

void Physics2DWorld::FindTriggerPairs() {
    m_Current.clear();
    for (uint32_t h = 1; h <= m_Colliders.size(); ++h) {
        const ColliderEntry& entry = m_Colliders[h - 1];
        if (!entry.inWorld || !entry.trigger || entry.fixtures.empty()) continue;
        b2Body* body = BodyOfEntry(entry);
        if (!body->IsEnabled()) continue;
        const bool moving = IsMoving(entry);
        const b2Transform& xf = body->GetTransform();
        for (b2Fixture* fixture : entry.fixtures) {
            const b2Shape* shape = fixture->GetShape();
            for (int32 child = 0; child < shape->GetChildCount(); ++child) {
                b2AABB box;
                shape->ComputeAABB(&box, xf, child);
                QueryBroadPhase(*m_World, box, [&](b2Fixture* other, int32 otherChild) {
                    const uint32_t oh = HandleOf(other);
                    if (oh == h || oh == 0 || other->GetBody() == body) return true;
                    const ColliderEntry& o = m_Colliders[oh - 1];
                    // Two triggers find each other: the lower handle's pass records the pair.
                    if (o.trigger && oh < h) return true;
                    if (!moving && !IsMoving(o)) return true;
                    if (!LayersCollide(entry.layer, o.layer)) return true;
                    if (b2TestOverlap(shape, child, other->GetShape(), otherChild, xf,
                                      other->GetBody()->GetTransform()))
                        m_Current.push_back({PairKey(h, oh), std::min(h, oh), std::max(h, oh), 0, -1});
                    return true;
                });
            }
        }
    }
    std::sort(m_Current.begin(), m_Current.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
    m_Current.erase(
        std::unique(m_Current.begin(), m_Current.end(), [](const Pair& a, const Pair& b) { return a.key == b.key; }),
        m_Current.end());
}

void Physics2DWorld::FindCollisionPairs() {
    m_Current.clear();
    m_StepContacts.clear();
    for (b2Contact* contact = m_World->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        const uint32_t a = HandleOf(contact->GetFixtureA()), b = HandleOf(contact->GetFixtureB());
        if (a == b || a == 0 || b == 0) continue;
        m_Current.push_back(
            {PairKey(a, b), std::min(a, b), std::max(a, b), 0, static_cast<int>(m_StepContacts.size())});
        m_StepContacts.push_back(contact);
    }
    // Several shapes of one pair touching: the first contact in the library's order speaks for the pair.
    std::sort(m_Current.begin(), m_Current.end(),
              [](const Pair& a, const Pair& b) { return a.key != b.key ? a.key < b.key : a.contact < b.contact; });
    m_Current.erase(
        std::unique(m_Current.begin(), m_Current.end(), [](const Pair& a, const Pair& b) { return a.key == b.key; }),
        m_Current.end());
}

void Physics2DWorld::CaptureContact(const Pair& pair, CapturedContact& out) const {
    out = CapturedContact{};
    if (pair.contact < 0) return;
    b2Contact* contact = m_StepContacts[static_cast<size_t>(pair.contact)];
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const bool flipped = HandleOf(contact->GetFixtureA()) != pair.a;
    out.normal = FromB2(flipped ? -manifold.normal : manifold.normal);
    out.count = contact->GetManifold()->pointCount;
    for (int i = 0; i < out.count; ++i) {
        out.points[i] = FromB2(manifold.points[i]);
        out.separations[i] = manifold.separations[i];
    }
    const b2Body* bodyA = (flipped ? contact->GetFixtureB() : contact->GetFixtureA())->GetBody();
    const b2Body* bodyB = (flipped ? contact->GetFixtureA() : contact->GetFixtureB())->GetBody();
    out.relativeVelocity = FromB2(bodyB->GetLinearVelocity() - bodyA->GetLinearVelocity());
}

void Physics2DWorld::Diff(std::vector<Pair>& previous, bool trigger) {
    m_Next.clear();
    size_t i = 0, j = 0;
    auto event = [&](Phase phase, const Pair& pair, uint8_t sides) {
        Event e{phase, trigger, pair.a, pair.b, sides, {}};
        if (!trigger && phase != Phase::Exit) {
            CaptureContact(pair, e.contact);
            if (phase == Phase::Enter)
                for (const auto& [key, velocity] : m_BeginVelocities)
                    if (key == pair.key) e.contact.relativeVelocity = velocity;
        }
        m_Events.push_back(e);
    };
    auto heard = [this](const Pair& p) { return HasReceivers(p.a) || HasReceivers(p.b); };
    while (i < previous.size() || j < m_Current.size()) {
        if (j == m_Current.size() || (i < previous.size() && previous[i].key < m_Current[j].key)) {
            const Pair& gone = previous[i++];
            if (gone.heard && heard(gone)) event(Phase::Exit, gone, gone.heard);
        } else if (i == previous.size() || m_Current[j].key < previous[i].key) {
            Pair fresh = m_Current[j++];
            if (heard(fresh)) {
                fresh.heard = 0; // set side by side as the enter is delivered
                event(Phase::Enter, fresh, BothSides);
            } else {
                fresh.heard = BothSides;
            }
            m_Next.push_back(fresh);
        } else {
            Pair kept = m_Current[j++];
            kept.heard = previous[i++].heard;
            if (kept.heard && heard(kept)) event(Phase::Stay, kept, kept.heard);
            m_Next.push_back(kept);
        }
    }
    previous.swap(m_Next);
}

bool Physics2DWorld::HasReceivers(uint32_t handle) {
    ColliderEntry& entry = m_Colliders[handle - 1];
    Collider2D* collider = entry.collider.Get();
    if (!collider) return false;
    GameObject* object = collider->GetGameObject();
    RefreshReceivers(entry.own, object);
    GameObject* bodyObject = nullptr;
    if (entry.body)
        if (Rigidbody2D* rigidbody = m_Bodies[entry.body - 1].rigidbody.Get()) bodyObject = rigidbody->GetGameObject();
    RefreshReceivers(entry.attached, bodyObject != object ? bodyObject : nullptr);
    return !entry.own.list.empty() || !entry.attached.list.empty();
}

void Physics2DWorld::RefreshReceivers(Receivers& receivers, GameObject* object) {
    if (!object) {
        receivers.count = 0;
        receivers.last = 0;
        receivers.list.clear();
        return;
    }
    // Components keep their order and new ones go last, so the count and the last one's identity tell
    // whether the list changed.
    const auto& components = object->Components();
    const uint64_t last = components.empty() ? 0 : components.back()->CreationOrder();
    if (components.size() == receivers.count && last == receivers.last) return;
    receivers.count = components.size();
    receivers.last = last;
    receivers.list.clear();
    for (const auto& component : components) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (!behaviour || dynamic_cast<Collider2D*>(behaviour) || dynamic_cast<Rigidbody2D*>(behaviour)) continue;
        receivers.list.emplace_back(behaviour);
    }
}

void Physics2DWorld::Deliver(std::vector<Event>& events) {
    if (events.empty()) return;
    std::vector<Event> batch;
    batch.swap(events);
    std::stable_sort(batch.begin(), batch.end(), [](const Event& a, const Event& b) { return a.phase < b.phase; });
    for (const Event& event : batch)
        DeliverEvent(event, false);
    batch.clear();
    if (events.empty()) events.swap(batch); // keep the capacity
}

void Physics2DWorld::DeliverEvent(const Event& event, bool skipInactive) {
    for (uint8_t side : {SideA, SideB}) {
        if (!(event.sides & side)) continue;
        if (event.phase == Phase::Enter) {
            auto& pairs = event.trigger ? m_TriggerPairs : m_CollisionPairs;
            const uint64_t key = PairKey(event.a, event.b);
            auto it =
                std::lower_bound(pairs.begin(), pairs.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
            if (it == pairs.end() || it->key != key) return; // one of them went during an earlier callback
            it->heard |= side;
        }
        if (side == SideA)
            DeliverSide(event.a, event.b, event, false, skipInactive);
        else
            DeliverSide(event.b, event.a, event, true, skipInactive);
    }
}

void Physics2DWorld::DeliverSide(uint32_t self, uint32_t other, const Event& event, bool flip, bool skipInactive) {
    const Ref<Collider2D> selfRef = m_Colliders[self - 1].collider;
    const Ref<Collider2D> otherRef = m_Colliders[other - 1].collider;
    if (!selfRef || !otherRef) return;
    HasReceivers(self);
    Collision2D collision;
    if (!event.trigger) {
        collision.collider = otherRef.Get();
        collision.otherCollider = selfRef.Get();
        collision.rigidbody = AttachedRigidbody(otherRef.Get());
        collision.otherRigidbody = AttachedRigidbody(selfRef.Get());
        collision.relativeVelocity = flip ? -event.contact.relativeVelocity : event.contact.relativeVelocity;
        collision.contactCount = event.contact.count;
        const Vector2 normal = flip ? event.contact.normal : -event.contact.normal;
        for (int i = 0; i < event.contact.count; ++i)
            collision.contacts[static_cast<size_t>(i)] = {event.contact.points[i], normal,
                                                          event.contact.separations[i]};
    }
    for (int list = 0; list < 2; ++list) {
        for (size_t i = 0;; ++i) {
            if (!selfRef || !otherRef || m_Colliders[self - 1].collider.Get() != selfRef.Get()) return;
            const Receivers& receivers = list == 0 ? m_Colliders[self - 1].own : m_Colliders[self - 1].attached;
            if (i >= receivers.list.size()) break;
            Behaviour* receiver = receivers.list[i].Get();
            if (!receiver || !receiver->m_Awoken) continue;
            if (skipInactive && !receiver->GetGameObject()->ActiveInHierarchy()) continue;
            Collider2D* otherCollider = otherRef.Get();
            try {
                switch (event.phase) {
                    case Phase::Enter:
                        if (event.trigger)
                            receiver->OnTriggerEnter2D(otherCollider);
                        else
                            receiver->OnCollisionEnter2D(collision);
                        break;
                    case Phase::Stay:
                        if (event.trigger)
                            receiver->OnTriggerStay2D(otherCollider);
                        else
                            receiver->OnCollisionStay2D(collision);
                        break;
                    case Phase::Exit:
                        if (event.trigger)
                            receiver->OnTriggerExit2D(otherCollider);
                        else
                            receiver->OnCollisionExit2D(collision);
                        break;
                }
            } catch (...) {
                Log::Exception(std::current_exception(), receiver);
            }
        }
    }
}

void Physics2DWorld::ExitPairsOf(uint32_t handle) {
    std::vector<Event> exits;
    for (int list = 0; list < 2; ++list) {
        auto& pairs = list == 0 ? m_TriggerPairs : m_CollisionPairs;
        for (const Pair& pair : pairs)
            if ((pair.a == handle || pair.b == handle) && pair.heard)
                exits.push_back({Phase::Exit, list == 0, pair.a, pair.b, pair.heard, {}});
        std::erase_if(pairs, [handle](const Pair& p) { return p.a == handle || p.b == handle; });
    }
    // The collider goes now, so its exits cannot wait for the next step; objects being destroyed hear none.
    for (const Event& event : exits)
        DeliverEvent(event, true);
}

// --- queries -----------------------------------------------------------------------------------------

bool Physics2DWorld::Accepts(const ColliderEntry& entry, const Filter& filter, bool sensor) const {
    if (!entry.inWorld) return false;
    if (sensor && !m_Settings.queriesHitTriggers) return false;
    if (!((static_cast<uint32_t>(filter.layerMask) >> entry.layer) & 1u)) return false;
    const Collider2D* collider = entry.collider.Get();
    if (!collider) return false;
    const float z = collider->GetTransform()->Position().z;
    return z >= filter.minDepth && z <= filter.maxDepth;
}

void Physics2DWorld::Overlap(const CastShape& shape, const Filter& filter, std::vector<Collider2D*>& out) {
    std::vector<uint32_t> found;
    QueryBroadPhase(*m_World, shape.Box(), [&](b2Fixture* fixture, int32 child) {
        const uint32_t h = HandleOf(fixture);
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
    shape.box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 0.5f * b2_linearSlop),
                       std::max(std::fabs(size.y) * 0.5f, 0.5f * b2_linearSlop));
    shape.box.m_radius = 0.0f;
    shape.transform.Set(ToB2(center), angle * Mathf::Deg2Rad);
    Overlap(shape, filter, out);
}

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

void Physics2DWorld::Cast(const CastShape& shape, const Vector2& direction, float distance, const Filter& filter,
                          std::vector<RaycastHit2D>& out) {
    const Vector2 origin = FromB2(shape.transform.p);
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) return;
    const Vector2 dir = direction.Normalized();
    distance = std::clamp(distance, 0.0f, MaxCastDistance);
    if (dir.SqrMagnitude() == 0.0f) distance = 0.0f;

    struct Found {
        uint32_t handle;
        RaycastHit2D hit;
    };
    std::vector<Found> found;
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
                if (hit.distance < f.hit.distance) f.hit = hit;
                return;
            }
        found.push_back({h, hit});
    };

    // Colliders that hold the start.
    const b2Vec2 translation = ToB2(dir * distance);
    b2AABB box = shape.Box();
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
                input.translationB = translation;
                b2ShapeCastOutput output;
                if (!b2ShapeCast(&output, &input) || output.lambda > 1.0f) return true;
                Vector2 normal = FromB2(output.normal);
                if (Vector2::Dot(normal, dir) > 0.0f) normal = -normal;
                record(h, output.lambda, FromB2(output.point), normal);
                return true;
            });
        }
    }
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
    const ColliderEntry& current = m_Colliders[handle - 1];
    const b2Body* body = BodyOfEntry(current);
    if (!body || !body->IsEnabled()) return false;
    for (const b2Fixture* fixture : current.fixtures)
        if (fixture->TestPoint(ToB2(point))) return true;
    return false;
}

Bounds Physics2DWorld::ColliderBounds(const Collider2D* collider) const {
    const Vector3 position = collider->GetTransform()->Position();
    const ColliderEntry* entry = Entry(collider);
    if (!entry || entry->fixtures.empty()) return Bounds(position, Vector3::Zero());
    const b2Body* body = BodyOfEntry(*entry);
    const b2Transform& xf = body->GetTransform();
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
            for (int32 i = 0; i < polygon->m_count; ++i)
                add(b2Mul(xf, polygon->m_vertices[i]), 0.0f);
        } else if (shape->GetType() == b2Shape::e_edge) {
            const auto* edge = static_cast<const b2EdgeShape*>(shape);
            add(b2Mul(xf, edge->m_vertex1), 0.0f);
            add(b2Mul(xf, edge->m_vertex2), 0.0f);
        }
    }
    Bounds bounds;
    bounds.SetMinMax(Vector3(lo.x, lo.y, position.z), Vector3(hi.x, hi.y, position.z));
    return bounds;
}

} // namespace Engine
