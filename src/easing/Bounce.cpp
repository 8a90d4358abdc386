/*
 * Computes the bounce curves from time, start, change and duration, building the in and in-out
 * forms from the out form.
 */
#include "src/easing/Bounce.h"

namespace PelkEasing {

float Bounce::_EaseIn(float t, float b, float c, float d) {
    return c - _EaseOut(d - t, 0.0f, c, d) + b;
}

float Bounce::_EaseOut(float t, float b, float c, float d) {
    t /= d;
    if (t < 1.0f / 2.75f) return c * (7.5625f * t * t) + b;
    if (t < 2.0f / 2.75f) {
        // Centres the parabola on its low point at 0.75 of the change; 0.5 / 2.75 to either side
        // the square term adds 0.25, reaching the full change.
        t -= 1.5f / 2.75f;
        return c * (7.5625f * t * t + 0.75f) + b;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return c * (7.5625f * t * t + 0.9375f) + b;
    }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f) + b;
}

float Bounce::_EaseInOut(float t, float b, float c, float d) {
    if (t < d / 2.0f) return _EaseIn(t * 2.0f, 0.0f, c, d) * 0.5f + b;
    return _EaseOut(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}

} // namespace PelkEasing
