#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/GradientAlphaKey.h"
#include "engine/core/math/GradientColorKey.h"
#include "engine/core/math/GradientMode.h"

#include <vector>

namespace Engine {

// Colour over t in [0, 1] from separate colour and alpha keys. A new gradient is opaque white.
class Gradient {
public:
    static constexpr int MaxKeys = 8;

    Gradient();

    // Keys are sorted by time; only the first MaxKeys of each list are kept and times are clamped to [0, 1].
    // An empty list stands for opaque white (colour) or 1 (alpha).
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return m_ColorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return m_AlphaKeys; }
    GradientMode Mode() const { return m_Mode; }
    void SetMode(GradientMode mode) { m_Mode = mode; }

    // t is clamped to [0, 1]; colour and alpha follow their own keys, holding the end keys' values outside them.
    Color Evaluate(float t) const;

private:
    std::vector<GradientColorKey> m_ColorKeys;
    std::vector<GradientAlphaKey> m_AlphaKeys;
    GradientMode m_Mode = GradientMode::Blend;
};

} // namespace Engine
