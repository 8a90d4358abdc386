#pragma once

#include "src/playset/core/IForceable.h"
#include "src/playset/core/Moveable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkPlayset::Core {

// Pushes a force into a moveable's world velocity through its mass; ignores forces without a moveable or while
// the mass is not above 0.
class MoveableForceApplier : public Engine::Behaviour, public IForceable {
public:
    Core::Moveable* Moveable() const { return m_Moveable.Get(); }
    float Mass() const { return m_Mass; }
    void SetMoveable(Core::Moveable* moveable) { m_Moveable = moveable; }
    void SetMass(float mass) { m_Mass = mass; }

    // Velocity += force / mass.
    void ApplyForce(Engine::Vector2 force) override;

private:
    ENGINE_TYPE_ACCESS(MoveableForceApplier);

    Engine::Ref<Core::Moveable> m_Moveable;
    float m_Mass = 0.0f;
};

} // namespace PelkPlayset::Core
