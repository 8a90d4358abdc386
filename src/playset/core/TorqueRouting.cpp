/*
 * Passes a torque on to the referenced component, which is cast to ITorqueable anew at each call,
 * so a torque with no fitting target is simply dropped.
 */
#include "src/playset/core/TorqueRouting.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlayset::Core::TorqueRouting, "PelkPlayset.Core.TorqueRouting") {
    type.Base<Engine::Behaviour>().Field("m_Target", &Self::m_Target);
}

namespace PelkPlayset::Core {

ITorqueable* TorqueRouting::Target() const {
    return dynamic_cast<ITorqueable*>(m_Target.Get());
}

void TorqueRouting::ApplyTorque(float torque) {
    if (ITorqueable* target = Target()) target->ApplyTorque(torque);
}

} // namespace PelkPlayset::Core
