#pragma once

#include "src/game/flying/buffs/BaseBuffEffect.h"
#include "src/game/flying/trails/PlaneTrailConfig.h"

namespace Aerivo::Flying::Buffs {

// Gives the plane another trail; a refresh is passed on to the trail this buff made, when the plane carries it.
class TrailBuffEffect : public BaseBuffEffect {
    ENGINE_TYPE_ACCESS(TrailBuffEffect);

public:
    BuffEffect Affects() override { return BuffEffect::Trail; }
    const Trails::PlaneTrailConfig* TrailConfig() override { return &m_TrailConfig; }
    void OnBuffEffectRefresh(IBuff* buff, IBuffable* target, const Engine::GameObject* refreshingPrefab,
                             Engine::Transform* source) override;

    Trails::PlaneTrailConfig& Config() { return m_TrailConfig; }

private:
    Trails::PlaneTrailConfig m_TrailConfig;
};

} // namespace Aerivo::Flying::Buffs
