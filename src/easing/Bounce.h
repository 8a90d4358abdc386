#pragma once

#include "src/easing/EasingFamily.h"

namespace PelkEasing {

// Penner's bounce easing. The out curve has four parabolic segments with breakpoints at 1, 2 and 2.5
// over 2.75; a breakpoint belongs to the later segment. The in curve mirrors it.
class Bounce : public EasingFamily<Bounce> {
public:
    static float _EaseIn(float t, float b, float c, float d);
    static float _EaseOut(float t, float b, float c, float d);
    static float _EaseInOut(float t, float b, float c, float d);
};

} // namespace PelkEasing
