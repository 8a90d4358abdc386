#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkPlayset::Core {

class IMoveable;

// The gravity step of a falling item: m_Gravity is a velocity change per step, positive downward.
class Dropper : public Engine::Behaviour {
public:
    // (0, -m_Gravity).
    Engine::Vector2 Gravity() const { return {0.0f, -m_Gravity}; }
    void SetGravity(float gravity) { m_Gravity = gravity; }

    // Velocity += gravity on the item's moveable; nothing without one.
    static void ApplyDropForce(IMoveable* item, Engine::Vector2 gravity);
    // Gravity, then one ApplyVelocity; nothing without a moveable.
    void ApplyDropper(IMoveable* item);

private:
    ENGINE_TYPE_ACCESS(Dropper);

    float m_Gravity = 0.0f;
};

} // namespace PelkPlayset::Core
