#include "src/game/flying/Passenger.h"

#include "src/game/utility/DepthGroup.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Passenger, "Aerivo.Flying.Passenger") {
    type.Base<Engine::Behaviour>().Field("m_PassengerType", &Self::m_PassengerType);
}

namespace Aerivo::Flying {

Utility::DepthGroup* Passenger::DepthGroup() const {
    return m_DepthGroup.Get();
}

void Passenger::SetDepthGroup(Utility::DepthGroup* group) {
    m_DepthGroup = group;
}

Engine::Transform* Passenger::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

} // namespace Aerivo::Flying
