/*
 * Bundles the effects found on and below the buff's object and passes each start, update, refresh,
 * use and end on to them. OnBuffStart must run first, since it fills both the effect list and
 * m_Affects, the union of what the effects touch. The getters test that union before they walk the
 * list. Expiry is checked after updates and uses, and removal goes through the BuffController.
 */
#include "src/game/flying/buffs/Buff.h"

#include "src/game/flying/buffs/BuffController.h"
#include "src/game/flying/buffs/BuffExtensions.h"
#include "src/game/flying/trails/PlaneTrailConfig.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Buffs::Buff, "Aerivo.Flying.Buffs.Buff") {
    type.Base<Engine::Behaviour>().Field("m_BuffPriority", &Self::m_BuffPriority);
}

namespace Aerivo::Flying::Buffs {

Engine::Transform* Buff::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

// By index, re-reading the list: only the start fills it, and an effect destroyed on its own reads as null.
template <class Visit> void Buff::ForEachEffect(Visit&& visit) {
    for (size_t i = 0; i < m_Effects.size(); ++i)
        if (IBuffEffect* live = m_Effects[i].Get()) visit(live);
}

// One expired effect ends the whole buff, even if others have time or uses left. Destroyed effects
// are skipped, so a buff with no live effect does not expire here.
bool Buff::BuffHasExpired() {
    for (const Engine::Ref<IBuffEffect>& effect : m_Effects)
        if (IBuffEffect* live = effect.Get(); live && live->BuffEffectHasExpired()) return true;
    return false;
}

// The first live effect, in list order, that has the trail flag and a config wins; one with the
// flag but no config is passed over.
const Trails::PlaneTrailConfig* Buff::TrailConfig() {
    if (!BuffExtensions::HasFlag(m_Affects, BuffEffect::Trail)) return nullptr;
    for (const Engine::Ref<IBuffEffect>& effect : m_Effects) {
        IBuffEffect* live = effect.Get();
        if (!live || !BuffExtensions::HasFlag(live->Affects(), BuffEffect::Trail)) continue;
        if (const Trails::PlaneTrailConfig* config = live->TrailConfig()) return config;
    }
    return nullptr;
}

Engine::Asset<Engine::GameObject> Buff::AmmoPrefab() {
    if (!BuffExtensions::HasFlag(m_Affects, BuffEffect::Weapon)) return nullptr;
    for (const Engine::Ref<IBuffEffect>& effect : m_Effects) {
        IBuffEffect* live = effect.Get();
        if (!live || !BuffExtensions::HasFlag(live->Affects(), BuffEffect::Weapon)) continue;
        if (Engine::Asset<Engine::GameObject> prefab = live->WeaponAmmoPrefab()) return prefab;
    }
    return nullptr;
}

// The getter comes in as a member pointer, so the three boosts share this loop. An effect counts
// only if it carries the flag: speed boosts of 1.5 and 2 give 3.5, while a value from an effect
// without the flag is left out.
float Buff::Sum(BuffEffect flag, float (IBuffEffect::*value)()) {
    if (!BuffExtensions::HasFlag(m_Affects, flag)) return 0.0f;
    float sum = 0.0f;
    for (const Engine::Ref<IBuffEffect>& effect : m_Effects)
        if (IBuffEffect* live = effect.Get(); live && BuffExtensions::HasFlag(live->Affects(), flag))
            sum += (live->*value)();
    return sum;
}

float Buff::SpeedBoost() {
    return Sum(BuffEffect::Speed, &IBuffEffect::SpeedBoost);
}

float Buff::AccelerationBoost() {
    return Sum(BuffEffect::Acceleration, &IBuffEffect::AccelerationBoost);
}

float Buff::RotationOffset() {
    return Sum(BuffEffect::RotationOffset, &IBuffEffect::RotationOffset);
}

void Buff::OnBuffStart(IBuffable* target, Engine::Transform* source) {
    // Emptied first so that a second start does not list the effects twice.
    m_Effects.clear();
    for (IBuffEffect* effect : GetComponentsInChildren<IBuffEffect>(true))
        m_Effects.emplace_back(effect);
    m_Affects = BuffEffect::None;
    for (const Engine::Ref<IBuffEffect>& effect : m_Effects)
        m_Affects |= effect->Affects();
    // Effects start only after the list and the union are complete, so one that asks the buff for
    // its values while starting gets them from all effects.
    ForEachEffect([&](IBuffEffect* effect) { effect->OnBuffEffectStart(this, target, source); });
}

void Buff::OnBuffUpdate(IBuffable* target) {
    ForEachEffect([&](IBuffEffect* effect) { effect->OnBuffEffectUpdate(this, target); });
    // Checked after the loop, so an expiring effect still gets its last update, and removal cannot
    // disturb the walk over the list.
    if (BuffHasExpired()) RemoveBuff(target);
}

void Buff::OnBuffEnd(IBuffable* target) {
    ForEachEffect([&](IBuffEffect* effect) { effect->OnBuffEffectEnd(this, target); });
}

void Buff::OnBuffRefresh(IBuffable* target, const Engine::GameObject* refreshingPrefab, Engine::Transform* source) {
    ForEachEffect([&](IBuffEffect* effect) { effect->OnBuffEffectRefresh(this, target, refreshingPrefab, source); });
}

// Spends one use on each effect that matches the filter. A usage effect with 1 left drops to 0,
// and the buff is removed in this same call rather than at the next update.
void Buff::UseBuff(IBuffable* target, BuffEffect effectFilter) {
    ForEachEffect([&](IBuffEffect* effect) {
        if (BuffExtensions::HasFlag(effect->Affects(), effectFilter)) effect->UseBuffEffect();
    });
    if (BuffHasExpired()) RemoveBuff(target);
}

// Goes through the controller instead of ending the effects directly, so that the controller
// learns of the removal.
void Buff::RemoveBuff(IBuffable* target) {
    BuffController::Instance()->RemoveBuff(this, target);
}

} // namespace Aerivo::Flying::Buffs
