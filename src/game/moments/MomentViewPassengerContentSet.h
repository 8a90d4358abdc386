#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace Aerivo::Moments {

// A passenger slot of a photo set: its direct children are named after the passenger types.
class MomentViewPassengerContentSet : public Engine::Behaviour {
public:
    Engine::Transform* Transform();
    // Shows the direct child of that name and hides the others.
    void ConfigPassenger(const std::string& passengerName);

private:
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Moments
