#pragma once

#include "engine/core/math/Vector3.h"

namespace PelkEasing {

// The public forms shared by the easing families, built on a family's Penner forms
// (Family::_EaseIn(t, b, c, d) and so on): the float form eases from a to b over a duration of 1, the
// vector form weighs a to b by the normalised curve (start 0, change 1). Neither clamps t.
template <class Family> class EasingFamily {
public:
    static float EaseIn(float a, float b, float t) { return Family::_EaseIn(t, a, b - a, 1.0f); }
    static float EaseOut(float a, float b, float t) { return Family::_EaseOut(t, a, b - a, 1.0f); }
    static float EaseInOut(float a, float b, float t) { return Family::_EaseInOut(t, a, b - a, 1.0f); }
    static Engine::Vector3 EaseIn(const Engine::Vector3& a, const Engine::Vector3& b, float t) {
        return a + (b - a) * Family::_EaseIn(t, 0.0f, 1.0f, 1.0f);
    }
    static Engine::Vector3 EaseOut(const Engine::Vector3& a, const Engine::Vector3& b, float t) {
        return a + (b - a) * Family::_EaseOut(t, 0.0f, 1.0f, 1.0f);
    }
    static Engine::Vector3 EaseInOut(const Engine::Vector3& a, const Engine::Vector3& b, float t) {
        return a + (b - a) * Family::_EaseInOut(t, 0.0f, 1.0f, 1.0f);
    }
};

} // namespace PelkEasing
