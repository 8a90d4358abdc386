#pragma once

#include "src/playset/core/DegreeOfFreedom.h"
#include "src/playset/core/IForceable.h"

#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkPlayset::Core {

// The uniform x and y scale of a playset object, integrated by the playset: a scale velocity in scale units per
// step, pushed by forces along the object's world up direction. The distance view measures the scale in world
// distance through the object's size at scale 1; its setters and ApplyForce do nothing while that size is 0.
// Every write of the scale raises OnDidScale, also of an equal scale.
class Scaleable : public DegreeOfFreedom, public IForceable {
public:
    Engine::EventSink<Scaleable*> OnDidScale() { return m_OnDidScale; }

    // The local y scale; setting makes x and y that value (z kept); an exact 0 is ignored.
    float Scale() const;
    void SetScale(float scale);
    float ScaleVelocity() const { return m_ScaleVelocity; }
    void SetScaleVelocity(float velocity) { m_ScaleVelocity = velocity; }
    // The world up direction, along which forces scale.
    Engine::Vector2 ScaleAxis() const;
    // UnscaledSize * (Scale - 1).
    float ScaleDistance() const { return m_UnscaledSize * (Scale() - 1.0f); }
    void SetScaleDistance(float distance);
    // UnscaledSize * ScaleVelocity.
    float DistanceVelocity() const { return m_UnscaledSize * m_ScaleVelocity; }
    void SetDistanceVelocity(float velocity);
    float UnscaledSize() const { return m_UnscaledSize; }
    void SetUnscaledSize(float size) { m_UnscaledSize = size; }

    // The force's part along ScaleAxis, over the mass, changes DistanceVelocity.
    void ApplyForce(Engine::Vector2 force) override;
    // One step: Scale += ScaleVelocity.
    void ApplyVelocity() { SetScale(Scale() + m_ScaleVelocity); }

private:
    ENGINE_TYPE_ACCESS(Scaleable);

    Engine::Event<Scaleable*> m_OnDidScale;
    float m_ScaleVelocity = 0.0f;
    float m_UnscaledSize = 0.0f;
};

} // namespace PelkPlayset::Core
