#pragma once

#include <cstdint>

namespace Aerivo::Flying::Buffs {

// How an effect's life ends: never, after a time, or after a number of uses.
enum class BuffLifeMode : int32_t { Permanent = 0, Time = 1, Usage = 2 };

} // namespace Aerivo::Flying::Buffs
