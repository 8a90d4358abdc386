#pragma once

#include "engine/core/math/Vector3.h"

namespace PelkEasing {

// Linear easing. Unlike the other families, the public forms clamp t to [0, 1]; the Penner forms
// (c * t / d + b) do not.
class Linear {
public:
    static float EaseIn(float a, float b, float t);
    static float EaseOut(float a, float b, float t) { return EaseIn(a, b, t); }
    static float EaseInOut(float a, float b, float t) { return EaseIn(a, b, t); }
    static Engine::Vector3 EaseIn(const Engine::Vector3& a, const Engine::Vector3& b, float t);
    static Engine::Vector3 EaseOut(const Engine::Vector3& a, const Engine::Vector3& b, float t) {
        return EaseIn(a, b, t);
    }
    static Engine::Vector3 EaseInOut(const Engine::Vector3& a, const Engine::Vector3& b, float t) {
        return EaseIn(a, b, t);
    }

    static float _EaseNone(float t, float b, float c, float d) { return c * t / d + b; }
    static float _EaseIn(float t, float b, float c, float d) { return _EaseNone(t, b, c, d); }
    static float _EaseOut(float t, float b, float c, float d) { return _EaseNone(t, b, c, d); }
    static float _EaseInOut(float t, float b, float c, float d) { return _EaseNone(t, b, c, d); }
};

} // namespace PelkEasing
