/*
 * Reads and writes the clock of whichever Runtime is current, fetched afresh through C(). Inside a
 * fixed step both delta getters and the scaled time switch to the fixed values, while UnscaledTime
 * and the realtime getters do not. Setters that refuse a value keep the old one.
 */
#include "engine/core/Time.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine::Time {

namespace {
Runtime::Clock& C() {
    return Runtime::Current().GetClock();
}
} // namespace

float DeltaTime() {
    return C().inFixedStep ? C().settings.fixedDeltaTime : C().deltaTime;
}
float UnscaledDeltaTime() {
    return C().inFixedStep ? C().settings.fixedDeltaTime : C().unscaledDeltaTime;
}
float Time() {
    return static_cast<float>(TimeAsDouble());
}
double TimeAsDouble() {
    return C().inFixedStep ? C().fixedTime : C().time;
}
float UnscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
float RealtimeSinceStartup() {
    return static_cast<float>(C().realtime);
}
double RealtimeAsDouble() {
    return C().realtime;
}
float TimeScale() {
    return C().settings.timeScale;
}
void SetTimeScale(float scale) {
    // Written as a negation so that NaN, which fails the comparison, is refused too; zero passes.
    if (!(scale >= 0.0f)) {
        Log::Error("Time scale must be a positive number or zero.");
        return;
    }
    C().settings.timeScale = scale;
}
float FixedDeltaTime() {
    return C().settings.fixedDeltaTime;
}
void SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        Log::Error("The fixed time step must be greater than zero.");
        return;
    }
    C().settings.fixedDeltaTime = seconds;
}
float FixedTime() {
    return static_cast<float>(C().fixedTime);
}
float MaximumDeltaTime() {
    return C().settings.maximumDeltaTime;
}
void SetMaximumDeltaTime(float seconds) {
    // Zero, negative and NaN values are dropped without a log line.
    if (seconds > 0.0f) C().settings.maximumDeltaTime = seconds;
}
float MaximumParticleDeltaTime() {
    return C().settings.maximumParticleDeltaTime;
}
void SetMaximumParticleDeltaTime(float seconds) {
    if (seconds > 0.0f) C().settings.maximumParticleDeltaTime = seconds;
}
int64_t FrameCount() {
    return C().frameCount;
}
bool InFixedTimeStep() {
    return C().inFixedStep;
}
TimeSettings GetSettings() {
    return C().settings;
}
void SetSettings(const TimeSettings& settings) {
    // The fields go through their setters one by one, so a bad one does not stop the rest: a
    // fixedDeltaTime of 0 with a timeScale of 2 keeps the old step and still sets the scale.
    SetFixedDeltaTime(settings.fixedDeltaTime);
    SetMaximumDeltaTime(settings.maximumDeltaTime);
    SetTimeScale(settings.timeScale);
    SetMaximumParticleDeltaTime(settings.maximumParticleDeltaTime);
}

} // namespace Engine::Time
