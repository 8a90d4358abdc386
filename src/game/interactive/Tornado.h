#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/physics2d/Collider2D.h"

namespace Engine {
class Transform;
}

namespace Aerivo::Interactive {

// A tornado's trigger: the plane's main collider entering it puts the plane into its tornado stall, records the
// tornado's moment and makes the passengers react.
class Tornado : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(Tornado);

public:
    virtual Engine::Collider2D* Collider();
    virtual Engine::Transform* Transform();

protected:
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    Engine::Ref<Engine::Collider2D> m_Collider;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Interactive
