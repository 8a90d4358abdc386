#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Transform;
}

namespace Aerivo::Interactive {

// A marker point of a spawner: its place in the hierarchy is the point.
class InteractiveObjectSpawnerPositions : public Engine::Behaviour {
public:
    Engine::Transform* Transform();

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectSpawnerPositions);

    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Interactive
