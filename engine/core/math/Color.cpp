/*
 * Converts colours between RGB and HSV and prints them. Both directions split the hue circle into
 * six equal sectors.
 */
#include "engine/core/math/Color.h"

#include <cstdio>

namespace Engine {

void Color::RGBToHSV(const Color& color, float& h, float& s, float& v) {
    const float maximum = color.MaxColorComponent();
    const float minimum = Mathf::Min(Mathf::Min(color.r, color.g), color.b);
    const float delta = maximum - minimum;
    v = maximum;
    s = maximum > 0.0f ? delta / maximum : 0.0f;
    // Greys have no hue, and returning here avoids dividing by zero.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sixths;
    if (maximum == color.r)
        sixths = (color.g - color.b) / delta;
    else if (maximum == color.g)
        sixths = 2.0f + (color.b - color.r) / delta;
    else
        sixths = 4.0f + (color.r - color.g) / delta;
    // Hues just below red come out negative and wrap: (1, 0, 0.5) gives -0.5 sixths, so about
    // 0.917.
    h = Mathf::Repeat(sixths / 6.0f, 1.0f);
    if (h >= 1.0f) h = 0.0f;
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (!std::isfinite(h)) h = 0.0f;
    s = Mathf::Clamp01(s);
    v = Mathf::Clamp01(v);
    const float sixths = Mathf::Repeat(h, 1.0f) * 6.0f;
    // The modulo covers a product that rounds up to 6.
    const int sector = static_cast<int>(std::floor(sixths)) % 6;
    const float f = sixths - std::floor(sixths);
    // Within a sector p is the lowest channel, q falls and t rises. Hue 0.25 at full s and v gives
    // sector 1, f = 0.5 and (0.5, 1, 0).
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

std::string Color::ToString() const {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "RGBA(%.3f, %.3f, %.3f, %.3f)", r, g, b, a);
    return buffer;
}

} // namespace Engine
