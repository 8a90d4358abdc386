#pragma once

#include <cstdint>

namespace Aerivo::Flying::Buffs {

// What a buff or an effect affects: flags the buff controller reads when it sums the buffs on a target.
enum class BuffEffect : int32_t {
    None = 0,
    // Acts by itself (camera, flock, spawned object, paint refresh, distance limit).
    Custom = 1,
    Trail = 2,
    Weapon = 4,
    Speed = 8,
    Acceleration = 16,
    RotationOffset = 32,
    All = -1,
};

constexpr BuffEffect operator|(BuffEffect a, BuffEffect b) {
    return static_cast<BuffEffect>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr BuffEffect operator&(BuffEffect a, BuffEffect b) {
    return static_cast<BuffEffect>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr BuffEffect& operator|=(BuffEffect& a, BuffEffect b) {
    return a = a | b;
}

} // namespace Aerivo::Flying::Buffs
