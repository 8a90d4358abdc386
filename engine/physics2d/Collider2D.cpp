/*
 * Connects a collider component to the physics world of the current runtime. The enable, disable
 * and destroy callbacks hand the collider to that world, and a zero m_Handle means there is
 * nothing in it to ask about or rebuild, so a changed property is merely stored. Setters write
 * their field before calling ShapeChanged, since the rebuild receives just the collider and has to
 * find the new value in it.
 */
#include "engine/physics2d/Collider2D.h"
#include "engine/data/Reflect.h"

#include "engine/core/Runtime.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace Engine {

namespace {
Physics2DWorld& World() {
    return Runtime::Current().GetSubsystem<Physics2DWorld>();
}
} // namespace

Collider2D::~Collider2D() {
    // Normally released in OnDestroy; this covers components freed without their lifecycle.
    if (m_Handle.value == 0) return;
    // Uses the lookups that may return null, as the runtime can be gone before the component. Only
    // the handle's value is passed: the derived part is already destroyed here, so GetShapes must
    // not be reached.
    if (Runtime* runtime = Runtime::CurrentOrNull())
        if (auto* world = runtime->FindSubsystem<Physics2DWorld>()) world->ForgetCollider(m_Handle.value);
}

void Collider2D::SetOffset(const Vector2& offset) {
    m_Offset = offset;
    ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    // An unchanged flag skips a needless rebuild.
    if (m_IsTrigger == trigger) return;
    m_IsTrigger = trigger;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    m_Friction = friction < 0.0f ? 0.0f : friction;
    ShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
    m_Bounciness = Mathf::Clamp01(bounciness);
    ShapeChanged();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    return m_Handle.value ? World().AttachedRigidbody(this) : nullptr;
}

Bounds Collider2D::GetBounds() const {
    return World().ColliderBounds(this);
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
    if (!IsActiveAndEnabled() || m_Handle.value == 0) return false;
    return World().ColliderOverlapPoint(this, point);
}

int Collider2D::ShapeCount() const {
    return m_Handle.value ? World().ShapeCount(this) : 0;
}

void Collider2D::OnEnable() {
    World().EnableCollider(this);
}

void Collider2D::OnDisable() {
    World().DisableCollider(this);
}

void Collider2D::OnDestroy() {
    World().DestroyCollider(this);
}

void Collider2D::ShapeChanged() {
    if (m_Handle.value) World().RebuildCollider(this);
}

} // namespace Engine

ENGINE_TYPE(Engine::Collider2D, "Engine.Collider2D") {
    type.Base<Engine::Behaviour>()
        .Abstract()
        .Field("m_Offset", &Self::m_Offset)
        .Field("m_IsTrigger", &Self::m_IsTrigger)
        .Field("m_Friction", &Self::m_Friction)
        .Field("m_Bounciness", &Self::m_Bounciness);
}
