/*
 * Shows the frame rate in a small window run as a client of the developer menu. Start registers
 * the client, whose callback draws the window; the window's button starts a routine that samples
 * once per frame until it is stopped or the client is disabled. The routine writes the figures and
 * the state that the drawing code reads. Each GUI pass also stores the window's rectangle and
 * matrix, which the touch test uses between passes.
 */
#include "src/debug/FrameRateStatsWindow.h"

#include "src/debug/DevUI.h"
#include "src/debug/MemoryStatsWindow.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/data/EnumName.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIContent.h"
#include "engine/gui/GUILayout.h"
#include "engine/gui/GUISkin.h"
#include "engine/input/Screen.h"
#include "engine/routine/NextFrame.h"

#include <algorithm>

ENGINE_TYPE(PelkDebug::FrameRateStatsWindow::SamplingState, "PelkDebug.FrameRateStatsWindow.SamplingState") {
    type.Value("Unavailable", Self::Unavailable)
        .Value("WarmingUp", Self::WarmingUp)
        .Value("Sampling", Self::Sampling)
        .Value("Done", Self::Done);
}

ENGINE_TYPE(PelkDebug::FrameRateStatsWindow, "PelkDebug.FrameRateStatsWindow") {
    type.Base<Engine::Behaviour>();
}

namespace PelkDebug {

namespace {

constexpr float WindowWidth = 300.0f;
constexpr float WindowHeight = 100.0f;

} // namespace

Engine::Rect FrameRateStatsWindow::ClampToScreen(const Engine::Rect& rect, float scale) {
    return MemoryStatsWindow::ClampToScreen(rect, scale);
}

int FrameRateStatsWindow::TargetFrameRate() {
    const int target = Engine::Application::TargetFrameRate();
    m_TargetFrameRate = target == -1 ? 60 : target;
    return m_TargetFrameRate;
}

void FrameRateStatsWindow::Start() {
    // Begins in the bottom right corner: on a 1920 by 1080 screen at x 1620 and y 980.
    m_WindowRect = Engine::Rect(static_cast<float>(Engine::Screen::Width()) - WindowWidth,
                                static_cast<float>(Engine::Screen::Height()) - WindowHeight, WindowWidth, WindowHeight);
    m_DebugGUIClient = DevUI::AddDebugOnGUI(
        "Frame Rate Stats", GetGameObject(), [this] { OnDebugGUI(); }, true, true);
}

// On first show, like the menu's own skin: a window never shown reads nothing.
void FrameRateStatsWindow::LoadSkin() {
    if (m_skin) return;
    m_skin = Engine::Resources::Load<Engine::GUISkin>(SkinName);
    if (m_skin) return;
    Engine::Log::Error(
        Engine::Format("FrameRateStatsWindow: Could not load the skin \"{0}\"; using a default skin", SkinName), this);
    // Stored like a loaded skin, so later passes find it and do not repeat the load and the error.
    m_skin = Engine::GUISkin::CreateDefault();
}

void FrameRateStatsWindow::OnDisable() {
    if (HasStarted()) StopSampling();
    if (!m_IsRegisteredForTouch) return;
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Existing()) dispatcher->Remove(this);
    // Cleared even when there is no dispatcher, so the next OnDebugGUI registers again.
    m_IsRegisteredForTouch = false;
}

// The menu owns the client and may drop it, so the stored pointer is only compared with the menu's
// list; a client not found there counts as disabled.
bool FrameRateStatsWindow::IsClientEnabled() const {
    DevUI* menu = m_DebugGUIClient ? DevUI::Current() : nullptr;
    if (!menu) return false;
    for (const auto& client : menu->Clients())
        if (client.get() == m_DebugGUIClient) return client->IsEnabled();
    return false;
}

void FrameRateStatsWindow::StartSampling() {
    const float duration = Engine::Time::UnscaledDeltaTime();
    if (duration <= 0.0f) return;
    // Ends an earlier run first, as two routines would each add a sample per frame.
    StopRoutine(m_SamplingRoutine);
    m_SamplingState = SamplingState::WarmingUp;
    m_SampledFramesCount = 0;
    m_MinFPS = std::numeric_limits<float>::infinity();
    // Seeds the average with this frame's rate, 50 for a frame of 0.02 seconds, so that it need
    // not climb slowly from zero.
    m_AvgFPS = 1.0f / duration;
    m_SamplingRoutine = StartRoutine(SamplingRoutine());
}

void FrameRateStatsWindow::StopSampling() {
    StopRoutine(m_SamplingRoutine);
    m_SamplingRoutine = {};
    // During warm-up the minimum is still infinite; taking the average gives a finite figure to
    // show, since Done counts as sampled.
    m_MinFPS = std::min(m_MinFPS, m_AvgFPS);
    m_SamplingState = SamplingState::Done;
}

bool FrameRateStatsWindow::Sample() {
    const float duration = Engine::Time::UnscaledDeltaTime();
    if (duration <= 0.0f) return false;
    // Moves the average 2% of the way to the new rate: at 60, one frame at 30 gives 60 + (30 - 60)
    // * 0.02 = 59.4.
    m_AvgFPS += (1.0f / duration - m_AvgFPS) * SAMPLING_SPEED;
    // Counts 0 to 100 pass, so 101 samples warm up the average and the 102nd is the first to set
    // the minimum. That is the lowest smoothed average, not the slowest single frame.
    if (m_SampledFramesCount <= MIN_SAMPLES) {
        ++m_SampledFramesCount;
    } else {
        m_MinFPS = std::min(m_MinFPS, m_AvgFPS);
        m_SamplingState = SamplingState::Sampling;
    }
    return true;
}

Engine::Routine FrameRateStatsWindow::SamplingRoutine() {
    bool first = true;
    while (true) {
        // The first pass takes no sample, because StartSampling has already used that frame for
        // the average.
        if (!first) Sample();
        first = false;
        if (!IsClientEnabled()) {
            m_SamplingState = SamplingState::Done;
            co_return;
        }
        co_await Engine::NextFrame();
    }
}

void FrameRateStatsWindow::OnDebugGUI() {
    // Tried on each pass until a dispatcher is there, then not again until OnDisable clears the
    // flag.
    if (!m_IsRegisteredForTouch) {
        if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance()) {
            dispatcher->Add(this, TouchPriority, true);
            m_IsRegisteredForTouch = true;
        }
    }
    LoadSkin();
    Engine::GUI::SetSkin(m_skin);
    const float scale = DevUI::Instance()->Scale();
    m_GuiMatrix = Engine::Matrix4x4::Scale(Engine::Vector3(scale, scale, 1.0f));
    Engine::GUI::SetMatrix(m_GuiMatrix);
    m_WindowRect = Engine::GUILayout::Window(
        GetInstanceID(), m_WindowRect, [this](int id) { DrawWindow(id); },
        Engine::GUIContent("FPS Stats: " + Engine::EnumName(m_SamplingState, "Unavailable")));
    // Clamped after the window call, which returns the rectangle as moved by dragging.
    m_WindowRect = ClampToScreen(m_WindowRect, scale);
}

bool FrameRateStatsWindow::OnTouchBegan(PelkTouch::Touch& touch) {
    // The last rectangle stays stored once the window is closed and would still match touches
    // there.
    if (!IsClientEnabled()) return false;
    return MemoryStatsWindow::ContainsTouch(m_WindowRect, m_GuiMatrix, touch.Position());
}

void FrameRateStatsWindow::DrawStat(const char* label, float value) {
    Engine::GUILayout::Label(Engine::GUIContent(Engine::Format("{0}{1:0.0}", label, value)));
    Engine::GUILayout::Space(1.0f);
}

void FrameRateStatsWindow::DrawWindow(int) {
    const Engine::GUIStyle labelStyle = m_skin ? m_skin->label : Engine::GUIStyle();
    if (Engine::GUI::Button(Engine::Rect(m_WindowRect.width - 20.0f, 0.0f, 20.0f, 20.0f), Engine::GUIContent("X"),
                            labelStyle)) {
        // Only disables the client; a running routine notices this at its next check and ends.
        // Without a current menu the list is empty.
        for (const auto& client :
             DevUI::Current() ? DevUI::Current()->Clients() : std::vector<std::shared_ptr<DebugOnGUIClient>>())
            if (client.get() == m_DebugGUIClient) client->SetIsEnabled(false);
    }
    Engine::GUILayout::FlexibleSpace();
    Engine::GUILayout::BeginHorizontal();
    DrawStat("Target:", static_cast<float>(TargetFrameRate()));
    // Hidden until warm-up is over, as the minimum is infinite before that.
    if (HasSampled()) {
        DrawStat("Avg:", m_AvgFPS);
        DrawStat("Min:", m_MinFPS);
    }
    Engine::GUILayout::EndHorizontal();
    Engine::GUILayout::BeginHorizontal();
    // Read once before the button, so its label and its action agree within a pass.
    const bool idle = m_SamplingState == SamplingState::Unavailable || m_SamplingState == SamplingState::Done;
    if (Engine::GUILayout::Button(Engine::GUIContent(idle ? "Start" : "Stop"))) {
        if (idle)
            StartSampling();
        else
            StopSampling();
    }
    Engine::GUILayout::EndHorizontal();
    Engine::GUILayout::FlexibleSpace();
    Engine::GUI::DragWindow();
}

} // namespace PelkDebug
