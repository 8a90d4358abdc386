#pragma once

#include "src/easing/EasingFamily.h"

namespace PelkEasing {

// Penner's quartic easing. Public forms take (start a, end b, progress t) and extrapolate outside
// [0, 1]; the Penner forms take (elapsed t, start b, change c, duration d).
class Quartic : public EasingFamily<Quartic> {
public:
    static float _EaseIn(float t, float b, float c, float d);
    static float _EaseOut(float t, float b, float c, float d);
    static float _EaseInOut(float t, float b, float c, float d);
};

} // namespace PelkEasing
