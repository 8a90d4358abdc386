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

class IBuffable;

// A buff on a target: its group key, who applied it, its priority and expiry, what its effects add up to, and
// the hooks the buff controller drives.
class IBuff {
public:
    virtual ~IBuff() = default;
    virtual Engine::Transform* Transform() = 0;
    // The group key: buffs of one key share one slot on a target.
    virtual int BuffId() = 0;
    virtual void SetBuffId(int id) = 0;
    // Whatever applied or last refreshed the buff.
    virtual Engine::Transform* BuffSource() = 0;
    virtual void SetBuffSource(Engine::Transform* source) = 0;
    virtual int BuffPriority() = 0;
    virtual bool BuffHasExpired() = 0;
    // Game-clock seconds.
    virtual float LastBuffApplyTime() = 0;
    virtual void SetLastBuffApplyTime(float time) = 0;
    virtual BuffEffect Affects() = 0;
    virtual const Trails::PlaneTrailConfig* TrailConfig() = 0;
    virtual Engine::Asset<Engine::GameObject> AmmoPrefab() = 0;
    virtual float SpeedBoost() = 0;
    virtual float AccelerationBoost() = 0;
    virtual float RotationOffset() = 0;
    virtual void OnBuffStart(IBuffable* target, Engine::Transform* source) = 0;
    virtual void OnBuffRefresh(IBuffable* target, const Engine::GameObject* refreshingPrefab,
                               Engine::Transform* source) = 0;
    virtual void OnBuffUpdate(IBuffable* target) = 0;
    virtual void OnBuffEnd(IBuffable* target) = 0;
    // Spends one use of the effects that have the filter's flags.
    virtual void UseBuff(IBuffable* target, BuffEffect effectFilter) = 0;
    // Asks the buff controller to remove the buff.
    virtual void RemoveBuff(IBuffable* target) = 0;
};

} // namespace Aerivo::Flying::Buffs
