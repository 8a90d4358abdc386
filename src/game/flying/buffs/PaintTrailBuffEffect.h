#pragma once

#include "src/game/flying/buffs/BaseBuffEffect.h"

namespace Aerivo::Flying::Buffs {

// On a refresh the plane drops its trail and attaches the best one again, so a new paint starts a new ribbon.
class PaintTrailBuffEffect : public BaseBuffEffect {
public:
    BuffEffect Affects() override { return BuffEffect::Custom; }
    void OnBuffEffectRefresh(IBuff* buff, IBuffable* target, const Engine::GameObject* refreshingPrefab,
                             Engine::Transform* source) override;
};

} // namespace Aerivo::Flying::Buffs
