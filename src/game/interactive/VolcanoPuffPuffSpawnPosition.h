#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Interactive {

// Marks, under a volcano puff variant, a point where a smaller puff appears when the puff bursts.
class VolcanoPuffPuffSpawnPosition : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(VolcanoPuffPuffSpawnPosition);

public:
    Engine::Transform* Transform() {
        if (!m_Transform) m_Transform = GetTransform();
        return m_Transform.Get();
    }

private:
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Interactive
