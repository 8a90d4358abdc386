#pragma once

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Flying::Trails {

// What a trail component or a trail buff carries: the trail's object template, its priority (a buff whose
// priority is below the current trail's does not replace it) and the throttle states it shows in.
class PlaneTrailConfig {
    ENGINE_TYPE_ACCESS(PlaneTrailConfig);

public:
    PlaneTrailConfig() = default;
    // Copies all four values.
    PlaneTrailConfig(const PlaneTrailConfig& other) = default;
    PlaneTrailConfig& operator=(const PlaneTrailConfig& other) = default;

    // The property keeps the authored name's spelling.
    int Priorty() const { return m_Priority; }
    void SetPriorty(int priority) { m_Priority = priority; }
    bool IsActiveForThrottle(bool throttle) const {
        return throttle ? IsActiveWhenThrottleOn : IsActiveWhenThrottleOff;
    }

    Engine::Asset<Engine::GameObject> Prefab;
    bool IsActiveWhenThrottleOn = false;
    bool IsActiveWhenThrottleOff = false;

private:
    int m_Priority = 0;
};

} // namespace Aerivo::Flying::Trails
