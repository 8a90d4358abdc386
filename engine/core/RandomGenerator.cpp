#include "engine/core/RandomGenerator.h"

namespace Engine {

namespace {

constexpr uint32_t RotateLeft(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// Spreads the seed over the state words so that neighbouring seeds start far apart.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

void RandomGenerator::InitState(uint32_t seed) {
    uint64_t x = seed;
    const uint64_t a = SplitMix64(x);
    const uint64_t b = SplitMix64(x);
    m_State.s[0] = static_cast<uint32_t>(a);
    m_State.s[1] = static_cast<uint32_t>(a >> 32);
    m_State.s[2] = static_cast<uint32_t>(b);
    m_State.s[3] = static_cast<uint32_t>(b >> 32);
    if (m_State == State{}) m_State.s[0] = 1;
}

void RandomGenerator::SetState(const State& state) {
    if (state == State{})
        InitState(0);
    else
        m_State = state;
}

uint32_t RandomGenerator::NextUInt() {
    uint32_t* s = m_State.s;
    const uint32_t result = RotateLeft(s[1] * 5u, 7) * 9u;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

float RandomGenerator::Value() {
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable and every step is exact in a float.
    return static_cast<float>(static_cast<double>(NextUInt() >> 8) / 16777215.0);
}

float RandomGenerator::NextValue() {
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
}

int RandomGenerator::NextInt() {
    return Range(0, 2147483647);
}

int RandomGenerator::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejects the few values that would make the low results more likely than the high ones.
    const uint32_t threshold = (0u - span) % span;
    uint32_t r = NextUInt();
    while (r < threshold)
        r = NextUInt();
    return static_cast<int>(static_cast<int64_t>(min) + r % span);
}

float RandomGenerator::Range(float min, float max) {
    const float v = min + (max - min) * Value();
    return min <= max ? Mathf::Clamp(v, min, max) : Mathf::Clamp(v, max, min);
}

Vector2 RandomGenerator::InsideUnitCircle() {
    for (;;) {
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomGenerator::InsideUnitSphere() {
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomGenerator::OnUnitSphere() {
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        const float sqr = p.SqrMagnitude();
        // Points very near the centre would lose precision when scaled up.
        if (sqr <= 1.0f && sqr > 1e-4f) return p / std::sqrt(sqr);
    }
}

Quaternion RandomGenerator::RotationUniform() {
    // A uniform point on the unit 3-sphere is a uniform rotation.
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        const float w = Range(-1.0f, 1.0f);
        const float sqr = x * x + y * y + z * z + w * w;
        if (sqr <= 1.0f && sqr > 1e-4f) {
            const float inv = 1.0f / std::sqrt(sqr);
            return {x * inv, y * inv, z * inv, w * inv};
        }
    }
}

} // namespace Engine
