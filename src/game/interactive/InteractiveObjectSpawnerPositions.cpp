/*
 * Hands out the marker's transform, asking the engine for it on first use and keeping the
 * reference in m_Transform for later calls.
 */
#include "src/game/interactive/InteractiveObjectSpawnerPositions.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectSpawnerPositions,
            "Aerivo.Interactive.InteractiveObjectSpawnerPositions") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Interactive {

Engine::Transform* InteractiveObjectSpawnerPositions::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

} // namespace Aerivo::Interactive
