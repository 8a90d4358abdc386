#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Flying {

// Makes its object drift along the plane's direction of flight at a share of the plane's cruising speed, easing
// into the drift and turning with the plane.
class FlyDirectionOfPlane : public Engine::Behaviour {
public:
    // The share of the speed difference closed in each frame.
    static constexpr float VelocityEase = 0.01f;

    float PlaneVelocityPercent() const { return m_PlaneVelocityPercent; }
    Engine::Vector3 Velocity() const { return m_Velocity; }

protected:
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(FlyDirectionOfPlane);

    float m_PlaneVelocityPercent = 0.8f;
    Engine::Vector3 m_Velocity;
};

} // namespace Aerivo::Flying
