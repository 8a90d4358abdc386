#pragma once

#include "src/easing/EasingFamily.h"

namespace PelkEasing {

// Penner's back easing: overshoots and comes back. An overshoot within 0.0001 of 0 (what the short
// forms pass) selects the default 1.70158; the in-out curve scales it by 1.525.
class Back : public EasingFamily<Back> {
public:
    using EasingFamily<Back>::EaseIn;
    using EasingFamily<Back>::EaseOut;
    using EasingFamily<Back>::EaseInOut;
    static float EaseIn(float a, float b, float t, float overshoot);
    static float EaseOut(float a, float b, float t, float overshoot);
    static float EaseInOut(float a, float b, float t, float overshoot);
    static Engine::Vector3 EaseIn(const Engine::Vector3& a, const Engine::Vector3& b, float t, float overshoot);
    static Engine::Vector3 EaseOut(const Engine::Vector3& a, const Engine::Vector3& b, float t, float overshoot);
    static Engine::Vector3 EaseInOut(const Engine::Vector3& a, const Engine::Vector3& b, float t, float overshoot);

    static float _EaseIn(float t, float b, float c, float d, float s = 0.0f);
    static float _EaseOut(float t, float b, float c, float d, float s = 0.0f);
    static float _EaseInOut(float t, float b, float c, float d, float s = 0.0f);
    // True when |b - a| < threshold.
    static bool _Approximately(float a, float b, float threshold);
};

} // namespace PelkEasing
