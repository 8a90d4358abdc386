/*
 * Stretches a transform along its y axis while narrowing x by the inverse, and turns forces into a
 * scale velocity. The stretch is read back from the transform's y scale, so x merely follows it.
 * Distances convert through the unstretched size.
 */
#include "src/playset/core/Stretchable.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

// The editor-reset values are the authoring defaults; a stretchable added in code starts at zero.
ENGINE_TYPE(PelkPlayset::Core::Stretchable, "PelkPlayset.Core.Stretchable") {
    type.Base<Engine::Behaviour>()
        .Field("m_Mass", &Self::m_Mass, 1.0f)
        .Field("m_UnstretchedSize", &Self::m_UnstretchedSize, 1.0f)
        .Field("m_IsInverted", &Self::m_IsInverted);
}

namespace PelkPlayset::Core {

using Engine::Vector2;

float Stretchable::StretchScale() const {
    return Transform()->LocalScale().y;
}

void Stretchable::SetStretchScale(float stretch) {
    if (stretch == 0.0f) return;
    // The product of x and y stays 1, so the area is kept: a stretch of 2 makes x 0.5. The test
    // for 0 above also protects this division.
    Transform()->SetLocalScale({1.0f / stretch, stretch, Transform()->LocalScale().z});
    m_OnDidStretch.Raise(this);
}

Vector2 Stretchable::StretchAxis() const {
    return MotionMath::Flat(Transform()->Up()) * Sign();
}

void Stretchable::SetStretchDistance(float distance) {
    if (m_UnstretchedSize == 0.0f) return;
    // With size 2 and a Sign() of 1, a distance of 2 gives a stretch of 2.
    SetStretchScale((m_UnstretchedSize + distance) * Sign() / m_UnstretchedSize);
}

void Stretchable::SetDistanceVelocity(float velocity) {
    if (m_UnstretchedSize == 0.0f) return;
    m_ScaleVelocity = velocity / m_UnstretchedSize;
}

void Stretchable::ApplyForce(Vector2 force) {
    if (m_UnstretchedSize == 0.0f) return;
    // Just the force's part along the stretch axis counts, so a push straight across it leaves the
    // velocity unchanged.
    m_ScaleVelocity =
        (m_UnstretchedSize * m_ScaleVelocity + Vector2::Dot(force, StretchAxis()) / ForceMass()) / m_UnstretchedSize;
}

} // namespace PelkPlayset::Core
