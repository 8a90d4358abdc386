#pragma once

#include "src/game/flying/buffs/BaseBuffEffect.h"

#include "engine/core/math/Vector2.h"

namespace Aerivo::Flying::Buffs {

// Ends the buff once the target is farther than the limit from where its applier stood when it applied or last
// refreshed the buff.
class DistanceEndBuffEffect : public BaseBuffEffect {
    ENGINE_TYPE_ACCESS(DistanceEndBuffEffect);

public:
    BuffEffect Affects() override { return BuffEffect::Custom; }
    bool BuffEffectHasExpired() override;
    void OnBuffEffectStart(IBuff* buff, IBuffable* target, Engine::Transform* source) override;
    void OnBuffEffectRefresh(IBuff* buff, IBuffable* target, const Engine::GameObject* refreshingPrefab,
                             Engine::Transform* source) override;
    void OnBuffEffectUpdate(IBuff* buff, IBuffable* target) override;

    void SetMaxDistance(float distance) { m_MaxDistance = distance; }
    Engine::Vector2 StartPosition() const { return m_StartPosition; }
    bool HasExceededMaxDistance() const { return m_HasExceededMaxDistance; }

private:
    void Restart(Engine::Transform* source);

    float m_MaxDistance = 25.0f;
    Engine::Vector2 m_StartPosition;
    bool m_HasExceededMaxDistance = false;
    bool m_HasStartPosition = false;
};

} // namespace Aerivo::Flying::Buffs
