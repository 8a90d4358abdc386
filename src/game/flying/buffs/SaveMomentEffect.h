#pragma once

#include "src/game/flying/buffs/BaseBuffEffect.h"

namespace Aerivo::Flying::Buffs {

// Saves the photo moment of the moment trigger on its own object when the buff starts.
class SaveMomentEffect : public BaseBuffEffect {
public:
    void OnBuffEffectStart(IBuff* buff, IBuffable* target, Engine::Transform* source) override;
};

} // namespace Aerivo::Flying::Buffs
