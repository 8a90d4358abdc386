/*
 * Drives a Runtime without a display, one frame at a time. The constructor sets up the runtime,
 * the GUI and a wall clock that moves only as frames are stepped. Each step advances that clock,
 * runs a frame and, when the interval is due, saves a numbered screenshot. Screen size and touch
 * script can be set between steps.
 */
#include "engine/host/HeadlessHost.h"

#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/core/WallStopwatch.h"
#include "engine/gui/GUISubsystem.h"
#include "engine/host/Screenshot.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/Screen.h"
#include "engine/input/TouchScript.h"

#include <cstdio>
#include <cstdlib>

namespace Engine {

HeadlessHost::HeadlessHost(double frameDelta) : m_FrameDelta(frameDelta) {
    // Nothing here opens a display; should anything initialise SDL video, it must not find a real one.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    m_Runtime = std::make_unique<Runtime>();
    // The immediate-mode GUI runs its passes in every frame of a hosted engine.
    m_Runtime->GetSubsystem<GUISubsystem>();
    // Wall time starts at StartDate instead of the machine's date, so date-dependent code sees the
    // same times in each run.
    WallClock::Set(WallClock::TimePoint(StartDate));
    // The machine's zone would make local times differ from one machine to the next.
    WallClock::SetLocalOffset(std::chrono::minutes(0));
    // The runtime is looked up on each reading rather than captured, so the source stays usable
    // after this host is gone and then reads 0.
    WallStopwatch::SetSource([] {
        Runtime* runtime = Runtime::CurrentOrNull();
        return runtime ? runtime->GetClock().realtime : 0.0;
    });
}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::SetScreen(int width, int height, float dpi) {
    Screen::SetResolution(width, height);
    Screen::SetDpi(dpi);
}

void HeadlessHost::SetTouchScript(std::shared_ptr<TouchScript> script) {
    InputSubsystem::Current().SetScript(std::move(script));
}

bool HeadlessHost::LoadTouchScript(const std::string& path) {
    auto script = TouchScript::Load(path);
    if (!script) return false;
    SetTouchScript(std::move(script));
    return true;
}

void HeadlessHost::SetScreenshots(std::string directory, int everyFrames) {
    m_ScreenshotDirectory = std::move(directory);
    // Zero or a negative interval turns periodic screenshots off, which also keeps the modulo in
    // StepWithDelta from dividing by zero.
    m_ScreenshotEvery = everyFrames > 0 ? everyFrames : 0;
}

std::string HeadlessHost::ScreenshotPath(int64_t frame) const {
    char name[64];
    // Padding to six digits keeps files in frame order when sorted by name: frame 42 becomes
    // frame-000042.png.
    std::snprintf(name, sizeof name, "frame-%06lld.png", static_cast<long long>(frame));
    return m_ScreenshotDirectory.empty() ? std::string(name) : m_ScreenshotDirectory + "/" + name;
}

bool HeadlessHost::SaveScreenshot(const std::string& path) {
    if (!Screenshot::Save(path)) return false;
    m_LastScreenshot = path;
    return true;
}

void HeadlessHost::Step(int frames) {
    // The quit request is checked before each frame, so a quit during frame 3 of 10 skips the
    // other seven.
    for (int i = 0; i < frames && !m_Runtime->QuitRequested(); ++i)
        StepWithDelta(m_FrameDelta);
}

void HeadlessHost::StepWithDelta(double seconds) {
    // The wall clock moves before the frame runs, so code in the frame already sees the new time.
    // A negative delta leaves it where it is.
    WallClock::Advance(std::chrono::duration<double>(seconds > 0 ? seconds : 0));
    m_Runtime->Frame(seconds);
    ++m_FramesRun;
    const int64_t frame = m_Runtime->GetClock().frameCount;
    // The interval counts the runtime's frame number, not m_FramesRun: with 10, frames 10, 20 and
    // 30 are saved.
    if (m_ScreenshotEvery > 0 && frame % m_ScreenshotEvery == 0) SaveScreenshot(ScreenshotPath(frame));
}

void HeadlessHost::Shutdown() {
    if (!m_Runtime->QuitRequested()) m_Runtime->Quit();
}

std::string HeadlessHost::Summary() const {
    char line[256];
    std::snprintf(line, sizeof line, "frames=%lld time=%.3fs realtime=%.3fs objects=%zu routines=%zu",
                  static_cast<long long>(m_FramesRun), m_Runtime->GetClock().time, m_Runtime->GetClock().realtime,
                  m_Runtime->GameObjectCount(), m_Runtime->Routines().RunningCount());
    return line;
}

} // namespace Engine
