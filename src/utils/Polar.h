#pragma once

namespace PelkUtils {

// A 2D point in polar form; Theta in radians.
struct Polar {
    float Radius = 0.0f;
    float Theta = 0.0f;
};

} // namespace PelkUtils
