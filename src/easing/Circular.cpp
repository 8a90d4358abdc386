/*
 * Evaluates circular easing from square-root arcs, with t scaled by the duration d first.
 */
#include "src/easing/Circular.h"

#include <cmath>

namespace PelkEasing {

float Circular::_EaseIn(float t, float b, float c, float d) {
    t /= d;
    // Past t = d the root's argument turns negative and the result is NaN.
    return -c * (std::sqrt(1.0f - t * t) - 1.0f) + b;
}

float Circular::_EaseOut(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * std::sqrt(1.0f - t * t) + b;
}

float Circular::_EaseInOut(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - t * t) - 1.0f) + b;
    // At the midpoint t goes from 1 to -1, the root is 0 and the result is b + c / 2.
    t -= 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - t * t) + 1.0f) + b;
}

} // namespace PelkEasing
