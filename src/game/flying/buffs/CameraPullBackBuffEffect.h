#pragma once

#include "src/game/flying/buffs/BaseBuffEffect.h"

namespace Aerivo::Flying::Buffs {

// Holds one count of the flight camera's pull-back from the buff's start to its end.
class CameraPullBackBuffEffect : public BaseBuffEffect {
public:
    BuffEffect Affects() override { return BuffEffect::Custom; }
    void OnBuffEffectStart(IBuff* buff, IBuffable* target, Engine::Transform* source) override;
    void OnBuffEffectEnd(IBuff* buff, IBuffable* target) override;
};

} // namespace Aerivo::Flying::Buffs
