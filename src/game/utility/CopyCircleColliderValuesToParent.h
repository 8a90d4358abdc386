#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class CircleCollider2D;
}

namespace Aerivo::Utility {

// A set-up step: when it starts, the radius of the circle collider on its own object is given to CopyTo, then
// that collider and this component are destroyed. Only the radius is copied.
class CopyCircleColliderValuesToParent : public Engine::Behaviour {
public:
    Engine::CircleCollider2D* CopyTo() const { return m_CopyTo.Get(); }
    void SetCopyTo(Engine::CircleCollider2D* collider) { m_CopyTo = collider; }

protected:
    void Start() override;

private:
    ENGINE_TYPE_ACCESS(CopyCircleColliderValuesToParent);

    Engine::CircleCollider2D* Collider();

    Engine::Ref<Engine::CircleCollider2D> m_CopyTo;
    Engine::Ref<Engine::CircleCollider2D> m_Collider;
};

} // namespace Aerivo::Utility
