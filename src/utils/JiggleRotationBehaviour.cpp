/*
 * Swings the object's z rotation along a sine wave for a set time. Trigger starts the routine,
 * which stores the start angle and writes a new one each frame; the routine's own end and Stop
 * both restore that angle and clear the jiggling flag.
 */
#include "src/utils/JiggleRotationBehaviour.h"

#include "src/utils/MathUtil.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/routine/NextFrame.h"

#include <cmath>

ENGINE_TYPE(PelkUtils::JiggleRotationBehaviour, "PelkUtils.JiggleRotationBehaviour") {
    type.Base<Engine::Behaviour>()
        .Field("m_Duration", &Self::m_Duration)
        .Field("m_SwingAngle", &Self::m_SwingAngle)
        .Field("m_Oscillations", &Self::m_Oscillations)
        .Method("Trigger", &Self::Trigger)
        .Method("Stop", &Self::Stop);
}

namespace PelkUtils {

float JiggleRotationBehaviour::Rotation() const {
    return Transform()->LocalEulerAngles().z;
}

void JiggleRotationBehaviour::SetRotation(float degrees) {
    Engine::Transform* transform = Transform();
    Engine::Vector3 angles = transform->LocalEulerAngles();
    angles.z = degrees;
    transform->SetLocalEulerAngles(angles);
}

void JiggleRotationBehaviour::Trigger() {
    if (IsJiggling()) return;
    StartRoutine(Jiggle());
}

void JiggleRotationBehaviour::Stop() {
    if (!IsJiggling()) return;
    // The routine is stopped before the angle is restored, so it cannot write another swing
    // afterwards.
    StopAllRoutines();
    SetRotation(m_JiggleStartRotation);
    SetIsJiggling(false);
}

void JiggleRotationBehaviour::Reset() {
    // A default-constructed instance supplies the defaults, so they are kept only in the member
    // initialisers.
    const JiggleRotationBehaviour initial;
    m_Duration = initial.m_Duration;
    m_SwingAngle = initial.m_SwingAngle;
    m_Oscillations = initial.m_Oscillations;
}

void JiggleRotationBehaviour::OnDisable() {
    Stop();
}

Engine::Routine JiggleRotationBehaviour::Jiggle() {
    SetIsJiggling(true);
    m_JiggleStartRotation = Rotation();
    const float start = Engine::Time::Time();
    const float end = start + Duration();
    while (true) {
        const float now = Engine::Time::Time();
        // A duration of zero ends here, before the division below.
        if (now >= end) {
            SetRotation(m_JiggleStartRotation);
            SetIsJiggling(false);
            co_return;
        }
        // With the defaults (5 degrees, 0.75 s, 6) a half-swing lasts 0.125 s: the peak of +5
        // comes at 0.0625 s and -5 at 0.1875 s.
        const float swing = SwingAngle() * std::sin((now - start) / Duration() * Oscillations() * 3.1415927f);
        SetRotation(MathUtil::WrappedPeriodic(m_JiggleStartRotation + swing, 360.0f));
        co_await Engine::NextFrame();
    }
}

} // namespace PelkUtils
