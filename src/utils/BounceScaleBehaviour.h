#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkUtils {

// A springy squash-and-recover of the object's scale: Trigger squashes it, a damped spring brings it back,
// and after DurationInFrames frames it snaps to rest and the component disables itself.
class BounceScaleBehaviour : public Engine::Behaviour {
public:
    float AmplitudeInPercent = 30.0f;
    int DurationInFrames = 60;
    float Damping = 0.15f;
    float Strength = 0.15f;
    // The rest scale, captured by Init.
    Engine::Vector3 InitialScale;
    int FrameCount = 0;
    bool IsInitialized = false;
    Engine::Vector3 ScaleVelocity;

    // Captures the present local scale as the rest scale, once until ResetInitialScale.
    void Init();
    void ResetInitialScale() { IsInitialized = false; }
    // Squashes from the rest scale and enables the component; the spring's velocity is kept.
    void Trigger();
    // Back to the authored defaults.
    void Reset();

protected:
    void Update() override;
};

} // namespace PelkUtils
