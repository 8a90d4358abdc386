#include "engine/physics2d/Physics2DWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorldInternal.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

// Physics2DWorld: colliders and their shapes, bodies, and the sync between transforms and bodies.
namespace Engine {

using namespace Physics2DInternal;

namespace {

// Teleports smaller than this do not wake a sleeping body.
constexpr float WakeDistance = 1e-4f;
// Child colliders whose placement relative to their body changed less than this keep their shapes.
constexpr float RelativeTolerance = 1e-5f;

bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
// The rotation about z, in radians, of a (possibly tilted) rotation.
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

b2BodyType BodyTypeOf(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        default:
            return b2_staticBody;
    }
}

} // namespace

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
    if (entry.listedTrigger) std::erase(m_Triggers, handle);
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
    entry.receiversStale = true;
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
    entry.receiversStale = true;
    entry.inWorld = false;
}

void Physics2DWorld::DestroyFixtures(ColliderEntry& entry) {
    ColliderMoved(static_cast<uint32_t>(&entry - m_Colliders.data()) + 1); // its pairs are looked at again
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
    if (entry.trigger && !entry.listedTrigger) {
        entry.listedTrigger = true;
        m_Triggers.push_back(handle);
    }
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
    def.type = BodyTypeOf(rigidbody->m_BodyType);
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
    SyncEachStep(rigidbody);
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
    if (m_Bodies[handle - 1].synced) std::erase(m_SyncedBodies, handle);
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
    const b2BodyType type = BodyTypeOf(rigidbody->m_BodyType);
    // Another type or switched on or off: the library made its pairs again, and so are the triggers'.
    if (body->GetType() != type || body->IsEnabled() != rigidbody->m_Simulated) BodyMoved(rigidbody->m_Handle.value);
    if (body->GetType() != type) body->SetType(type);
    body->SetGravityScale(rigidbody->m_GravityScale);
    body->SetLinearDamping(rigidbody->m_Drag);
    body->SetAngularDamping(rigidbody->m_AngularDrag);
    body->SetFixedRotation(HasConstraint(rigidbody->m_Constraints, RigidbodyConstraints2D::FreezeRotation));
    body->SetSleepingAllowed(rigidbody->m_SleepingAllowed);
    if (body->IsEnabled() != rigidbody->m_Simulated) body->SetEnabled(rigidbody->m_Simulated);
    ApplyMass(*entry);
    SyncEachStep(rigidbody);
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

void Physics2DWorld::SyncTransforms(bool placements) {
    m_SyncedChangeCount = Transform::ChangeCount();
    // Without placements to read, only the bodies with moves or frozen axes need a look.
    if (placements) {
        for (uint32_t h = 1; h <= m_Bodies.size(); ++h)
            if (m_Bodies[h - 1].body) SyncBody(h, true);
    } else {
        std::erase_if(m_SyncedBodies, [this](uint32_t h) {
            BodyEntry& entry = m_Bodies[h - 1];
            entry.synced = NeedsEachStep(entry);
            return !entry.synced;
        });
        for (uint32_t h : m_SyncedBodies)
            SyncBody(h, false);
    }
    for (uint32_t h = 1; h <= m_Colliders.size(); ++h)
        if (m_Colliders[h - 1].inWorld) SyncCollider(h, placements);
}

bool Physics2DWorld::NeedsEachStep(const BodyEntry& entry) const {
    const Rigidbody2D* rigidbody = entry.rigidbody.Get();
    if (!entry.body || !rigidbody) return false;
    return rigidbody->m_HasMovePosition || rigidbody->m_HasMoveRotation ||
           HasConstraint(rigidbody->m_Constraints, RigidbodyConstraints2D::FreezePositionX) ||
           HasConstraint(rigidbody->m_Constraints, RigidbodyConstraints2D::FreezePositionY);
}

void Physics2DWorld::SyncEachStep(Rigidbody2D* rigidbody) {
    BodyEntry* entry = Entry(rigidbody);
    if (!entry || entry->synced || !NeedsEachStep(*entry)) return;
    entry->synced = true;
    m_SyncedBodies.push_back(rigidbody->m_Handle.value);
}

void Physics2DWorld::SyncBeforeQuery() {
    if (m_Settings.autoSyncTransforms && Transform::ChangeCount() != m_SyncedChangeCount) SyncTransforms();
}

void Physics2DWorld::SyncBody(uint32_t handle, bool placement) {
    BodyEntry& entry = m_Bodies[handle - 1];
    Rigidbody2D* rigidbody = entry.rigidbody.Get();
    if (!rigidbody || !entry.body) return;
    b2Body* body = entry.body;
    const Transform* transform = placement ? rigidbody->GetTransform() : nullptr;
    const Vector3 position = transform ? transform->Position() : entry.transformPosition;
    const Quaternion rotation = transform ? transform->Rotation() : entry.transformRotation;
    if (!Same(position, entry.transformPosition) || !Same(rotation, entry.transformRotation)) {
        if (Finite(position)) {
            const float angle = AngleOf(rotation);
            const bool moved = std::fabs(position.x - entry.x) > WakeDistance ||
                               std::fabs(position.y - entry.y) > WakeDistance ||
                               std::fabs(angle - entry.angle) > WakeDistance;
            body->SetTransform(b2Vec2(position.x, position.y), angle);
            BodyMoved(handle);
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

void Physics2DWorld::SyncCollider(uint32_t handle, bool placement) {
    ColliderEntry& entry = m_Colliders[handle - 1];
    Collider2D* collider = entry.collider.Get();
    if (!collider) return;
    const GameObject* object = collider->GetGameObject();
    if (object->Layer() != entry.layer) {
        entry.layer = object->Layer();
        for (b2Fixture* fixture : entry.fixtures)
            fixture->Refilter();
        ColliderMoved(handle);
    }
    if (!placement) return; // a new parent counts as a move
    const Transform* transform = collider->GetTransform();
    const Transform* parent = transform->Parent();
    if ((parent ? parent->CreationOrder() : 0) != entry.parent) {
        // Reparented: it may belong to another body now.
        Detach(handle);
        Attach(handle);
        return;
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
    ColliderMoved(handle);
    WakeAround(entry.ownBody);
}

void Physics2DWorld::WriteBack() {
    for (uint32_t h = 1; h <= m_Bodies.size(); ++h) {
        BodyEntry& entry = m_Bodies[h - 1];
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
        BodyMoved(h);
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

} // namespace Engine
