/*
 * Moves a transform's x and y scale towards Target with a damped spring. A step adds the pull to
 * Velocity, moves the scale by it and then damps it; the arrival check follows. The scale is held
 * only in the transform, so outside changes to it enter the next step.
 */
#include "src/family/ulmatra/Scalable.h"

#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Branding::Ulmatra::Scalable::ScaleFeel, "Branding.Ulmatra.Scalable.ScaleFeel") {
    type.Field("Response", &Self::Response).Field("Damping", &Self::Damping);
}

ENGINE_TYPE(Branding::Ulmatra::Scalable, "Branding.Ulmatra.Scalable") {
    type.Base<Engine::Behaviour>()
        .Field("m_Response", &Self::m_Response)
        .Field("m_Damping", &Self::m_Damping)
        .Field("Target", &Self::Target)
        .Field("Velocity", &Self::Velocity);
}

namespace Branding::Ulmatra {

// The event and the cached transform are left out; the motion state and the feel carry over.
Scalable::Scalable(const Scalable& other)
    : Engine::Behaviour(other), Target(other.Target), Velocity(other.Velocity), m_Response(other.m_Response),
      m_Damping(other.m_Damping) {}

void Scalable::SetFeel(const ScaleFeel& feel) {
    m_Response = feel.Response;
    m_Damping = feel.Damping;
}

Engine::Transform* Scalable::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Engine::Vector2 Scalable::Current() {
    const Engine::Vector3 scale = Transform()->LocalScale();
    return {scale.x, scale.y};
}

void Scalable::SetCurrent(const Engine::Vector2& scale) {
    Transform()->SetLocalScale({scale.x, scale.y, 1.0f});
}

void Scalable::UpdateScalable(float response, float damping) {
    UpdateScale(response, damping);
    CheckTarget();
}

void Scalable::UpdateScale(float response, float damping) {
    // From scale 1 at rest, with Target 2 and both factors 0.5, Velocity becomes 0.5, the scale
    // 1.5, and damping leaves 0.25. The next step reaches 2.
    Velocity += (Target - Current()) * response;
    SetCurrent(Current() + Velocity);
    // Damping comes after the move, so it affects the next step: 1 carries nothing over, 0 carries
    // everything.
    Velocity *= 1.0f - damping;
}

void Scalable::CheckTarget() {
    if (m_OnTargetScaleReached.Empty()) return;
    const Engine::Vector2 current = Current();
    if (!Engine::Mathf::Approximately(current.x, Target.x) || !Engine::Mathf::Approximately(current.y, Target.y))
        return;
    // Snapping before the event gives listeners the target scale, not a near value.
    SetCurrent(Target);
    m_OnTargetScaleReached.Raise(this, Current());
}

void Scalable::SetScale(float scale) {
    SetCurrent({scale, scale});
    Transform()->SetLocalScale({scale, scale, 0.0f});
}

} // namespace Branding::Ulmatra
