/*
 * Evaluates the back curves between two floats or two vectors. The public forms take t as progress
 * and pass a duration of 1 to the underscored ones, whose arguments are time, start, change,
 * duration and overshoot. Vectors ease one 0..1 factor and scale the difference by it, so their
 * components overshoot together. Time is not clamped.
 */
#include "src/easing/Back.h"

#include <cmath>

namespace PelkEasing {

namespace {
constexpr float DefaultOvershoot = 1.70158f;
float Overshoot(float s) {
    return Back::_Approximately(s, 0.0f, 0.0001f) ? DefaultOvershoot : s;
}
} // namespace

float Back::EaseIn(float a, float b, float t, float overshoot) {
    return _EaseIn(t, a, b - a, 1.0f, overshoot);
}
float Back::EaseOut(float a, float b, float t, float overshoot) {
    return _EaseOut(t, a, b - a, 1.0f, overshoot);
}
float Back::EaseInOut(float a, float b, float t, float overshoot) {
    return _EaseInOut(t, a, b - a, 1.0f, overshoot);
}
Engine::Vector3 Back::EaseIn(const Engine::Vector3& a, const Engine::Vector3& b, float t, float overshoot) {
    return a + (b - a) * _EaseIn(t, 0.0f, 1.0f, 1.0f, overshoot);
}
Engine::Vector3 Back::EaseOut(const Engine::Vector3& a, const Engine::Vector3& b, float t, float overshoot) {
    return a + (b - a) * _EaseOut(t, 0.0f, 1.0f, 1.0f, overshoot);
}
Engine::Vector3 Back::EaseInOut(const Engine::Vector3& a, const Engine::Vector3& b, float t, float overshoot) {
    return a + (b - a) * _EaseInOut(t, 0.0f, 1.0f, 1.0f, overshoot);
}

// With the default overshoot, t = 0.5 gives 0.25 x (1.35079 - 1.70158), about -0.088 of the
// change: the curve dips below the start first.
float Back::_EaseIn(float t, float b, float c, float d, float s) {
    s = Overshoot(s);
    t /= d;
    return c * t * t * ((s + 1.0f) * t - s) + b;
}

float Back::_EaseOut(float t, float b, float c, float d, float s) {
    s = Overshoot(s);
    // Time now runs from -1 to 0, so the end lands exactly on c + b.
    t = t / d - 1.0f;
    return c * (t * t * ((s + 1.0f) * t + s) + 1.0f) + b;
}

float Back::_EaseInOut(float t, float b, float c, float d, float s) {
    s = Overshoot(s) * 1.525f;
    // Time now runs 0..2, one unit per half. At the join, t = 1, both formulas give half the
    // change, so the curve has no jump.
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * (t * t * ((s + 1.0f) * t - s)) + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * ((s + 1.0f) * t + s) + 2.0f) + b;
}

bool Back::_Approximately(float a, float b, float threshold) {
    return std::fabs(b - a) < threshold;
}

} // namespace PelkEasing
