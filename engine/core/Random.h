#pragma once

#include "engine/core/RandomGenerator.h"
#include "engine/core/math/Color.h"

namespace Engine {

// The one shared generator (main thread). Independent sequences use their own RandomGenerator.
class Random {
public:
    static void InitState(int seed);
    static RandomGenerator::State GetState();
    static void SetState(const RandomGenerator::State& state);
    // Reseeds with the fixed default seed, so every new engine instance starts from the same state.
    static void ResetForTests();

    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform in [0, 1), 1 excluded.
    static float NextValue();
    // Uniform non-negative integer below 2^31 - 1.
    static int NextInt();
    // Uniform in [min, maxExclusive); min when maxExclusive <= min.
    static int Range(int min, int maxExclusive);
    // Uniform between min and max, both ends included.
    static float Range(float min, float max);
    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Quaternion RotationUniform();
    // A colour with hue, saturation and value drawn uniformly from the given ranges (in [0, 1]) and alpha 1.
    static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                          float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f);

    static constexpr uint32_t DefaultSeed = 0x5EED2024u;
};

} // namespace Engine
