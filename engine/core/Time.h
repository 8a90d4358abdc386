#pragma once

#include "engine/core/TimeSettings.h"

#include <cstdint>

namespace Engine {

// The engine's clocks. Scaled delta = min(real delta, maximumDeltaTime) x timeScale; the unscaled clocks
// take the real delta. Inside FixedUpdate and fixed-step routines, DeltaTime reads FixedDeltaTime and
// Time reads FixedTime. Times accumulate in double and read as float. In the headless host every clock,
// RealtimeSinceStartup included, advances by the simulated frame delta.
namespace Time {
float DeltaTime();
float UnscaledDeltaTime();
float Time();
float UnscaledTime();
float RealtimeSinceStartup();
double TimeAsDouble();
double RealtimeAsDouble();
float TimeScale();
// Negative values are refused (logged).
void SetTimeScale(float scale);
float FixedDeltaTime();
// Values at or below zero are refused (logged).
void SetFixedDeltaTime(float seconds);
float FixedTime();
float MaximumDeltaTime();
void SetMaximumDeltaTime(float seconds);
float MaximumParticleDeltaTime();
void SetMaximumParticleDeltaTime(float seconds);
// Frames begun since start-up; the first frame is 1.
int64_t FrameCount();
bool InFixedTimeStep();
TimeSettings GetSettings();
void SetSettings(const TimeSettings& settings);
} // namespace Time

} // namespace Engine
