#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Transform;
}

namespace Aerivo::Flying {

// Eases the object's world depth toward a set value, leaving x and y alone.
class LerpZPosition : public Engine::Behaviour {
public:
    Engine::Transform* Transform();
    float GoToZValue() const { return m_GoToZValue; }
    void SetGoToZValue(float z) { m_GoToZValue = z; }

protected:
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(LerpZPosition);

    float m_Ease = 1.0f;
    float m_GoToZValue = 0.0f;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Flying
