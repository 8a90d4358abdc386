/*
 * Moves an object by a velocity kept in its parent's space and reports changes down a tree of
 * moveables. The position setters and ApplyVelocity end in Move, the velocity setters in
 * Accelerate, and those two apply the change before notifying. RefreshParent caches the parent and
 * keeps m_MoveableParent in step with the child set of the moveable above.
 */
#include "src/playset/core/Moveable.h"

#include "src/playset/core/MotionMath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlayset::Core::Moveable, "PelkPlayset.Core.Moveable") {
    type.Base<Engine::Behaviour>().Field("m_LocalVelocity", &Self::m_LocalVelocity);
}

namespace PelkPlayset::Core {

using Engine::Vector2;

Vector2 Moveable::Position() const {
    return MotionMath::Flat(Transform()->Position());
}

void Moveable::SetPosition(Vector2 position) {
    Move(position - Position());
}

Vector2 Moveable::LocalPosition() const {
    return MotionMath::Flat(Transform()->LocalPosition());
}

void Moveable::SetLocalPosition(Vector2 position) {
    // Move works in world space, so the local difference is converted first: under a parent scaled
    // by 2, a local step of (1, 0) becomes a world delta of (2, 0), which is also what listeners
    // receive.
    Move(TransformVector(position - LocalPosition()));
}

Vector2 Moveable::TransformVector(Vector2 vector) const {
    Engine::Transform* parent = Parent();
    return parent ? MotionMath::Flat(parent->TransformVector({vector.x, vector.y, 0.0f})) : vector;
}

Vector2 Moveable::InverseTransformVector(Vector2 vector) const {
    Engine::Transform* parent = Parent();
    return parent ? MotionMath::Flat(parent->InverseTransformVector({vector.x, vector.y, 0.0f})) : vector;
}

void Moveable::Move(Vector2 delta) {
    Transform()->Translate({delta.x, delta.y, 0.0f}, Engine::Transform::Space::World);
    if (delta != Vector2::Zero()) NotifyDidMove(delta);
}

void Moveable::Accelerate(Vector2 delta) {
    // The stored velocity is in parent space: under a parent scaled by 2, a world change of (2, 0)
    // adds (1, 0) here, while listeners still get (2, 0).
    m_LocalVelocity += InverseTransformVector(delta);
    if (delta != Vector2::Zero()) NotifyDidAccelerate(delta);
}

void Moveable::ApplyVelocity() {
    SetLocalPosition(LocalPosition() + m_LocalVelocity);
}

void Moveable::SetParent(Engine::Transform* parent) {
    if (parent == Parent()) return;
    Transform()->SetParent(parent, true);
    // Must come before the notification, so that listeners reading Parent or Velocity get the new
    // parent.
    RefreshParent();
    NotifyDidMoveInHierarchy(this);
}

void Moveable::TriggerAccelerationEvent(Moveable* moveable, Vector2 acceleration) {
    if (moveable) moveable->NotifyDidAccelerate(acceleration);
}

void Moveable::OnEnable() {
    RefreshParent();
}

void Moveable::OnDisable() {
    // Only the link upward is cut. The moveable's own children stay registered with it, and
    // m_Parent stays set, so velocities are still converted while disabled.
    if (Moveable* parent = MoveableParent()) parent->m_MoveableChildren.Remove(this);
    // Without this reset, enabling again under the same parent would find no change in
    // RefreshParent and never rejoin the set.
    m_MoveableParent = nullptr;
}

void Moveable::RefreshParent() {
    Engine::Transform* parent = Transform()->Parent();
    m_Parent = parent;
    // Only an enabled moveable is registered: a disabled one is told nothing, and a member's set must never hold
    // one that can be destroyed without leaving it.
    Moveable* found = parent && IsActiveAndEnabled() ? parent->GetComponentInParent<Moveable>(true) : nullptr;
    Moveable* old = MoveableParent();
    if (found == old) return;
    // Leaving the old set before joining the new one keeps a moveable from being in two sets and
    // hearing of one move twice.
    if (old) old->m_MoveableChildren.Remove(this);
    if (found) found->m_MoveableChildren.Add(this);
    m_MoveableParent = found;
}

void Moveable::NotifyDidMove(Vector2 delta) {
    m_OnDidMove.Raise(this, delta);
    m_MoveableChildren.Walk([delta](Moveable* child) { child->NotifyDidMove(delta); });
}

void Moveable::NotifyDidAccelerate(Vector2 delta) {
    m_OnDidAccelerate.Raise(this, delta);
    m_MoveableChildren.Walk([delta](Moveable* child) { child->NotifyDidAccelerate(delta); });
}

void Moveable::NotifyDidMoveInHierarchy(Moveable* moveRoot) {
    m_OnDidMoveInHierarchy.Raise(this, moveRoot);
    m_MoveableChildren.Walk([moveRoot](Moveable* child) { child->NotifyDidMoveInHierarchy(moveRoot); });
}

} // namespace PelkPlayset::Core
