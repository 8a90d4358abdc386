/*
 * Scales a transform evenly in x and y and turns forces into a scale velocity. The scale lives in
 * the transform, the velocity here, and forces leave the scale untouched until ApplyVelocity runs.
 * Distances and scales convert through the unscaled size.
 */
#include "src/playset/core/Scaleable.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

// The editor-reset values are the authoring defaults; a scaleable added in code starts at zero.
ENGINE_TYPE(PelkPlayset::Core::Scaleable, "PelkPlayset.Core.Scaleable") {
    type.Base<Engine::Behaviour>()
        .Field("m_Mass", &Self::m_Mass, 1.0f)
        .Field("m_UnscaledSize", &Self::m_UnscaledSize, 1.0f);
}

namespace PelkPlayset::Core {

using Engine::Vector2;

float Scaleable::Scale() const {
    return Transform()->LocalScale().y;
}

void Scaleable::SetScale(float scale) {
    // A step that lands exactly on 0 therefore keeps the old scale and raises no event, while the
    // velocity stays as it was.
    if (scale == 0.0f) return;
    Transform()->SetLocalScale({scale, scale, Transform()->LocalScale().z});
    m_OnDidScale.Raise(this);
}

Vector2 Scaleable::ScaleAxis() const {
    return MotionMath::Flat(Transform()->Up());
}

void Scaleable::SetScaleDistance(float distance) {
    if (m_UnscaledSize == 0.0f) return;
    // With size 2, a distance of 1 gives (2 + 1) / 2 = 1.5.
    SetScale((m_UnscaledSize + distance) / m_UnscaledSize);
}

void Scaleable::SetDistanceVelocity(float velocity) {
    if (m_UnscaledSize == 0.0f) return;
    m_ScaleVelocity = velocity / m_UnscaledSize;
}

void Scaleable::ApplyForce(Vector2 force) {
    if (m_UnscaledSize == 0.0f) return;
    // The sum is formed in distance units and then divided back: size 2, mass 1 and a force of 1
    // along the axis add 0.5 to the scale velocity.
    m_ScaleVelocity =
        (m_UnscaledSize * m_ScaleVelocity + Vector2::Dot(force, ScaleAxis()) / ForceMass()) / m_UnscaledSize;
}

} // namespace PelkPlayset::Core
