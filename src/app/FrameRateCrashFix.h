#pragma once

#include "engine/core/Behaviour.h"

namespace PelkApp {

// Drops the app to 30 frames per second while it is paused and restores the rate on resume.
class FrameRateCrashFix : public Engine::Behaviour {
public:
    static constexpr const char* ObjectName = "FrameRateCrashFix Singleton";
    static constexpr int PausedFrameRate = 30;

    // Made when there is no live one: an object kept across scene loads.
    static FrameRateCrashFix* Instance();
    // Run at load time, after the first scene.
    static void TryGettingInstance() { Instance(); }

    // The rate saved at the pause.
    int TargetFrameRate() const { return m_TargetFrameRate; }
    bool IsPaused() const { return m_Paused; }

    void OnApplicationPause(bool paused) override;

private:
    int m_TargetFrameRate = -1;
    bool m_Paused = false;
};

} // namespace PelkApp
