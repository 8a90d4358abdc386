#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"
#include "src/playset/core/Rotatable.h"

namespace PelkPlayset::Core {

// A rotatable swinging under gravity at its arm end, with damping; offered for scenes (nothing steps it on its
// own). Without a rotatable (authored, or the nearest on this object or above) the step does nothing.
class Pendulum : public Engine::Behaviour {
public:
    Core::Rotatable* Rotatable();
    void SetRotatable(Core::Rotatable* rotatable) { m_Rotatable = rotatable; }
    // (0, -m_Gravity): a velocity change per step at the arm end.
    Engine::Vector2 Gravity() const { return {0.0f, -m_Gravity}; }
    void SetGravity(float gravity) { m_Gravity = gravity; }
    float Damping() const { return m_Damping; }
    void SetDamping(float damping) { m_Damping = damping; }

    // One step: damping, gravity, one integration.
    void ApplyPendulum();

    static void ApplyDamping(Core::Rotatable* rotatable, float damping);
    // Only gravity's part across the arm turns the rotatable; nothing for a null one.
    static void ApplyGravity(Core::Rotatable* rotatable, Engine::Vector2 gravity);
    // Kinetic energy of the arm end plus its height above the lowest point times |gravity|; a zero-length arm has
    // no height.
    static float CalculateEnergy(Engine::Vector2 gravity, Engine::Vector2 endPoint, Engine::Vector2 linearVelocity);

private:
    ENGINE_TYPE_ACCESS(Pendulum);

    Engine::Ref<Core::Rotatable> m_Rotatable;
    float m_Gravity = 0.0f;
    float m_Damping = 0.0f;
};

} // namespace PelkPlayset::Core
