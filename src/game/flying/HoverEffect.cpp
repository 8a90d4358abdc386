/*
 * Moves an object along its up axis by a sine of a running phase. Start records the rest position
 * and may randomize the phase; Update advances the phase, picks a new amount at each full turn and
 * writes the position.
 */
#include "src/game/flying/HoverEffect.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"

#include <cmath>

ENGINE_TYPE(Aerivo::Flying::HoverEffect, "Aerivo.Flying.HoverEffect") {
    type.Base<Engine::Behaviour>()
        .Field("m_Frequency", &Self::m_Frequency)
        .Field("m_AmountMin", &Self::m_AmountMin)
        .Field("m_AmountMax", &Self::m_AmountMax)
        .Field("m_RandomStartSineValue", &Self::m_RandomStartSineValue);
}

namespace Aerivo::Flying {

namespace {
constexpr float FullTurn = 2.0f * Engine::Mathf::PI;
}

Engine::Transform* HoverEffect::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void HoverEffect::RandomizeHoverAmount() {
    m_CurrentHoverAmount = Engine::Random::Range(m_AmountMin, m_AmountMax);
}

void HoverEffect::Start() {
    m_OriginalPosition = Transform()->LocalPosition();
    if (m_RandomStartSineValue) m_CurrentValue = Engine::Random::Range(0.0f, FullTurn);
}

void HoverEffect::Update() {
    // The frequency is in radians per second: at the default 1, a period lasts about 6.28 seconds.
    m_CurrentValue += Engine::Time::DeltaTime() * m_Frequency;
    // The amount changes only here, where the sine is about zero, so the object does not jump.
    if (m_CurrentValue >= FullTurn) {
        m_CurrentValue = 0.0f;
        RandomizeHoverAmount();
    }
    Engine::Transform* transform = Transform();
    // Offsetting from the recorded position rather than the current one keeps the offsets from
    // adding up.
    transform->SetLocalPosition(m_OriginalPosition +
                                transform->Up() * (std::sin(m_CurrentValue) * m_CurrentHoverAmount));
}

} // namespace Aerivo::Flying
