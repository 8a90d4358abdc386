#pragma once

#include "src/game/flying/buffs/BuffEffect.h"

#include "engine/core/Asset.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Aerivo::Flying::Trails {
class PlaneTrailConfig;
}

namespace Aerivo::Flying::Buffs {

class IBuff;
class IBuffable;

// One effect of a buff: what it affects, when it has expired, its hooks, and the values the controller sums.
class IBuffEffect {
public:
    virtual ~IBuffEffect() = default;
    virtual BuffEffect Affects() = 0;
    virtual bool BuffEffectHasExpired() = 0;
    virtual void OnBuffEffectStart(IBuff* buff, IBuffable* target, Engine::Transform* source) = 0;
    virtual void OnBuffEffectRefresh(IBuff* buff, IBuffable* target, const Engine::GameObject* refreshingPrefab,
                                     Engine::Transform* source) = 0;
    virtual void OnBuffEffectUpdate(IBuff* buff, IBuffable* target) = 0;
    virtual void OnBuffEffectEnd(IBuff* buff, IBuffable* target) = 0;
    virtual void UseBuffEffect() = 0;
    // None when the effect supplies no trail.
    virtual const Trails::PlaneTrailConfig* TrailConfig() = 0;
    virtual Engine::Asset<Engine::GameObject> WeaponAmmoPrefab() = 0;
    virtual float SpeedBoost() = 0;
    virtual float AccelerationBoost() = 0;
    // Degrees.
    virtual float RotationOffset() = 0;
};

} // namespace Aerivo::Flying::Buffs
