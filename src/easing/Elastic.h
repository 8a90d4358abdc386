#pragma once

#include "src/easing/EasingFamily.h"

namespace PelkEasing {

// Penner's elastic easing. An amplitude within 0.0001 of 0 or below |change| becomes the change; a period
// within 0.0001 of 0 becomes 0.3 x duration (in-out: 0.45 x duration). In the vector forms the amplitude
// is relative to the change, so one below 1 is replaced by 1.
class Elastic : public EasingFamily<Elastic> {
public:
    using EasingFamily<Elastic>::EaseIn;
    using EasingFamily<Elastic>::EaseOut;
    using EasingFamily<Elastic>::EaseInOut;
    static float EaseIn(float a, float b, float t, float amplitude, float period);
    static float EaseOut(float a, float b, float t, float amplitude, float period);
    static float EaseInOut(float a, float b, float t, float amplitude, float period);
    static Engine::Vector3 EaseIn(const Engine::Vector3& a, const Engine::Vector3& b, float t, float amplitude,
                                  float period);
    static Engine::Vector3 EaseOut(const Engine::Vector3& a, const Engine::Vector3& b, float t, float amplitude,
                                   float period);
    static Engine::Vector3 EaseInOut(const Engine::Vector3& a, const Engine::Vector3& b, float t, float amplitude,
                                     float period);

    static float _EaseIn(float t, float b, float c, float d, float a = 0.0f, float p = 0.0f);
    static float _EaseOut(float t, float b, float c, float d, float a = 0.0f, float p = 0.0f);
    static float _EaseInOut(float t, float b, float c, float d, float a = 0.0f, float p = 0.0f);
    // True when |b - a| < threshold.
    static bool _Approximately(float a, float b, float threshold);
};

} // namespace PelkEasing
