/*
 * Computes repeatable 2D gradient noise from a permutation table built at compile time.
 * PerlinNoise hashes the four corners of the cell around a point through that table, turns them
 * into Gradient values and blends these with weights eased by Fade. The pattern repeats every 256
 * units along x and y.
 */
#include "engine/core/math/Mathf.h"

#include <array>

namespace Engine {

namespace {

// A fixed shuffle of 0..255 (Fisher-Yates driven by a small LCG), doubled to avoid wrapping the index.
constexpr std::array<uint8_t, 512> MakePermutation() {
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i)
        p[i] = static_cast<uint8_t>(i);
    uint32_t state = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator have short periods, so they are shifted out; j lands in
        // 0..i.
        const int j = static_cast<int>((state >> 8) % static_cast<uint32_t>(i + 1));
        const uint8_t t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
    std::array<uint8_t, 512> doubled{};
    for (int i = 0; i < 512; ++i)
        doubled[i] = p[i & 255];
    return doubled;
}

constexpr std::array<uint8_t, 512> kPermutation = MakePermutation();

// Slope and curvature are zero at t = 0 and t = 1, so neighbouring cells join without visible
// creases.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

} // namespace

float Mathf::PerlinNoise(float x, float y) {
    // Converting NaN to int below would be undefined.
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // fmod first so huge coordinates cannot overflow the integer conversion.
    const int xi = static_cast<int>(std::fmod(fx, 256.0f)) & 255;
    // The mask lifts negative remainders into range: -3 becomes 253.
    const int yi = static_cast<int>(std::fmod(fy, 256.0f)) & 255;
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = Fade(dx);
    const float v = Fade(dy);
    // The largest index used below is 255 + 255 + 1 = 511, the last entry of the doubled table.
    const int a = kPermutation[xi] + yi;
    const int b = kPermutation[xi + 1] + yi;
    const float n00 = Gradient(kPermutation[a], dx, dy);
    const float n10 = Gradient(kPermutation[b], dx - 1.0f, dy);
    const float n01 = Gradient(kPermutation[a + 1], dx, dy - 1.0f);
    const float n11 = Gradient(kPermutation[b + 1], dx - 1.0f, dy - 1.0f);
    const float n = LerpUnclamped(LerpUnclamped(n00, n10, u), LerpUnclamped(n01, n11, u), v);
    return Clamp01((n + 1.0f) * 0.5f);
}

} // namespace Engine
