#pragma once

namespace Engine {

// The time settings, read and written as one record (contents push and restore them as a whole).
struct TimeSettings {
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.3333333f;
    float timeScale = 1.0f;
    float maximumParticleDeltaTime = 0.03f;

    friend bool operator==(const TimeSettings&, const TimeSettings&) = default;
};

} // namespace Engine
