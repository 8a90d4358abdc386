#pragma once

#include "engine/routine/Routine.h"

namespace PelkApp {

class View;

// Ready-made appear and disappear routines for views. Each sets the view's start values on its first step
// (the canvas group's alpha, the local position at the centre c of the canvas's rectangle, the local
// scale), then eases towards the end values by the frame time and applies the exact end values at the end;
// with `animated` false it applies the end values and ends in its first step.
//
//   FadeIn / FadeOut    0.3 s  alpha 0 <-> 1 (cubic ease-out)
//   PopIn / PopOut      0.7 s  alpha over the first / last 30 %, scale 0.7 <-> 1 (elastic ease-out)
//   SlideIn / SlideOut  0.3 s  alpha over the first / last two thirds, 40 canvas units up into / down out of c
//
// A view without a canvas group or without a canvas rectangle logs an error and is left untouched.
class TransitionUtil {
public:
    // (t - start) / (end - start) clamped to 0..1: a sub-window of a transition's progress. An empty window
    // is a step at its end.
    static float Shift(float start, float end, float t);

    static Engine::Routine FadeIn(View* view, bool animated);
    static Engine::Routine FadeOut(View* view, bool animated);
    static Engine::Routine PopIn(View* view, bool animated);
    static Engine::Routine PopOut(View* view, bool animated);
    static Engine::Routine SlideIn(View* view, bool animated);
    static Engine::Routine SlideOut(View* view, bool animated);
};

} // namespace PelkApp
