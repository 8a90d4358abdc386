#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo {

// After its delay (on the game clock), eases the scale to zero and destroys the object once it is nearly gone.
class ScaleToZeroAndDestroy : public Engine::Behaviour {
public:
    float Delay() const { return m_Delay; }
    void SetDelay(float delay) { m_Delay = delay; }
    float Ease() const { return m_Ease; }
    void SetEase(float ease) { m_Ease = ease; }

protected:
    void Start() override;
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(ScaleToZeroAndDestroy);

    float m_Delay = 0.0f;
    float m_Ease = 1.0f;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo
