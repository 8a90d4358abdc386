#pragma once

#include "src/playset/core/MoveableChildSet.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkPlayset::Core {

// The translation of a playset object, integrated by the playset itself: a velocity in distance per step, kept in
// the space of the parent transform, and one ApplyVelocity per step by whichever driver owns the object. Moveables
// form a tree (each enabled one is registered with the nearest moveable above it); moves, accelerations and
// re-parentings are told down that tree, every member reporting itself with the same world delta. Only x and y
// ever change. A delta whose squared length is below 1e-10 still moves or accelerates but raises nothing.
class Moveable : public Engine::Behaviour {
public:
    Moveable() = default;
    // A copy (Instantiate) keeps the velocity and finds its own place in the tree when it is enabled.
    Moveable(const Moveable& other) : Engine::Behaviour(other), m_LocalVelocity(other.m_LocalVelocity) {}

    // (sender, world displacement).
    Engine::EventSink<Moveable*, Engine::Vector2> OnDidMove() { return m_OnDidMove; }
    // (sender, world change of velocity).
    Engine::EventSink<Moveable*, Engine::Vector2> OnDidAccelerate() { return m_OnDidAccelerate; }
    // (sender, the moveable that was re-parented).
    Engine::EventSink<Moveable*, Moveable*> OnDidMoveInHierarchy() { return m_OnDidMoveInHierarchy; }

    // World x and y; setting moves by the difference.
    Engine::Vector2 Position() const;
    void SetPosition(Engine::Vector2 position);
    // x and y relative to the parent transform; setting moves by the difference turned into world space.
    Engine::Vector2 LocalPosition() const;
    void SetLocalPosition(Engine::Vector2 position);
    // The world velocity, read through the parent transform; setting accelerates by the difference.
    Engine::Vector2 Velocity() const { return TransformVector(m_LocalVelocity); }
    void SetVelocity(Engine::Vector2 velocity) { Accelerate(velocity - Velocity()); }
    Engine::Vector2 LocalVelocity() const { return m_LocalVelocity; }
    void SetLocalVelocity(Engine::Vector2 velocity) { Accelerate(TransformVector(velocity - m_LocalVelocity)); }

    Engine::Transform* Transform() const { return GetTransform(); }
    // The parent transform and the moveable above it as of the last refresh (on enable and SetParent); a parent
    // changed by anything else counts from the next of those.
    Engine::Transform* Parent() const { return m_Parent.Get(); }
    Moveable* MoveableParent() const { return m_MoveableParent.Get(); }
    const MoveableChildSet& MoveableChildren() const { return m_MoveableChildren; }

    // Through the parent transform's rotation and scale (not its position); unchanged without a parent.
    Engine::Vector2 TransformVector(Engine::Vector2 vector) const;
    Engine::Vector2 InverseTransformVector(Engine::Vector2 vector) const;

    // Translates in world space, then tells the tree.
    void Move(Engine::Vector2 delta);
    // Adds the world change to the velocity, then tells the tree.
    void Accelerate(Engine::Vector2 delta);
    // One step: LocalPosition += LocalVelocity.
    void ApplyVelocity();
    // Re-parents keeping the world placement and tells the tree below; nothing when parent is the cached Parent.
    // The local velocity keeps its numbers, now read in the new parent's space.
    void SetParent(Engine::Transform* parent);

    // Tells the moveable's tree of an acceleration (even a zero one) without changing any velocity; nothing for
    // a null moveable.
    static void TriggerAccelerationEvent(Moveable* moveable, Engine::Vector2 acceleration);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_TYPE_ACCESS(Moveable);
    using MoveEvent = Engine::Event<Moveable*, Engine::Vector2>;
    using HierarchyEvent = Engine::Event<Moveable*, Moveable*>;

    void RefreshParent();
    void NotifyDidMove(Engine::Vector2 delta);
    void NotifyDidAccelerate(Engine::Vector2 delta);
    void NotifyDidMoveInHierarchy(Moveable* moveRoot);

    MoveEvent m_OnDidMove;
    MoveEvent m_OnDidAccelerate;
    HierarchyEvent m_OnDidMoveInHierarchy;
    MoveableChildSet m_MoveableChildren;
    Engine::Vector2 m_LocalVelocity = Engine::Vector2::Zero();
    Engine::Ref<Engine::Transform> m_Parent;
    Engine::Ref<Moveable> m_MoveableParent;
};

} // namespace PelkPlayset::Core
