/*
 * Scales an object up and down around a remembered rest scale, counting frames rather than time.
 * Init captures the rest scale once, and both Trigger and Update call it first, so the pulse also
 * works when the component runs without a trigger.
 */
#include "src/utils/PulseScaleBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

#include <cmath>

ENGINE_TYPE(PelkUtils::PulseScaleBehaviour, "PelkUtils.PulseScaleBehaviour") {
    type.Base<Engine::Behaviour>()
        .Field("AmplitudeInPercent", &Self::AmplitudeInPercent)
        .Field("PeriodInFrames", &Self::PeriodInFrames)
        .Method("Trigger", &Self::Trigger);
}

namespace PelkUtils {

void PulseScaleBehaviour::Init() {
    // Without this guard a later call in mid-pulse would take the pulsed scale for the rest scale.
    if (IsInitialized) return;
    InitialScale = GetTransform()->LocalScale();
    IsInitialized = true;
}

void PulseScaleBehaviour::Trigger() {
    // The rest scale must be known before it is restored.
    Init();
    FrameCount = 0;
    GetTransform()->SetLocalScale(InitialScale);
    SetEnabled(true);
}

void PulseScaleBehaviour::Reset() {
    // Reads the defaults from a fresh object, so they stay defined in the header alone; the
    // captured scale and frame count are left untouched.
    const PulseScaleBehaviour initial;
    AmplitudeInPercent = initial.AmplitudeInPercent;
    PeriodInFrames = initial.PeriodInFrames;
}

void PulseScaleBehaviour::Update() {
    Init();
    // Also protects the remainder below from a division by zero.
    if (PeriodInFrames < 1) {
        Engine::Log::Error(ToString() + ": PeriodInFrames must be at least 1; the pulse stops", this);
        SetEnabled(false);
        return;
    }
    FrameCount = (FrameCount + 1) % PeriodInFrames;
    // Equals 2 * pi * FrameCount / PeriodInFrames. With the defaults, frame 15 of 60 gives sine 1
    // and scale 1.1, and frame 45 gives 0.9.
    const float phase = static_cast<float>(FrameCount) * 3.1415927f / (static_cast<float>(PeriodInFrames) * 0.5f);
    GetTransform()->SetLocalScale(InitialScale * (1.0f + std::sin(phase) * AmplitudeInPercent / 100.0f));
}

} // namespace PelkUtils
