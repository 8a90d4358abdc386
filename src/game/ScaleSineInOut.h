#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo {

// A pop: ScaleInOut grows the scale along a sine to the target and back to zero, in pi / ease seconds.
class ScaleSineInOut : public Engine::Behaviour {
public:
    void ScaleInOut() {
        m_Scaling = true;
        m_CurrentValue = 0.0f;
    }
    bool Scaling() const { return m_Scaling; }
    float CurrentValue() const { return m_CurrentValue; }

protected:
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(ScaleSineInOut);

    Engine::Vector3 m_ToScale = Engine::Vector3::One();
    float m_Ease = 5.0f;
    bool m_Scaling = false;
    float m_CurrentValue = 0.0f;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo
