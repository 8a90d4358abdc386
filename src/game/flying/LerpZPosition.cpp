/*
 * Moves an object's world z a fraction of the remaining way to its target each frame.
 */
#include "src/game/flying/LerpZPosition.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::LerpZPosition, "Aerivo.Flying.LerpZPosition") {
    type.Base<Engine::Behaviour>().Field("m_Ease", &Self::m_Ease).Field("m_GoToZValue", &Self::m_GoToZValue);
}

namespace Aerivo::Flying {

Engine::Transform* LerpZPosition::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void LerpZPosition::Update() {
    Engine::Transform* transform = Transform();
    const Engine::Vector3 position = transform->Position();
    // The fraction is frame time times ease: at ease 1 and 0.02 seconds, z goes from 10 toward 0
    // as 9.8, then 9.604, slowing as it nears.
    transform->SetPosition(
        Engine::Vector3::Lerp(position, {position.x, position.y, m_GoToZValue}, Engine::Time::DeltaTime() * m_Ease));
}

} // namespace Aerivo::Flying
