#pragma once

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics2d/ColliderShape2D.h"
#include "engine/physics2d/Physics2DSettings.h"
#include "engine/physics2d/RaycastHit2D.h"

#include <cstdint>
#include <memory>
#include <vector>

class b2World;
class b2Body;
class b2Fixture;
class b2Shape;
class b2ContactFilter;
class b2ContactListener;
class b2Contact;

namespace Engine {

class Behaviour;
class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// The 2D simulation on Box2D: one world unit is one metre. Each fixed step (OnFixedStep, after
// FixedUpdate): bodies whose transforms moved take the transform's placement, the world steps, dynamic and
// moving kinematic bodies write their transforms, then the step's contacts are delivered. Nothing of the
// game runs inside the library's step, so callbacks may create, move, enable and destroy anything; the
// changes count from the next step.
//
// Trigger contacts come from this layer's own overlap pass (the library reports none between kinematic and
// static bodies): a pair of colliders is in contact while their shapes overlap, at least one is a trigger, at
// least one is attached to a dynamic or kinematic body, they belong to different bodies and their layers
// collide. Only pairs with a side that moved since the last pass are tested again; the rest keep their state.
// Collision contacts (neither a trigger) are the library's: they need a dynamic body on one side.
// Box2D user data holds table handles, never object pointers.
class Physics2DWorld final : public EngineSubsystem {
public:
    Physics2DWorld();
    ~Physics2DWorld() override;

    void OnFixedStep() override;
    // One step of `seconds`: sync, simulate, write back, deliver. The frame calls it with the fixed step.
    void Step(float seconds);

    const Physics2DSettings& Settings() const { return m_Settings; }
    void SetSettings(const Physics2DSettings& settings);
    void SetGravity(const Vector2& gravity);
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // Puts every body where its transform says now (otherwise done at the start of each step).
    void SyncTransforms() { SyncTransforms(true); }
    // Before a query: SyncTransforms when autoSyncTransforms is on and some transform moved since the last.
    void SyncBeforeQuery();
    // Moves every body by delta without waking anything or touching contacts; the caller moves the
    // transforms by the same delta before the next step (those it does not move take their bodies back).
    void ShiftWorld(const Vector2& delta);

    // --- queries (Physics2D forwards here) ----------------------------------------------------------
    struct Filter {
        int layerMask = -1;
        float minDepth = -1e30f;
        float maxDepth = 1e30f;
    };
    // Overlaps append the colliders in creation order; casts append one hit per collider, nearest first.
    void OverlapPoint(const Vector2& point, const Filter& filter, std::vector<Collider2D*>& out);
    void OverlapCircle(const Vector2& center, float radius, const Filter& filter, std::vector<Collider2D*>& out);
    void OverlapBox(const Vector2& center, const Vector2& size, float angle, const Filter& filter,
                    std::vector<Collider2D*>& out);
    void Raycast(const Vector2& origin, const Vector2& direction, float distance, const Filter& filter,
                 std::vector<RaycastHit2D>& out);
    void CircleCast(const Vector2& origin, float radius, const Vector2& direction, float distance, const Filter& filter,
                    std::vector<RaycastHit2D>& out);
    void BoxCast(const Vector2& origin, const Vector2& size, float angle, const Vector2& direction, float distance,
                 const Filter& filter, std::vector<RaycastHit2D>& out);

    // --- used by the components ----------------------------------------------------------------------
    void EnableCollider(Collider2D* collider);
    void DisableCollider(Collider2D* collider);
    void DestroyCollider(Collider2D* collider);
    void ForgetCollider(uint32_t handle);
    void RebuildCollider(Collider2D* collider);
    void EnableBody(Rigidbody2D* rigidbody);
    void DisableBody(Rigidbody2D* rigidbody);
    void ForgetBody(uint32_t handle);
    // The components of an object changed: the contact receivers of its colliders, and of the colliders attached
    // to its body, are listed again before their next delivery.
    void ReceiversChanged(GameObject* object);
    // The body has a move asked for or frozen axes: it is looked at at the start of each step even when no
    // transform moved, until it has neither.
    void SyncEachStep(Rigidbody2D* rigidbody);
    // Re-applies type, mass, damping, constraints and the rest after a property change.
    void ApplyBodySettings(Rigidbody2D* rigidbody);
    // Moves the body (and its transform) at once.
    void TeleportBody(Rigidbody2D* rigidbody, const Vector2& position, float degrees);
    b2Body* BodyOf(const Rigidbody2D* rigidbody) const;
    Rigidbody2D* AttachedRigidbody(const Collider2D* collider) const;
    int ShapeCount(const Collider2D* collider) const;
    int ColliderCount(const Rigidbody2D* rigidbody) const;
    bool ColliderOverlapPoint(const Collider2D* collider, const Vector2& point);
    Bounds ColliderBounds(const Collider2D* collider) const;

    // Bodies in the library's world (own static bodies of colliders included).
    int BodyCount() const;
    int TriggerPairCount() const { return static_cast<int>(m_TriggerPairs.size()); }
    int CollisionPairCount() const { return static_cast<int>(m_CollisionPairs.size()); }

private:
    struct BodyEntry {
        Ref<Rigidbody2D> rigidbody;
        b2Body* body = nullptr;
        Vector3 transformPosition;
        Quaternion transformRotation;
        float x = 0, y = 0, angle = 0; // the body's placement after the last sync or write
        std::vector<uint32_t> colliders;
        Vector2 savedVelocity;
        float savedAngularVelocity = 0;
        float frozenX = 0, frozenY = 0;
        bool moving = false;
        bool used = false;
        uint32_t movedPass = 0; // the trigger pass that must test its colliders' pairs again
        bool synced = false;    // in m_SyncedBodies
    };
    struct ColliderEntry {
        Ref<Collider2D> collider;
        uint32_t body = 0; // attached body entry; 0: an own static body
        b2Body* ownBody = nullptr;
        std::vector<b2Fixture*> fixtures;
        Vector3 position; // own body: world placement; attached: placement relative to the body's transform
        Quaternion rotation;
        float angle = 0;
        Vector2 scale;
        int layer = 0;
        uint64_t parent = 0;
        bool trigger = false;
        bool used = false;
        bool inWorld = false;
        // The behaviours told of its contacts: those on its own object, then those on its body's object. Listed
        // again only after its or its body's components changed, or it moved to another body.
        bool receiversStale = true;
        bool heard = false; // some receiver is listed
        std::vector<Ref<Behaviour>> own, attached;
        uint32_t movedPass = 0;     // as the body's, for this collider alone
        bool listedTrigger = false; // in m_Triggers
    };
    enum : uint8_t { SideA = 1, SideB = 2, BothSides = 3 };
    struct Pair {
        uint64_t key;
        uint32_t a, b;
        uint8_t heard;                // the sides whose receivers had the enter (or had none to tell)
        int touching = 0;             // collision pairs: the library's touching contacts of the pair
        b2Contact* contact = nullptr; // collision pairs: the one that speaks for the pair
    };
    // A collision contact of the library began (+1) or stopped (-1) touching; the contact is gone after a stop.
    struct ContactChange {
        uint64_t key;
        uint32_t a, b;
        int delta;
        b2Contact* contact;
    };
    struct CapturedContact {
        Vector2 normal; // from a towards b
        Vector2 points[2];
        float separations[2];
        int count = 0;
        Vector2 relativeVelocity; // b's minus a's
    };
    enum class Phase : uint8_t { Exit, Enter, Stay }; // delivery order within a step
    struct Event {
        Phase phase;
        bool trigger;
        uint32_t a, b;
        uint8_t sides;
        CapturedContact contact;
    };
    class Filter2D;
    class Listener2D;
    struct CastShape;

    uint32_t AllocateCollider();
    uint32_t AllocateBody();
    ColliderEntry* Entry(const Collider2D* collider);
    const ColliderEntry* Entry(const Collider2D* collider) const;
    BodyEntry* Entry(const Rigidbody2D* rigidbody);
    const BodyEntry* Entry(const Rigidbody2D* rigidbody) const;

    void Attach(uint32_t handle);
    void Detach(uint32_t handle);
    void BuildFixtures(uint32_t handle);
    void DestroyFixtures(ColliderEntry& entry);
    void ApplyMass(BodyEntry& entry);
    uint32_t FindBodyFor(const Collider2D* collider) const;
    void ReattachUnder(GameObject* object);
    void RelativePose(const ColliderEntry& entry, const Collider2D* collider, float& x, float& y, float& angle) const;
    // placements false: no transform moved since the bodies were last synced or written back.
    void SyncTransforms(bool placements);
    void SyncBody(uint32_t handle, bool placement = true);
    bool NeedsEachStep(const BodyEntry& entry) const;
    void SyncCollider(uint32_t handle, bool placement = true);
    void WakeAround(b2Body* body);
    void WriteBack();
    // Marks what the next trigger pass must look at again: the pairs of a body's or a collider's shapes.
    void BodyMoved(uint32_t handle);
    void ColliderMoved(uint32_t handle);
    bool Moved(const ColliderEntry& entry) const {
        return entry.movedPass == m_Pass || (entry.body && m_Bodies[entry.body - 1].movedPass == m_Pass);
    }
    void FindTriggerPairs();
    // Tests the shapes near one of the collider's or the body's shapes (moving: the pairs of a moved side;
    // otherwise those of a trigger, with a moved other side).
    void FindTriggersNear(uint32_t handle, b2Fixture* fixture, bool moving);
    bool IsMoving(const ColliderEntry& entry) const;
    void FindCollisionPairs();
    b2Contact* TouchingContact(const Pair& pair) const;
    static void SortUniquePairs(std::vector<Pair>& pairs);
    void Diff(std::vector<Pair>& previous, bool trigger);
    b2Body* BodyOfEntry(const ColliderEntry& entry) const;
    void CaptureContact(const Pair& pair, CapturedContact& out) const;
    void Deliver(std::vector<Event>& events);
    void DeliverEvent(const Event& event, bool skipInactive);
    void DeliverSide(uint32_t self, uint32_t other, const Event& event, bool flip, bool skipInactive);
    bool HasReceivers(uint32_t handle) {
        const ColliderEntry& entry = m_Colliders[handle - 1];
        return entry.receiversStale ? ListReceivers(handle) : entry.heard;
    }
    bool ListReceivers(uint32_t handle);
    void ExitPairsOf(uint32_t handle);
    bool Accepts(const ColliderEntry& entry, const Filter& filter, bool sensor) const;
    void Overlap(const CastShape& shape, const Filter& filter, std::vector<Collider2D*>& out);
    void Cast(const CastShape& shape, const Vector2& direction, float distance, const Filter& filter,
              std::vector<RaycastHit2D>& out);
    void ApplyRestitutionThreshold();
    void RefilterAll();

    Physics2DSettings m_Settings;
    uint64_t m_SyncedChangeCount = ~uint64_t{0}; // Transform::ChangeCount() at the last sync
    std::vector<uint32_t> m_SyncedBodies;        // see SyncEachStep
    std::unique_ptr<b2World> m_World;
    std::unique_ptr<b2ContactFilter> m_Filter;
    std::unique_ptr<b2ContactListener> m_Listener;
    std::vector<ColliderEntry> m_Colliders; // handle - 1
    std::vector<uint32_t> m_FreeColliders;
    std::vector<BodyEntry> m_Bodies;
    std::vector<uint32_t> m_FreeBodies;
    std::vector<Pair> m_TriggerPairs, m_CollisionPairs, m_Current, m_Next, m_Found;
    std::vector<uint32_t> m_MovedBodies, m_MovedColliders; // handles marked for the next trigger pass
    std::vector<uint32_t> m_Triggers;                      // colliders whose shapes are triggers
    uint32_t m_Pass = 1;                                   // the trigger pass to come
    std::vector<ContactChange> m_ContactChanges;           // since the last collision pass, in the order they came
    std::vector<Event> m_Events;
    std::vector<std::pair<uint64_t, Vector2>> m_BeginVelocities; // relative velocity when a contact began
    std::vector<ColliderShape2D> m_ShapeScratch;
    float m_StepSeconds = 0.02f;
    bool m_Stepping = false; // inside the sync that starts a step
};

} // namespace Engine
