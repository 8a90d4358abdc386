#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <cstdint>

namespace Engine {

// Seeded pseudo-random sequence (xoshiro128**) built only on integer and IEEE arithmetic, so a seed gives the
// same values on every platform and compiler.
class RandomGenerator {
public:
    // The whole generator state; save it to resume a sequence later.
    struct State {
        uint32_t s[4] = {};

        friend bool operator==(const State&, const State&) = default;
    };

    explicit RandomGenerator(uint32_t seed = 0) { InitState(seed); }

    void InitState(uint32_t seed);
    State GetState() const { return m_State; }
    // An all-zero state (which would only ever yield zeros) is replaced by the state of seed 0.
    void SetState(const State& state);

    uint32_t NextUInt();
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [0, 1): 24 random bits, so every value is exact in a float and 1 never comes.
    float NextValue();
    // Uniform non-negative integer below 2^31 - 1.
    int NextInt();
    // Uniform in [min, maxExclusive); min when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    // Uniform between min and max, both ends included (either order).
    float Range(float min, float max);
    // Uniform in the unit disc / ball, on the unit sphere, and over all rotations.
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Quaternion RotationUniform();

private:
    State m_State;
};

} // namespace Engine
