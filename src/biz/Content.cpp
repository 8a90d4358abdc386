/*
 * Slides one button between an on and an off position, and switches the content's object on before
 * the slide in and off after the slide out. When TurnOn or TurnOff acts, it stops the running
 * slide and starts a routine, which sets the state, calls Layout to record both positions afresh,
 * moves the button frame by frame and sets the end state. The routine finishes by placing the
 * button exactly on its target, whether it slid or not.
 */
#include "src/biz/Content.h"

#include "src/biz/Button.h"
#include "src/biz/CoroutineRunner.h"
#include "src/easing/Cubic.h"
#include "src/layout/Align.h"
#include "src/layout/LayoutComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/routine/NextFrame.h"

#include <algorithm>

ENGINE_TYPE(PelkBiz::Content, "PelkBiz.Content") {
    type.Base<Engine::Behaviour>()
        .Field("m_AnimationDirection", &Self::m_AnimationDirection)
        .Field("m_AnimationDuration", &Self::m_AnimationDuration);
}

namespace PelkBiz {

PelkBiz::Button* Content::Button() {
    if (!m_Button) m_Button = GetComponentInChildren<PelkBiz::Button>(true);
    return m_Button.Get();
}

void Content::Layout() {
    // Applied first, so that the position read below is the laid-out one and not the place where a
    // stopped slide left the button.
    for (PelkLayout::LayoutComponent* layout : GetComponentsInChildren<PelkLayout::LayoutComponent>(true))
        layout->Apply();
    PelkBiz::Button* button = Button();
    if (!button) return;
    m_OnPosition = button->GetTransform()->LocalPosition();
    Engine::Vector3 direction;
    // The vector points from the on position to the off position, against the slide in. Right
    // comes in from the left: a button at x = 10 that is 4 wide gets its off position at x = 6.
    switch (m_AnimationDirection) {
        case ContentAnimationDirection::Right:
            direction = {-1, 0, 0};
            break;
        case ContentAnimationDirection::Down:
            direction = {0, 1, 0};
            break;
        case ContentAnimationDirection::Left:
            direction = {1, 0, 0};
            break;
        case ContentAnimationDirection::Up:
            direction = {0, -1, 0};
            break;
        case ContentAnimationDirection::None:
        default:
            // Both ends coincide, so there is no distance to slide.
            m_OffPosition = m_OnPosition;
            return;
    }
    PelkLayout::Align* align = button->Align();
    const Engine::Vector3 size = align ? align->Bounds().Size() : Engine::Vector3();
    const bool horizontal = direction.x != 0;
    m_OffPosition = m_OnPosition + direction * (horizontal ? size.x : size.y);
}

void Content::TurnOn(bool animated) {
    switch (m_State) {
        case ContentState::On:
            return;
        case ContentState::TurnOn:
            // A slide in that is under way is left to finish; a call without animation cuts it
            // short and jumps to the end.
            if (animated) return;
            StopAllAsyncCoroutines();
            StartRoutine(m_TurnOnAsyncCoroutine, TurnOnAsync(false));
            return;
        default:
            StopAllAsyncCoroutines();
            StartRoutine(m_TurnOnAsyncCoroutine, TurnOnAsync(animated));
    }
}

void Content::TurnOff(bool animated) {
    // In TurnOff or Off there is no new slide: a second animated call during a slide out cuts it
    // short and hides the content.
    const bool slide = animated && (m_State == ContentState::Unknown || m_State == ContentState::TurnOn ||
                                    m_State == ContentState::On);
    StopAllAsyncCoroutines();
    StartRoutine(m_TurnOffAsyncCoroutine, TurnOffAsync(slide));
}

void Content::Clear() {
    StopAllAsyncCoroutines();
    TurnOff(false);
    // Set after TurnOff, whose routine leaves the state at Off.
    m_State = ContentState::Unknown;
}

void Content::StopAllAsyncCoroutines() {
    Stop(m_TurnOnAsyncCoroutine);
    Stop(m_TurnOffAsyncCoroutine);
}

void Content::StartRoutine(Engine::RoutineHandle& handle, Engine::Routine routine) {
    CoroutineRunner* runner = CoroutineRunner::Instance();
    if (!runner) return;
    Stop(handle);
    handle = runner->StartRoutine(std::move(routine));
}

void Content::Stop(Engine::RoutineHandle& handle) {
    // A routine still running has a runner to stop it on.
    if (handle.IsRunning())
        if (CoroutineRunner* runner = CoroutineRunner::Instance()) runner->StopRoutine(handle);
    handle = {};
}

Engine::Routine Content::TurnOnAsync(bool animated) {
    // The routine runs on the runner: it ends when this content is gone.
    Engine::Ref<Content> self(this);
    m_State = ContentState::TurnOn;
    Layout();
    // A Layout call during the slide rewrites the members; the copies keep this slide on its own
    // path.
    const Engine::Vector3 from = m_OffPosition, to = m_OnPosition;
    const float duration = m_AnimationDuration;
    float elapsed = 0;
    // Active before the first step, or the slide in would not be seen.
    GetGameObject()->SetActive(true);
    if (animated && duration > 0) {
        while (elapsed < duration) {
            elapsed += Engine::Time::DeltaTime();
            // The clamp keeps a long last frame from overshooting: a duration of 0.5 s with frames
            // of 0.2 s gives 0.4, 0.8 and then 1 instead of 1.2.
            const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
            if (PelkBiz::Button* button = Button())
                button->GetTransform()->SetLocalPosition(PelkEasing::Cubic::EaseOut(from, to, t));
            co_await Engine::NextFrame();
            // Tested right after the wait and before a member is touched, since the content may
            // have been destroyed meanwhile.
            if (!self) co_return;
        }
    }
    if (PelkBiz::Button* button = Button()) {
        // Touch comes back once the slide is over; TurnOffAsync takes it away before its own slide
        // begins.
        button->SetEnabled(true);
        button->GetTransform()->SetLocalPosition(to);
    }
    m_State = ContentState::On;
}

Engine::Routine Content::TurnOffAsync(bool animated) {
    Engine::Ref<Content> self(this);
    m_State = ContentState::TurnOff;
    if (PelkBiz::Button* button = Button()) button->SetEnabled(false);
    Layout();
    const Engine::Vector3 from = m_OnPosition, to = m_OffPosition;
    const float duration = m_AnimationDuration;
    float elapsed = 0;
    if (animated && duration > 0) {
        while (elapsed < duration) {
            elapsed += Engine::Time::DeltaTime();
            const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
            if (PelkBiz::Button* button = Button())
                button->GetTransform()->SetLocalPosition(PelkEasing::Cubic::EaseIn(from, to, t));
            co_await Engine::NextFrame();
            if (!self) co_return;
        }
    }
    if (PelkBiz::Button* button = Button()) button->GetTransform()->SetLocalPosition(to);
    m_State = ContentState::Off;
    // Deactivated last, or the slide out would not be seen.
    GetGameObject()->SetActive(false);
}

} // namespace PelkBiz
