/*
 * Plays a view's transitions by setting its canvas group's alpha and its transform's local
 * position and scale frame by frame. Each public routine hands Run a constant Motion, which gives
 * the duration, the eased pose for a progress value and the exact end pose. Run checks the view
 * through Resolve, applies the start pose, then advances by frame time until the duration is used
 * up. Motions hold no running state, so several views can share one, and positions are worked out
 * from the canvas centre read when the routine begins.
 */
#include "src/app/views/TransitionUtil.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/NextFrame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/app/views/View.h"
#include "src/easing/Cubic.h"
#include "src/easing/Elastic.h"

#include <algorithm>

namespace PelkApp {

namespace {

using Engine::Vector3;

// A motion that leaves out the scale gets one, so fades and slides also undo a scale left by an
// earlier pop.
struct Pose {
    float alpha = 1.0f;
    Vector3 position;
    Vector3 scale = Vector3::One();
};

// Subtracted from the centre: with c.y = 0 a slide in starts at y = -40.
const Vector3 SlideOffset{0.0f, 40.0f, 0.0f};
const Vector3 PopScale{0.7f, 0.7f, 0.7f};
constexpr float PopAmplitude = 0.5f;
constexpr float PopPeriod = 0.7f;

// One transition: its duration, exact end pose and eased pose at progress t, around the canvas centre c.
struct Motion {
    float duration;
    // Plain function pointers, so the lambdas below cannot capture; all they need comes in as
    // arguments.
    Pose (*end)(const Vector3& c);
    Pose (*at)(const Vector3& c, float t);
};

const Motion FadeInMotion{0.3f,
                          [](const Vector3& c) {
                              return Pose{1.0f, c};
                          },
                          [](const Vector3& c, float t) {
                              return Pose{PelkEasing::Cubic::EaseOut(0.0f, 1.0f, t), c};
                          }};

const Motion FadeOutMotion{0.3f,
                           [](const Vector3& c) {
                               return Pose{0.0f, c};
                           },
                           [](const Vector3& c, float t) {
                               return Pose{PelkEasing::Cubic::EaseOut(1.0f, 0.0f, t), c};
                           }};

const Motion PopInMotion{0.7f,
                         [](const Vector3& c) {
                             return Pose{1.0f, c};
                         },
                         [](const Vector3& c, float t) {
                             // Alpha is full at t = 0.3, about 0.21 s in, while the scale goes on
                             // springing for the whole 0.7 s.
                             return Pose{
                                 PelkEasing::Cubic::EaseOut(0.0f, 1.0f, TransitionUtil::Shift(0.0f, 0.3f, t)), c,
                                 PelkEasing::Elastic::EaseOut(PopScale, Vector3::One(), t, PopAmplitude, PopPeriod)};
                         }};

const Motion PopOutMotion{0.7f,
                          [](const Vector3& c) {
                              return Pose{0.0f, c, PopScale};
                          },
                          [](const Vector3& c, float t) {
                              // The scale moves from the start, but alpha holds at 1 until t =
                              // 0.7, about 0.49 s in.
                              return Pose{
                                  PelkEasing::Cubic::EaseOut(1.0f, 0.0f, TransitionUtil::Shift(0.7f, 1.0f, t)), c,
                                  PelkEasing::Elastic::EaseOut(Vector3::One(), PopScale, t, PopAmplitude, PopPeriod)};
                          }};

const Motion SlideInMotion{0.3f,
                           [](const Vector3& c) {
                               return Pose{1.0f, c};
                           },
                           [](const Vector3& c, float t) {
                               // Alpha is full after about 0.2 s, before the movement ends.
                               return Pose{
                                   PelkEasing::Cubic::EaseOut(0.0f, 1.0f, TransitionUtil::Shift(0.0f, 0.666f, t)),
                                   PelkEasing::Cubic::EaseOut(c - SlideOffset, c, t)};
                           }};

const Motion SlideOutMotion{0.3f,
                            [](const Vector3& c) {
                                return Pose{0.0f, c - SlideOffset};
                            },
                            [](const Vector3& c, float t) {
                                // Ease-in starts slowly and speeds up, the reverse of the slide
                                // in. Alpha begins to fall after about 0.1 s.
                                return Pose{
                                    PelkEasing::Cubic::EaseIn(1.0f, 0.0f, TransitionUtil::Shift(0.333f, 1.0f, t)),
                                    PelkEasing::Cubic::EaseIn(c, c - SlideOffset, t)};
                            }};

// Both pointers must be non-null; Run checks the group again after each wait before coming back
// here.
void Apply(Engine::UI::CanvasGroup* group, Engine::Transform* transform, const Pose& pose) {
    group->SetAlpha(pose.alpha);
    transform->SetLocalPosition(pose.position);
    transform->SetLocalScale(pose.scale);
}

// The view's group, transform and canvas centre; false (logged) when it cannot be animated.
bool Resolve(View* view, Engine::UI::CanvasGroup*& group, Engine::Transform*& transform, Vector3& centre) {
    if (!view) {
        Engine::Log::Error("TransitionUtil : no view to animate.");
        return false;
    }
    group = view->Group();
    if (!group) {
        Engine::Log::Error("TransitionUtil : the view has no canvas group.", view);
        return false;
    }
    Engine::UI::Canvas* canvas = view->Canvas();
    Engine::UI::RectTransform* canvasRect = canvas ? canvas->GetRectTransform() : nullptr;
    // Covers both a missing canvas and a canvas without a rectangle. The outputs may be partly
    // filled on failure, so use them only after true.
    if (!canvasRect) {
        Engine::Log::Error("TransitionUtil : the view's canvas has no rectangle.", view);
        return false;
    }
    transform = view->Transform();
    const Engine::Vector2 c = canvasRect->GetRect().Center();
    centre = Vector3(c.x, c.y, 0.0f);
    return true;
}

// Takes a Ref because the view may go during a wait; the motion pointer stays valid, as it points
// to a constant of static lifetime.
Engine::Routine Run(Engine::Ref<View> view, bool animated, const Motion* motion) {
    Engine::UI::CanvasGroup* group = nullptr;
    Engine::Transform* transform = nullptr;
    Vector3 c;
    if (!Resolve(view.Get(), group, transform, c)) co_return;
    // Without animation the end pose replaces this one in the same step.
    Apply(group, transform, motion->at(c, 0.0f));
    if (!animated) {
        Apply(group, transform, motion->end(c));
        co_return;
    }
    float elapsed = 0.0f;
    while (elapsed < motion->duration) {
        // Time is added before posing, so the first pass already shows one frame of progress.
        elapsed += Engine::Time::DeltaTime();
        // A frame that ends at 0.32 s of 0.3 s is clamped to t = 1.
        Apply(group, transform, motion->at(c, std::clamp(elapsed / motion->duration, 0.0f, 1.0f)));
        co_await Engine::NextFrame();
        // The view or its group may have gone while waiting.
        View* alive = view.Get();
        group = alive ? alive->Group() : nullptr;
        // Stops without an end pose, since there is nothing left to apply it to.
        if (!group) co_return;
        transform = alive->Transform();
    }
    Apply(group, transform, motion->end(c));
}

} // namespace

// Shift(0.7, 1, 0.85) gives 0.5, and a t before the window gives 0. The equality test avoids
// dividing by zero.
float TransitionUtil::Shift(float start, float end, float t) {
    if (end == start) return t < end ? 0.0f : 1.0f;
    return std::clamp((t - start) / (end - start), 0.0f, 1.0f);
}

Engine::Routine TransitionUtil::FadeIn(View* view, bool animated) {
    return Run(view, animated, &FadeInMotion);
}
Engine::Routine TransitionUtil::FadeOut(View* view, bool animated) {
    return Run(view, animated, &FadeOutMotion);
}
Engine::Routine TransitionUtil::PopIn(View* view, bool animated) {
    return Run(view, animated, &PopInMotion);
}
Engine::Routine TransitionUtil::PopOut(View* view, bool animated) {
    return Run(view, animated, &PopOutMotion);
}
Engine::Routine TransitionUtil::SlideIn(View* view, bool animated) {
    return Run(view, animated, &SlideInMotion);
}
Engine::Routine TransitionUtil::SlideOut(View* view, bool animated) {
    return Run(view, animated, &SlideOutMotion);
}

} // namespace PelkApp
