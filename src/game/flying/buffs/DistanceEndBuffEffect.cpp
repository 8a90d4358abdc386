/*
 * Stores where the applier stood and, on each update, compares the target's distance from that
 * point in x and y with the limit. Start and refresh both go through Restart, which takes a new
 * point and clears the flag that marks the limit as passed. The expiry query reads that flag
 * together with the base class's own answer, so either one is enough.
 */
#include "src/game/flying/buffs/DistanceEndBuffEffect.h"

#include "src/game/flying/buffs/IBuffable.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Buffs::DistanceEndBuffEffect, "Aerivo.Flying.Buffs.DistanceEndBuffEffect") {
    type.Base<Aerivo::Flying::Buffs::BaseBuffEffect>().Field("m_MaxDistance", &Self::m_MaxDistance);
}

namespace Aerivo::Flying::Buffs {

bool DistanceEndBuffEffect::BuffEffectHasExpired() {
    return m_HasExceededMaxDistance || BaseBuffEffect::BuffEffectHasExpired();
}

void DistanceEndBuffEffect::Restart(Engine::Transform* source) {
    m_HasExceededMaxDistance = false;
    // Without an applier there is no place to measure from: the life alone ends the buff.
    m_HasStartPosition = source != nullptr;
    if (!source) return;
    const Engine::Vector3 position = source->Position();
    m_StartPosition = Engine::Vector2(position.x, position.y);
}

void DistanceEndBuffEffect::OnBuffEffectStart(IBuff* buff, IBuffable* target, Engine::Transform* source) {
    BaseBuffEffect::OnBuffEffectStart(buff, target, source);
    Restart(source);
}

void DistanceEndBuffEffect::OnBuffEffectRefresh(IBuff* buff, IBuffable* target,
                                                const Engine::GameObject* refreshingPrefab, Engine::Transform* source) {
    BaseBuffEffect::OnBuffEffectRefresh(buff, target, refreshingPrefab, source);
    Restart(source);
}

void DistanceEndBuffEffect::OnBuffEffectUpdate(IBuff* buff, IBuffable* target) {
    BaseBuffEffect::OnBuffEffectUpdate(buff, target);
    // Once the flag is set it stays set until the next Restart, so a target that returns inside
    // the limit does not revive the effect.
    if (m_HasExceededMaxDistance || !m_HasStartPosition || !target || !target->Transform()) return;
    const Engine::Vector3 position = target->Transform()->Position();
    const Engine::Vector2 offset = Engine::Vector2(position.x, position.y) - m_StartPosition;
    // Squares are compared, which spares the root. With the default 25 the bound is 625: an offset
    // of (20, 15) gives exactly 625 and stays, (20, 16) gives 656 and expires.
    if (offset.SqrMagnitude() > m_MaxDistance * m_MaxDistance) m_HasExceededMaxDistance = true;
}

} // namespace Aerivo::Flying::Buffs
