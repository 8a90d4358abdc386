/*
 * Makes a layout group's spacing bounce again and again: a wait, a movement along the curve, then
 * a return to the resting spacing. Start records that spacing, Update starts Bounce whenever none
 * is running, and Bounce advances once per frame.
 */
#include "src/ui/LayoutGroupAnimationBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(PelkUI::LayoutGroupAnimationBehaviour, "PelkUI.LayoutGroupAnimationBehaviour") {
    type.Base<Engine::Behaviour>()
        .Field("m_TimeBeforeBounce", &Self::m_TimeBeforeBounce)
        .Field("m_BounceDuration", &Self::m_BounceDuration)
        .Field("m_AnimationCurve", &Self::m_AnimationCurve)
        .Field("m_BounceDistance", &Self::m_BounceDistance)
        .Field("m_HorizontalOrVerticalLayoutGroup", &Self::m_HorizontalOrVerticalLayoutGroup);
}

namespace PelkUI {

// Looks the group up on first use and keeps it. While it is missing, each call searches again, but
// the error is logged once.
Engine::UI::HorizontalOrVerticalLayoutGroup* LayoutGroupAnimationBehaviour::HorizontalLayoutGroup() const {
    if (!m_HorizontalOrVerticalLayoutGroup)
        m_HorizontalOrVerticalLayoutGroup = GetComponent<Engine::UI::HorizontalOrVerticalLayoutGroup>();
    if (!m_HorizontalOrVerticalLayoutGroup && !m_ReportedMissingGroup) {
        m_ReportedMissingGroup = true;
        Engine::Log::Error("LayoutGroupAnimationBehaviour: no horizontal or vertical layout group on the object", this);
    }
    return m_HorizontalOrVerticalLayoutGroup.Get();
}

void LayoutGroupAnimationBehaviour::SetSpacing(float spacing) {
    if (auto* group = HorizontalLayoutGroup()) group->SetSpacing(spacing);
}

void LayoutGroupAnimationBehaviour::Start() {
    // Holds the resting spacing, not a width. It must be read before a bounce alters the spacing,
    // since each bounce starts from it and returns to it.
    if (auto* group = HorizontalLayoutGroup()) m_StartingWidth = group->Spacing();
}

void LayoutGroupAnimationBehaviour::Update() {
    // A bounce stopped from outside (the object was deactivated) counts as idle, so the breathing resumes.
    if (!m_BounceCoroutine.IsRunning()) m_BounceCoroutine = StartRoutine(Bounce(), "Bounce");
}

void LayoutGroupAnimationBehaviour::OnDestroy() {
    if (m_BounceCoroutine.IsValid()) StopRoutine(m_BounceCoroutine);
    m_BounceCoroutine = {};
}

Engine::Routine LayoutGroupAnimationBehaviour::Bounce() {
    float t = 0.0f;
    while (t < m_TimeBeforeBounce) {
        co_await Engine::NextFrame();
        t += Engine::Time::DeltaTime();
    }
    t = 0.0f;
    // With a duration of 0.5 and t at 0.1, the curve is read at 0.2. A duration of 0 skips the
    // loop, so there is no division by zero.
    while (t < m_BounceDuration) {
        SetSpacing(m_StartingWidth + m_AnimationCurve.Evaluate(t / m_BounceDuration) * m_BounceDistance);
        co_await Engine::NextFrame();
        t += Engine::Time::DeltaTime();
    }
    // The loop ends without reading the curve at 1, so the resting spacing is set explicitly,
    // whatever the curve's last value.
    SetSpacing(m_StartingWidth);
    m_BounceCoroutine = {};
}

} // namespace PelkUI
