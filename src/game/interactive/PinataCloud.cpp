#include "src/game/interactive/PinataCloud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::PinataCloud, "Aerivo.Interactive.PinataCloud") {
    type.Base<Engine::Behaviour>()
        .Field("m_Pinata", &Self::m_Pinata)
        .Field("m_Rope", &Self::m_Rope)
        .Field("m_FlyUpSpeed", &Self::m_FlyUpSpeed);
}

namespace Aerivo::Interactive {

Engine::Transform* PinataCloud::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void PinataCloud::Update() {
    if (m_Pinata) return;
    const float dt = Engine::Time::DeltaTime();
    Engine::Transform* cloud = Transform();
    cloud->SetPosition(cloud->Position() + Engine::Vector3::Up() * (m_FlyUpSpeed * dt));
    // A fraction of the way per frame, so the length decays by about 63 % a second and never quite reaches 0.
    if (Engine::Transform* rope = m_Rope.Get())
        rope->SetLocalScale(Engine::Vector3::Lerp(rope->LocalScale(), ROPE_GOTOSCALE, dt));
}

} // namespace Aerivo::Interactive
