#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Utility {

// Keeps one of its object's direct children, drawn uniformly when it starts, and destroys the others.
class SelectRandomChildDestroyRest : public Engine::Behaviour {
protected:
    void Start() override;

private:
    ENGINE_TYPE_ACCESS(SelectRandomChildDestroyRest);

    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Utility
