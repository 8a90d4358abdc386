#include "src/game/ScaleToZeroAndDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::ScaleToZeroAndDestroy, "Aerivo.ScaleToZeroAndDestroy") {
    type.Base<Engine::Behaviour>().Field("m_Delay", &Self::m_Delay).Field("m_Ease", &Self::m_Ease);
}

namespace Aerivo {

void ScaleToZeroAndDestroy::Start() {
    m_Transform = GetTransform();
    // The delay runs on the game clock, so a paused game holds it like the shrinking itself.
    SetEnabled(false);
    Invoke([this] { SetEnabled(true); }, m_Delay, "Shrink");
}

void ScaleToZeroAndDestroy::Update() {
    const Engine::Vector3 scale = m_Transform->LocalScale();
    const Engine::Vector3 next =
        scale + (Engine::Vector3::Zero() - scale) * Engine::Mathf::Clamp01(Engine::Time::DeltaTime() * m_Ease);
    m_Transform->SetLocalScale(next);
    if (next.Magnitude() < 0.05f) Destroy(GetGameObject());
}

} // namespace Aerivo
