#pragma once

#include "src/touch/ISingleTouchObserver.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Rect.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

#include <limits>

namespace Engine {
class GUISkin;
}

namespace PelkDebug {

class DebugOnGUIClient;

// A small floating window that samples the frame rate: an exponential moving average of the unscaled frame
// rate, and its minimum once a warm-up has passed. It is the menu's client "Frame Rate Stats".
class FrameRateStatsWindow : public Engine::Behaviour, public PelkTouch::ISingleTouchObserver {
public:
    enum class SamplingState { Unavailable = 0, WarmingUp = 1, Sampling = 2, Done = 3 };

    static constexpr float SAMPLING_SPEED = 0.02f;
    static constexpr int MIN_SAMPLES = 100;
    static constexpr int TouchPriority = 99999;
    static constexpr const char* SkinName = "PelkDebug/FrameRateStatsWindow";

    static Engine::Rect ClampToScreen(const Engine::Rect& rect, float scale);

    // The application's target, 60 for the engine's "unlimited" (-1).
    int TargetFrameRate();
    float AvgFPS() const { return m_AvgFPS; }
    float MinFPS() const { return m_MinFPS; }
    SamplingState State() const { return m_SamplingState; }
    void SetState(SamplingState state) { m_SamplingState = state; }
    int SampledFramesCount() const { return m_SampledFramesCount; }
    bool HasStarted() const {
        return m_SamplingState == SamplingState::WarmingUp || m_SamplingState == SamplingState::Sampling;
    }
    bool HasSampled() const {
        return m_SamplingState == SamplingState::Sampling || m_SamplingState == SamplingState::Done;
    }
    // Nothing in a frame of no duration: its rate is undefined.
    void StartSampling();
    void StopSampling();

    const Engine::Asset<Engine::GUISkin>& Skin() const { return m_skin; }
    void SetSkin(Engine::Asset<Engine::GUISkin> skin) { m_skin = std::move(skin); }
    const Engine::Rect& WindowRect() const { return m_WindowRect; }
    void SetWindowRect(const Engine::Rect& rect) { m_WindowRect = rect; }
    DebugOnGUIClient* DebugGUIClient() const { return m_DebugGUIClient; }
    bool IsRegisteredForTouch() const { return m_IsRegisteredForTouch; }

    void OnDebugGUI();
    bool OnTouchBegan(PelkTouch::Touch& touch) override;
    void OnTouchMoved(PelkTouch::Touch&) override {}
    void OnTouchEnded(PelkTouch::Touch&) override {}
    void OnTouchCancelled(PelkTouch::Touch&) override {}

protected:
    void Start() override;
    void OnDisable() override;

private:
    void DrawWindow(int id);
    void LoadSkin();
    void DrawStat(const char* label, float value);
    bool IsClientEnabled() const;
    // One sample per frame after the first; false when the frame had no duration.
    bool Sample();
    Engine::Routine SamplingRoutine();

    int m_TargetFrameRate = -1;
    float m_AvgFPS = 0.0f;
    float m_MinFPS = std::numeric_limits<float>::infinity();
    SamplingState m_SamplingState = SamplingState::Unavailable;
    int m_SampledFramesCount = 0;
    Engine::Asset<Engine::GUISkin> m_skin;
    Engine::Rect m_WindowRect;
    // The GUI transformation of the last pass: touches arrive between passes, when another one is in force.
    Engine::Matrix4x4 m_GuiMatrix = Engine::Matrix4x4::Identity();
    DebugOnGUIClient* m_DebugGUIClient = nullptr;
    bool m_IsRegisteredForTouch = false;
    Engine::RoutineHandle m_SamplingRoutine;
};

} // namespace PelkDebug
