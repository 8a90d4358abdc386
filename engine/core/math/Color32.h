/*
 * Stores a colour in four bytes and converts it to and from the float Color. Bytes survive a round
 * trip through Color, while a float moves to the nearest of 256 steps. Blending works on the bytes
 * directly, and Lerp only limits t before handing over to LerpUnclamped.
 */
#pragma once

#include "engine/core/math/Color.h"

#include <cstdint>
#include <string>

namespace Engine {

// RGBA colour with 8-bit components.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each component is round(clamp01(c) * 255).
    Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    // t clamped to 0..1, components rounded to the nearest value.
    static Color32 Lerp(const Color32& x, const Color32& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // Components outside 0..255 are clamped.
    static Color32 LerpUnclamped(const Color32& x, const Color32& y, float t) {
        // Mixing in float keeps falling or overshooting values from wrapping: 200 to 100 gives 175
        // at t = 0.25, and at t = 3 gives -100, clamped to 0.
        auto mix = [t](uint8_t from, uint8_t to) {
            const float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
            return static_cast<uint8_t>(Mathf::Clamp(std::round(v), 0.0f, 255.0f));
        };
        return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
    }

    // "RGBA(255, 0, 0, 255)"
    std::string ToString() const;

private:
    // NaN becomes 0.
    static uint8_t ToByte(float c) {
        // The comparison is false for NaN and negatives, so neither reaches the cast. 0.5 becomes
        // round(127.5) = 128.
        return c > 0.0f ? static_cast<uint8_t>(std::round(Mathf::Min(c, 1.0f) * 255.0f)) : 0;
    }
};

// Exact, unlike the tolerance used for Color.
constexpr bool operator==(const Color32& x, const Color32& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color32& x, const Color32& y) {
    return !(x == y);
}

} // namespace Engine
