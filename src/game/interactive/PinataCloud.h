#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Interactive {

// A cloud from which a pinata hangs on a rope. Once the pinata is gone (an action destroyed it) the cloud drifts
// up for good and the rope shrinks away along its length.
class PinataCloud : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(PinataCloud);

public:
    // The rope's final local scale: full width, no length.
    static constexpr Engine::Vector3 ROPE_GOTOSCALE{1, 0, 1};

    Engine::GameObject* Pinata() const { return m_Pinata.Get(); }
    void SetPinata(Engine::GameObject* pinata) { m_Pinata = pinata; }
    Engine::Transform* Rope() const { return m_Rope.Get(); }
    void SetRope(Engine::Transform* rope) { m_Rope = rope; }
    float FlyUpSpeed() const { return m_FlyUpSpeed; }
    void SetFlyUpSpeed(float speed) { m_FlyUpSpeed = speed; }
    Engine::Transform* Transform();

protected:
    void Update() override;

private:
    Engine::Ref<Engine::GameObject> m_Pinata;
    Engine::Ref<Engine::Transform> m_Rope;
    float m_FlyUpSpeed = 0.5f;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Interactive
