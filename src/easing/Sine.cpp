/*
 * Evaluates sine easing from quarter and half cosine or sine waves, without branches.
 */
#include "src/easing/Sine.h"

#include <cmath>

namespace PelkEasing {

namespace {
constexpr float HalfPi = 1.5707964f;
constexpr float Pi = 3.1415927f;
} // namespace

float Sine::_EaseIn(float t, float b, float c, float d) {
    return -c * std::cos(t / d * HalfPi) + c + b;
}

float Sine::_EaseOut(float t, float b, float c, float d) {
    return c * std::sin(t / d * HalfPi) + b;
}

float Sine::_EaseInOut(float t, float b, float c, float d) {
    // The cosine runs from 1 to -1, so the factor of c goes from 0 to 1.
    return -c / 2.0f * (std::cos(Pi * t / d) - 1.0f) + b;
}

} // namespace PelkEasing
