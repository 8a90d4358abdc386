#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Transform;
}

namespace Aerivo::Interactive {

// Turns the object to face the way the plane passes through it: the first plane collider to enter is held and sets
// the x scale to 1 when the plane moves right, -1 otherwise; only that collider's exit releases it.
class FlipScaleOnTriggerEnter : public Engine::Behaviour {
public:
    Engine::Transform* Transform();
    Engine::Collider2D* Collider() const { return m_Collider.Get(); }

protected:
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerExit2D(Engine::Collider2D* other) override;

private:
    ENGINE_TYPE_ACCESS(FlipScaleOnTriggerEnter);

    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Ref<Engine::Collider2D> m_Collider;
};

} // namespace Aerivo::Interactive
