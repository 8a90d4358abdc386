#pragma once

#include "src/game/flying/buffs/BuffEffect.h"

namespace Aerivo::Flying::Buffs {

class BuffExtensions {
public:
    // Whether every bit of checkFlag is set: every value has None, and All has every flag.
    static constexpr bool HasFlag(BuffEffect effect, BuffEffect checkFlag) { return (effect & checkFlag) == checkFlag; }
};

} // namespace Aerivo::Flying::Buffs
