/*
 * Shakes the target's visuals by giving them a new random local offset at each update while the
 * clock is within the jitter time. A refresh rewinds the clock, so the shake starts over, and the
 * end hook puts the visuals back at their local origin.
 */
#include "src/game/flying/buffs/BuffPlaneJitterEffect.h"

#include "src/game/flying/buffs/IBuffable.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Buffs::BuffPlaneJitterEffect, "Aerivo.Flying.Buffs.BuffPlaneJitterEffect") {
    type.Base<Aerivo::Flying::Buffs::BaseBuffEffect>()
        .Field("m_JitterAmount", &Self::m_JitterAmount)
        .Field("m_JitterFrequency", &Self::m_JitterFrequency)
        .Field("m_JitterTime", &Self::m_JitterTime);
}

namespace Aerivo::Flying::Buffs {

void BuffPlaneJitterEffect::OnBuffEffectRefresh(IBuff* buff, IBuffable* target,
                                                const Engine::GameObject* refreshingPrefab, Engine::Transform* source) {
    BaseBuffEffect::OnBuffEffectRefresh(buff, target, refreshingPrefab, source);
    m_CurrentTime = 0.0f;
}

void BuffPlaneJitterEffect::OnBuffEffectUpdate(IBuff* buff, IBuffable* target) {
    BaseBuffEffect::OnBuffEffectUpdate(buff, target);
    const float delta = Engine::Time::DeltaTime();
    m_CurrentTime += delta;
    // Past the jitter time the visuals are no longer written, so they hold their last offset until
    // a refresh or the end.
    if (m_CurrentTime > m_JitterTime) return;
    m_CurrentValue += delta * m_JitterFrequency;
    Engine::Transform* visuals = target ? target->VisualsTransform() : nullptr;
    if (!visuals) return;
    // Sideways in [-1, 1] and down by 0 or 1: the looks never jump upward.
    const float x = Engine::Random::Range(-1.0f, 1.0f);
    // The integer range leaves out its upper bound, so this is -1 or 0.
    const float y = static_cast<float>(Engine::Random::Range(-1, 1));
    const Engine::Vector3 offset(x, y, 0.0f);
    // Normalised, so the random values choose only the direction: with an amount of 0.1, x 0.5 and
    // y 0 give a full 0.1 sideways.
    visuals->SetLocalPosition(offset.Normalized() * m_JitterAmount);
}

void BuffPlaneJitterEffect::OnBuffEffectEnd(IBuff* buff, IBuffable* target) {
    BaseBuffEffect::OnBuffEffectEnd(buff, target);
    if (Engine::Transform* visuals = target ? target->VisualsTransform() : nullptr)
        visuals->SetLocalPosition(Engine::Vector3::Zero());
}

} // namespace Aerivo::Flying::Buffs
