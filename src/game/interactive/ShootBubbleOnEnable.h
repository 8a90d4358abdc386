/*
 * Declares a behaviour that does its work in OnEnable, drawing an angle and a force from the
 * authored limits below and passing the result to the bubble that Bubble() finds.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Interactive {

class BubblePlaneController;

// Shoots the bubble on its object off at a random angle and force each time the object is enabled.
class ShootBubbleOnEnable : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(ShootBubbleOnEnable);

public:
    BubblePlaneController* Bubble();
    float MinShootForce() const { return m_MinShootForce; }
    void SetMinShootForce(float force) { m_MinShootForce = force; }
    float MaxShootForce() const { return m_MaxShootForce; }
    void SetMaxShootForce(float force) { m_MaxShootForce = force; }
    float MaximunShootAngle() const { return m_MaximunShootAngle; }
    // A limit in degrees to either side: the default of 40 allows angles from -40 to 40.
    void SetMaximunShootAngle(float degrees) { m_MaximunShootAngle = degrees; }
    bool AddPlaneVelocity() const { return m_AddPlaneVelocity; }
    void SetAddPlaneVelocity(bool add) { m_AddPlaneVelocity = add; }

protected:
    void OnEnable() override;

private:
    // Held as the base type and cast back in Bubble(), so only a BubblePlaneController may be
    // stored here.
    Engine::Ref<Engine::Behaviour> m_BubblePlaneController;
    float m_MinShootForce = 1.0f;
    float m_MaxShootForce = 5.0f;
    float m_MaximunShootAngle = 40.0f;
    bool m_AddPlaneVelocity = true;
};

} // namespace Aerivo::Interactive
