/*
 * Evaluates quintic easing on t scaled by the duration, using two joined curves for the in-out
 * form.
 */
#include "src/easing/Quintic.h"

#include <cmath>

namespace PelkEasing {

float Quintic::_EaseIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t * t + b;
}

float Quintic::_EaseOut(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * (t * t * t * t * t + 1.0f) + b;
}

float Quintic::_EaseInOut(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t * t * t + b;
    // Maps 1..2 to -1..0, so this half runs from b + c / 2 to b + c.
    t -= 2.0f;
    return c / 2.0f * (t * t * t * t * t + 2.0f) + b;
}

} // namespace PelkEasing
