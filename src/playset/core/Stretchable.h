#pragma once

#include "src/playset/core/DegreeOfFreedom.h"
#include "src/playset/core/IForceable.h"

#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkPlayset::Core {

// The area-keeping stretch of a playset object: y is scaled by the stretch and x by its inverse, integrated by
// the playset with a velocity in stretch units per step, pushed by forces along the world up direction (down
// when inverted). The distance view measures it in world distance through the object's size at stretch 1; its
// setters and ApplyForce do nothing while that size is 0. Every write of the stretch raises OnDidStretch, also of
// an equal one.
class Stretchable : public DegreeOfFreedom, public IForceable {
public:
    Engine::EventSink<Stretchable*> OnDidStretch() { return m_OnDidStretch; }

    // The local y scale; setting s makes the local scale (1/s, s), z kept; an exact 0 is ignored.
    float StretchScale() const;
    void SetStretchScale(float stretch);
    float ScaleVelocity() const { return m_ScaleVelocity; }
    void SetScaleVelocity(float velocity) { m_ScaleVelocity = velocity; }
    // -1 when inverted, else 1.
    float Sign() const { return m_IsInverted ? -1.0f : 1.0f; }
    // The world up direction times Sign, along which forces stretch.
    Engine::Vector2 StretchAxis() const;
    // UnstretchedSize * (StretchScale - 1). Setting d makes StretchScale (size + d) * Sign / size, so on an
    // inverted stretchable a distance does not read back as written.
    float StretchDistance() const { return m_UnstretchedSize * (StretchScale() - 1.0f); }
    void SetStretchDistance(float distance);
    // UnstretchedSize * ScaleVelocity.
    float DistanceVelocity() const { return m_UnstretchedSize * m_ScaleVelocity; }
    void SetDistanceVelocity(float velocity);
    float UnstretchedSize() const { return m_UnstretchedSize; }
    void SetUnstretchedSize(float size) { m_UnstretchedSize = size; }
    bool IsInverted() const { return m_IsInverted; }
    void SetIsInverted(bool inverted) { m_IsInverted = inverted; }

    // The force's part along StretchAxis, over the mass, changes DistanceVelocity.
    void ApplyForce(Engine::Vector2 force) override;
    // One step: StretchScale += ScaleVelocity.
    void ApplyVelocity() { SetStretchScale(StretchScale() + m_ScaleVelocity); }

private:
    ENGINE_TYPE_ACCESS(Stretchable);

    Engine::Event<Stretchable*> m_OnDidStretch;
    float m_ScaleVelocity = 0.0f;
    float m_UnstretchedSize = 0.0f;
    bool m_IsInverted = false;
};

} // namespace PelkPlayset::Core
