#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Aerivo::Moments {

// Marks a seat of a photo-set plane; seats are in hierarchy order.
class MomentPassengerSpawnPosition : public Engine::Behaviour {
public:
    Engine::Transform* Transform();

private:
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Moments
