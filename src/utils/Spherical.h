#pragma once

namespace PelkUtils {

// A 3D point in spherical form; Theta (around z from x) and Phi (from +z) in radians.
struct Spherical {
    float Radius = 0.0f;
    float Theta = 0.0f;
    float Phi = 0.0f;
};

} // namespace PelkUtils
