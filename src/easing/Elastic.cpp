/*
 * Computes elastic curves as a sine wave whose height grows or decays by powers of two. The public
 * overloads reduce to the Penner forms: floats pass the start and the change b - a, while vectors
 * get one weight from a 0-to-1 curve and apply it to the whole difference. Each Penner form
 * returns the exact endpoint when t is close to it, then lets Settle fix amplitude, period and
 * phase before the wave is evaluated.
 */
#include "src/easing/Elastic.h"

#include <cmath>

namespace PelkEasing {

namespace {
constexpr float Threshold = 0.0001f;
constexpr float TwoPi = 2.0f * 3.1415927f;

// Steps 2 and 3: the period and amplitude defaults and the phase shift.
void Settle(float c, float d, float defaultPeriodFactor, float& a, float& p, float& s) {
    if (Elastic::_Approximately(p, 0.0f, Threshold)) p = d * defaultPeriodFactor;
    // The replacement amplitude keeps the sign of c, and a quarter-period shift puts the sine at
    // its peak: d = 1 with the factor 0.3 gives p = 0.3 and s = 0.075.
    if (Elastic::_Approximately(a, 0.0f, Threshold) || a < std::fabs(c)) {
        a = c;
        s = p / 4.0f;
    } else {
        // Here a >= |c|, so c / a stays within asin's domain of [-1, 1]; c = 1 and a = 2 give s =
        // p / 12.
        s = p / TwoPi * std::asin(c / a);
    }
}
} // namespace

float Elastic::EaseIn(float a, float b, float t, float amplitude, float period) {
    return _EaseIn(t, a, b - a, 1.0f, amplitude, period);
}
float Elastic::EaseOut(float a, float b, float t, float amplitude, float period) {
    return _EaseOut(t, a, b - a, 1.0f, amplitude, period);
}
float Elastic::EaseInOut(float a, float b, float t, float amplitude, float period) {
    return _EaseInOut(t, a, b - a, 1.0f, amplitude, period);
}
Engine::Vector3 Elastic::EaseIn(const Engine::Vector3& a, const Engine::Vector3& b, float t, float amplitude,
                                float period) {
    return a + (b - a) * _EaseIn(t, 0.0f, 1.0f, 1.0f, amplitude, period);
}
Engine::Vector3 Elastic::EaseOut(const Engine::Vector3& a, const Engine::Vector3& b, float t, float amplitude,
                                 float period) {
    return a + (b - a) * _EaseOut(t, 0.0f, 1.0f, 1.0f, amplitude, period);
}
Engine::Vector3 Elastic::EaseInOut(const Engine::Vector3& a, const Engine::Vector3& b, float t, float amplitude,
                                   float period) {
    return a + (b - a) * _EaseInOut(t, 0.0f, 1.0f, 1.0f, amplitude, period);
}

float Elastic::_EaseIn(float t, float b, float c, float d, float a, float p) {
    // At t = 0 the wave still has 1/1024 of its amplitude, so the start is returned directly.
    if (_Approximately(t, 0.0f, Threshold)) return b;
    if (_Approximately(t / d, 1.0f, Threshold)) return b + c;
    float s = 0.0f;
    Settle(c, d, 0.3f, a, p, s);
    const float v = t / d - 1.0f;
    return b - a * std::pow(2.0f, 10.0f * v) * std::sin((v * d - s) * TwoPi / p);
}

float Elastic::_EaseOut(float t, float b, float c, float d, float a, float p) {
    if (_Approximately(t, 0.0f, Threshold)) return b;
    if (_Approximately(t / d, 1.0f, Threshold)) return b + c;
    float s = 0.0f;
    Settle(c, d, 0.3f, a, p, s);
    const float v = t / d;
    return b + c + a * std::pow(2.0f, -10.0f * v) * std::sin((v * d - s) * TwoPi / p);
}

float Elastic::_EaseInOut(float t, float b, float c, float d, float a, float p) {
    if (_Approximately(t, 0.0f, Threshold)) return b;
    if (_Approximately(t / (d / 2.0f), 2.0f, Threshold)) return b + c;
    float s = 0.0f;
    Settle(c, d, 0.45f, a, p, s);
    const float u = t / (d / 2.0f);
    const float w = u - 1.0f;
    // Both halves meet at b + c / 2 when w = 0, because a * sin(-s * TwoPi / p) equals -c.
    if (u < 1.0f) return b - a / 2.0f * std::pow(2.0f, 10.0f * w) * std::sin((w * d - s) * TwoPi / p);
    return b + c + a / 2.0f * std::pow(2.0f, -10.0f * w) * std::sin((w * d - s) * TwoPi / p);
}

bool Elastic::_Approximately(float a, float b, float threshold) {
    return std::fabs(b - a) < threshold;
}

} // namespace PelkEasing
