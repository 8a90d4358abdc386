/*
 * Evaluates exponential easing as powers of two and pins the endpoints that the bare formula would
 * miss.
 */
#include "src/easing/Exponential.h"

#include <cmath>

namespace PelkEasing {

namespace {
constexpr float Threshold = 0.0001f;
} // namespace

float Exponential::_EaseIn(float t, float b, float c, float d) {
    // Without this the curve would start at b + c / 1024.
    if (_Approximately(t, 0.0f, Threshold)) return b;
    return c * std::pow(2.0f, 10.0f * (t / d - 1.0f)) + b;
}

float Exponential::_EaseOut(float t, float b, float c, float d) {
    // Without this the curve would stop c / 1024 short of b + c.
    if (_Approximately(t, d, Threshold)) return b + c;
    return c * (-std::pow(2.0f, -10.0f * t / d) + 1.0f) + b;
}

float Exponential::_EaseInOut(float t, float b, float c, float d) {
    if (_Approximately(t, 0.0f, Threshold)) return b;
    if (_Approximately(t, d, Threshold)) return b + c;
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * std::pow(2.0f, 10.0f * (t - 1.0f)) + b;
    // At the midpoint t becomes 0, giving b + c / 2, the value the first half approaches.
    t -= 1.0f;
    return c / 2.0f * (-std::pow(2.0f, -10.0f * t) + 2.0f) + b;
}

bool Exponential::_Approximately(float a, float b, float threshold) {
    return std::fabs(b - a) < threshold;
}

} // namespace PelkEasing
