/*
 * Evaluates quadratic easing on t scaled by the duration, using two joined parabolas for the
 * in-out form.
 */
#include "src/easing/Quadratic.h"

#include <cmath>

namespace PelkEasing {

float Quadratic::_EaseIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t + b;
}

float Quadratic::_EaseOut(float t, float b, float c, float d) {
    t /= d;
    return -c * t * (t - 2.0f) + b;
}

float Quadratic::_EaseInOut(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t + b;
    // At the midpoint t becomes 0, so this half starts at b + c / 2.
    t -= 1.0f;
    return -c / 2.0f * (t * (t - 2.0f) - 1.0f) + b;
}

} // namespace PelkEasing
