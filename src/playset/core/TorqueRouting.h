#pragma once

#include "src/playset/core/ITorqueable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkPlayset::Core {

// Forwards a torque to an authored component that takes torques.
class TorqueRouting : public Engine::Behaviour {
public:
    // The target as ITorqueable; null when it is missing or takes no torques.
    ITorqueable* Target() const;
    void SetTarget(Engine::Component* target) { m_Target = target; }

    void ApplyTorque(float torque);

private:
    ENGINE_TYPE_ACCESS(TorqueRouting);

    Engine::Ref<Engine::Component> m_Target;
};

} // namespace PelkPlayset::Core
