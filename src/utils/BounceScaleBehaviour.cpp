/*
 * Steps a damped spring on the local scale once per frame. Trigger and Update both call Init
 * first, because each measures against InitialScale, while FrameCount and ScaleVelocity carry the
 * motion from one frame to the next.
 */
#include "src/utils/BounceScaleBehaviour.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkUtils::BounceScaleBehaviour, "PelkUtils.BounceScaleBehaviour") {
    type.Base<Engine::Behaviour>()
        .Field("AmplitudeInPercent", &Self::AmplitudeInPercent)
        .Field("DurationInFrames", &Self::DurationInFrames)
        .Field("Damping", &Self::Damping)
        .Field("Strength", &Self::Strength)
        .Method("Trigger", &Self::Trigger);
}

namespace PelkUtils {

void BounceScaleBehaviour::Init() {
    if (IsInitialized) return;
    InitialScale = GetTransform()->LocalScale();
    IsInitialized = true;
}

void BounceScaleBehaviour::Trigger() {
    Init();
    FrameCount = 0;
    // With the default 30 percent, a rest scale of 1 starts at 0.7.
    GetTransform()->SetLocalScale(InitialScale * (1.0f - AmplitudeInPercent / 100.0f));
    SetEnabled(true);
}

void BounceScaleBehaviour::Reset() {
    // A default-built instance supplies the values, so they are written only in the class; the
    // motion state is left alone.
    const BounceScaleBehaviour initial;
    AmplitudeInPercent = initial.AmplitudeInPercent;
    DurationInFrames = initial.DurationInFrames;
    Damping = initial.Damping;
    Strength = initial.Strength;
}

void BounceScaleBehaviour::Update() {
    Init();
    Engine::Transform* transform = GetTransform();
    const Engine::Vector3 scale = transform->LocalScale();
    // From rest 1, scale 0.7 and no velocity, the defaults give velocity 0.3 x 0.15 = 0.045 and
    // scale 0.745.
    ScaleVelocity = ScaleVelocity * (1.0f - Damping) + (InitialScale - scale) * Strength;
    transform->SetLocalScale(scale + ScaleVelocity);
    ++FrameCount;
    // Equality, not >=: a count already past the end (set from outside) keeps springing.
    if (FrameCount == DurationInFrames) {
        transform->SetLocalScale(InitialScale);
        SetEnabled(false);
    }
}

} // namespace PelkUtils
