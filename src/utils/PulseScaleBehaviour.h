#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkUtils {

// A continuous sine pulse of the object's scale around its rest scale, one period every PeriodInFrames frames.
class PulseScaleBehaviour : public Engine::Behaviour {
public:
    int AmplitudeInPercent = 10;
    int PeriodInFrames = 60;
    Engine::Vector3 InitialScale;
    bool IsInitialized = false;
    int FrameCount = 0;

    void Init();
    void ResetInitialScale() { IsInitialized = false; }
    // Restarts the pulse from the rest scale and enables the component.
    void Trigger();
    void Reset();

protected:
    void Update() override;
};

} // namespace PelkUtils
