#pragma once

#include "src/biz/ContentAnimationDirection.h"
#include "src/biz/ContentState.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace PelkBiz {

class Button;

// Lays out one overlay button and slides it in from beyond the screen edge or out again. The slides run on the
// CoroutineRunner, since this object is inactive while it is off; each starts from its recorded end position.
class Content : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(Content);

public:
    ContentAnimationDirection AnimationDirection() const { return m_AnimationDirection; }
    void SetAnimationDirection(ContentAnimationDirection direction) { m_AnimationDirection = direction; }
    // Seconds; 0 or less means no slide.
    float AnimationDuration() const { return m_AnimationDuration; }
    void SetAnimationDuration(float seconds) { m_AnimationDuration = seconds; }
    // The button among the children, looked up on first use.
    PelkBiz::Button* Button();
    ContentState State() const { return m_State; }
    Engine::Vector3 OnPosition() const { return m_OnPosition; }
    Engine::Vector3 OffPosition() const { return m_OffPosition; }

    void TurnOn(bool animated);
    void TurnOff(bool animated);
    // Stops the slides, hides at once and forgets the state (Unknown).
    void Clear();
    void StopAllAsyncCoroutines();
    // Applies the layout components below, then records the on position and the off position one padded
    // width or height beyond it, against the slide's direction.
    void Layout();

    virtual Engine::Routine TurnOnAsync(bool animated);
    virtual Engine::Routine TurnOffAsync(bool animated);

protected:
    void OnDestroy() override { StopAllAsyncCoroutines(); }

private:
    void StartRoutine(Engine::RoutineHandle& handle, Engine::Routine routine);
    void Stop(Engine::RoutineHandle& handle);

    ContentAnimationDirection m_AnimationDirection = ContentAnimationDirection::None;
    float m_AnimationDuration = 0;
    Engine::Ref<PelkBiz::Button> m_Button;
    Engine::RoutineHandle m_TurnOnAsyncCoroutine;
    Engine::RoutineHandle m_TurnOffAsyncCoroutine;
    Engine::Vector3 m_OffPosition;
    Engine::Vector3 m_OnPosition;
    ContentState m_State = ContentState::Unknown;
};

} // namespace PelkBiz
