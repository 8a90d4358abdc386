#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/AnimationCurve.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace PelkUI {

// Makes the row or column layout group on its object breathe: after TimeBeforeBounce seconds at rest its
// spacing follows StartingWidth + curve(t / BounceDuration) × BounceDistance for BounceDuration seconds, then
// goes back to StartingWidth, over and over.
class LayoutGroupAnimationBehaviour : public Engine::Behaviour {
public:
    // The group on the same object, looked up once it is needed; null (logged once) without one.
    Engine::UI::HorizontalOrVerticalLayoutGroup* HorizontalLayoutGroup() const;
    // The group's spacing when this started.
    float StartingWidth() const { return m_StartingWidth; }
    void SetStartingWidth(float width) { m_StartingWidth = width; }

    float TimeBeforeBounce() const { return m_TimeBeforeBounce; }
    void SetTimeBeforeBounce(float seconds) { m_TimeBeforeBounce = seconds; }
    float BounceDuration() const { return m_BounceDuration; }
    void SetBounceDuration(float seconds) { m_BounceDuration = seconds; }
    const Engine::AnimationCurve& AnimationCurve() const { return m_AnimationCurve; }
    void SetAnimationCurve(Engine::AnimationCurve curve) { m_AnimationCurve = std::move(curve); }
    float BounceDistance() const { return m_BounceDistance; }
    void SetBounceDistance(float distance) { m_BounceDistance = distance; }
    bool IsBouncing() const { return m_BounceCoroutine.IsRunning(); }

    // One rest and one bounce; clears its handle when it ends.
    Engine::Routine Bounce();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    ENGINE_TYPE_ACCESS(LayoutGroupAnimationBehaviour);

    void SetSpacing(float spacing);

    float m_TimeBeforeBounce = 6.0f;
    float m_BounceDuration = 1.0f;
    Engine::AnimationCurve m_AnimationCurve;
    float m_BounceDistance = 10.0f;
    Engine::RoutineHandle m_BounceCoroutine;
    mutable Engine::Ref<Engine::UI::HorizontalOrVerticalLayoutGroup> m_HorizontalOrVerticalLayoutGroup;
    mutable bool m_ReportedMissingGroup = false;
    float m_StartingWidth = 0.0f;
};

} // namespace PelkUI
