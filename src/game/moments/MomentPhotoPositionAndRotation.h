#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Moments {

// A marker under the photo pile: its world rotation is the tilt given to a card behind the front one.
class MomentPhotoPositionAndRotation : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(MomentPhotoPositionAndRotation);

public:
    Engine::Transform* Transform();

private:
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Moments
