/*
 * Runs one simulation step from start to end and keeps the tables that map handles to bodies and
 * colliders. A step syncs transforms into bodies, advances the library, writes the results back,
 * then compares trigger and collision pairs with the previous ones and delivers the events.
 * Handles are 1-based indices into the tables with 0 for none, and fixtures carry them so that the
 * library's callbacks can find their entry. Settings changes go to the library's world and to the
 * fixtures that already exist.
 */
#include "engine/physics2d/Physics2DWorld.h"

#include "engine/core/ComponentListHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorldInternal.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

// The world's life, step and settings, and its handle tables. Bodies and shapes, contacts and queries are in
// Physics2DWorldBodies.cpp, Physics2DWorldContacts.cpp and Physics2DWorldQueries.cpp.
namespace Engine {

using namespace Physics2DInternal;

// --- library callbacks: filtering and the velocity when a contact begins -------------------------------

class Physics2DWorld::Filter2D final : public b2ContactFilter {
public:
    explicit Filter2D(Physics2DWorld& world) : m_World(world) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Trigger pairs are found by this layer's own pass.
        if (a->IsSensor() || b->IsSensor()) return false;
        const uint32_t ha = HandleOf(a), hb = HandleOf(b);
        // Fixtures of one collider share its handle and must not collide with each other. Handle 0
        // has no entry, and 0 - 1 would wrap to a huge index.
        if (ha == hb || ha == 0 || hb == 0) return false;
        return m_World.LayersCollide(m_World.m_Colliders[ha - 1].layer, m_World.m_Colliders[hb - 1].layer);
    }

private:
    Physics2DWorld& m_World;
};

class Physics2DWorld::Listener2D final : public b2ContactListener {
public:
    explicit Listener2D(Physics2DWorld& world) : m_World(world) {}
    // Called from inside the library's step, so it only records. The velocities are read here
    // because the contact has not been solved yet; afterwards the approach speed is gone.
    void BeginContact(b2Contact* contact) override {
        const uint32_t ha = HandleOf(contact->GetFixtureA()), hb = HandleOf(contact->GetFixtureB());
        const b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
        const b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
        // For handles 3 and 7 this is 7's velocity minus 3's, whichever fixture the library names
        // A.
        const b2Vec2 relative = ha < hb ? vb - va : va - vb; // the higher handle's minus the lower's
        m_World.m_BeginVelocities.emplace_back(PairKey(ha, hb), FromB2(relative));
    }

private:
    Physics2DWorld& m_World;
};

// --- life --------------------------------------------------------------------------------------------

Physics2DWorld::Physics2DWorld()
    : m_World(std::make_unique<b2World>(ToB2(m_Settings.gravity))), m_Filter(std::make_unique<Filter2D>(*this)),
      m_Listener(std::make_unique<Listener2D>(*this)) {
    m_World->SetContactFilter(m_Filter.get());
    m_World->SetContactListener(m_Listener.get());
    // The hook captures nothing and looks the world up on each call, so it holds no pointer to a
    // world that may be gone.
    ComponentListHooks::Add([](GameObject* object) {
        if (Runtime* runtime = Runtime::CurrentOrNull())
            if (auto* world = runtime->FindSubsystem<Physics2DWorld>()) world->ReceiversChanged(object);
    });
}

Physics2DWorld::~Physics2DWorld() {
    // The library frees its bodies with the world; the components keep only handles.
    for (auto& entry : m_Colliders) {
        if (Collider2D* collider = entry.collider.Get()) collider->m_Handle.value = 0;
    }
    for (auto& entry : m_Bodies) {
        if (Rigidbody2D* rigidbody = entry.rigidbody.Get()) rigidbody->m_Handle.value = 0;
    }
    // Members are destroyed in reverse order of declaration, which would free the filter and
    // listener while the world still points at them; the reset makes the world go first.
    m_World.reset();
}

void Physics2DWorld::OnFixedStep() {
    Step(Time::FixedDeltaTime());
}

void Physics2DWorld::Step(float seconds) {
    // The negated comparison refuses NaN as well as zero and negative values; infinity needs the
    // second test.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
    m_StepSeconds = seconds;
    m_Stepping = true;
    // Nothing moved since the last write-back: the placements are where the bodies are, and only the moves asked
    // for, the frozen axes and the layers need looking at.
    SyncTransforms(Transform::ChangeCount() != m_SyncedChangeCount);
    m_Stepping = false;
    // Emptied just before the library steps, so the list holds only contacts that begin in this
    // step.
    m_BeginVelocities.clear();
    m_World->Step(seconds, m_Settings.velocityIterations, m_Settings.positionIterations);
    WriteBack();
    m_SyncedChangeCount = Transform::ChangeCount(); // what the write-back moved agrees with the bodies
    FindTriggerPairs();
    Diff(m_TriggerPairs, true);
    FindCollisionPairs();
    Diff(m_CollisionPairs, false);
    // Comes last, when both pair lists are up to date, because the callbacks may move or destroy
    // colliders.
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
            // With r = 2 and c = 5, bit 5 of row 2 is copied to bit 2 of row 5, so a change made
            // only in row 5 is lost.
            const bool bit = (s.layerCollisionMatrix[static_cast<size_t>(r)] >> c) & 1u;
            auto& mirror = s.layerCollisionMatrix[static_cast<size_t>(c)];
            mirror = bit ? (mirror | (1u << r)) : (mirror & ~(1u << r));
        }
    // Compared before m_Settings is overwritten. The two refreshes walk all colliders, so they run
    // only on a change, and after the assignment because they depend on the new values.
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
    // Both mirrored bits are written, since LayersCollide reads only the row of its first
    // argument.
    auto set = [collide](uint32_t& row, int bit) { row = collide ? (row | (1u << bit)) : (row & ~(1u << bit)); };
    set(m_Settings.layerCollisionMatrix[static_cast<size_t>(a)], b);
    set(m_Settings.layerCollisionMatrix[static_cast<size_t>(b)], a);
    RefilterAll();
}

bool Physics2DWorld::LayersCollide(int a, int b) const {
    // The range check also keeps the shift below 32, beyond which it is undefined.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (m_Settings.layerCollisionMatrix[static_cast<size_t>(a)] >> b) & 1u;
}

void Physics2DWorld::ApplyRestitutionThreshold() {
    // The clamp applies to the fixtures only; Settings() still returns a negative threshold as it
    // was given.
    const float threshold = std::max(0.0f, m_Settings.velocityThreshold);
    for (auto& entry : m_Colliders)
        for (b2Fixture* fixture : entry.fixtures)
            fixture->SetRestitutionThreshold(threshold);
}

// Refilter makes the library ask Filter2D again about existing contacts and look for new pairs at
// its next step. It does not handle trigger pairs, so ColliderMoved marks the colliders in the
// world for the next trigger pass.
void Physics2DWorld::RefilterAll() {
    for (uint32_t h = 1; h <= m_Colliders.size(); ++h) {
        for (b2Fixture* fixture : m_Colliders[h - 1].fixtures)
            fixture->Refilter();
        if (m_Colliders[h - 1].inWorld) ColliderMoved(h);
    }
}

// --- tables ------------------------------------------------------------------------------------------

uint32_t Physics2DWorld::AllocateCollider() {
    // The handle freed last is reused before the table grows; its entry is not reset here. With
    // three entries and no free handle, a fourth is appended and handle 4 returned, stored at
    // index 3. Growing can move the table, so pointers from Entry() must not be kept across this
    // call.
    if (!m_FreeColliders.empty()) {
        const uint32_t handle = m_FreeColliders.back();
        m_FreeColliders.pop_back();
        return handle;
    }
    m_Colliders.emplace_back();
    return static_cast<uint32_t>(m_Colliders.size());
}

// Works as AllocateCollider does, with the same effect on pointers into m_Bodies.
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
    // The handle alone is not enough, as its entry may have been reused: the entry must also refer
    // back to this collider.
    if (h == 0 || h > m_Colliders.size() || m_Colliders[h - 1].collider.Get() != collider) return nullptr;
    return &m_Colliders[h - 1];
}
const Physics2DWorld::ColliderEntry* Physics2DWorld::Entry(const Collider2D* collider) const {
    // The non-const lookup modifies nothing; the cast only spares a second copy of it.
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

// An attached collider uses its rigidbody's body, any other its own static one, which may be null.
b2Body* Physics2DWorld::BodyOfEntry(const ColliderEntry& entry) const {
    return entry.body ? m_Bodies[entry.body - 1].body : entry.ownBody;
}

// Kinematic bodies count as moving, even at rest; a collider without an attached body does not.
bool Physics2DWorld::IsMoving(const ColliderEntry& entry) const {
    if (!entry.body) return false;
    const b2Body* body = m_Bodies[entry.body - 1].body;
    return body && body->GetType() != b2_staticBody;
}

b2Body* Physics2DWorld::BodyOf(const Rigidbody2D* rigidbody) const {
    const BodyEntry* entry = Entry(rigidbody);
    return entry ? entry->body : nullptr;
}

// Answers from the table rather than the object hierarchy, so it gives the attachment the world
// currently has recorded.
Rigidbody2D* Physics2DWorld::AttachedRigidbody(const Collider2D* collider) const {
    const ColliderEntry* entry = Entry(collider);
    if (!entry || !entry->body) return nullptr;
    return m_Bodies[entry->body - 1].rigidbody.Get();
}

int Physics2DWorld::ShapeCount(const Collider2D* collider) const {
    const ColliderEntry* entry = Entry(collider);
    return entry ? static_cast<int>(entry->fixtures.size()) : 0;
}

// Counts attached colliders, not their shapes; a rigidbody without an entry gives 0.
int Physics2DWorld::ColliderCount(const Rigidbody2D* rigidbody) const {
    const BodyEntry* entry = Entry(rigidbody);
    return entry ? static_cast<int>(entry->colliders.size()) : 0;
}

int Physics2DWorld::BodyCount() const {
    return m_World->GetBodyCount();
}

} // namespace Engine
