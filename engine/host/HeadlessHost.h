#pragma once

#include "engine/core/Runtime.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class TouchScript;

// Runs an engine instance without a window: every frame advances all clocks by a fixed delta, input comes
// from a touch script, and rendering goes to an off-screen buffer of the screen's size (software
// renderer), so the same seed and script give the same frames, pixels included. The clocks the game reads
// outside Time follow the frames too: the calendar date (WallClock) starts at StartDate and WallStopwatch
// reads the real time since start-up, both moved on by each frame's delta.
class HeadlessHost {
public:
    // 2026-01-01 00:00:00 UTC.
    static constexpr std::chrono::seconds StartDate{1767225600};

    explicit HeadlessHost(double frameDelta = 1.0 / 60.0);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    Runtime& GetRuntime() { return *m_Runtime; }
    void Boot(const std::function<void()>& loadFirstScene = {}) { m_Runtime->Boot(loadFirstScene); }

    double FrameDelta() const { return m_FrameDelta; }
    void SetFrameDelta(double seconds) { m_FrameDelta = seconds; }
    // The simulated screen: size in pixels (refused below 1, logged) and density (0: unknown).
    void SetScreen(int width, int height, float dpi = 0.0f);
    // Touches, mouse, keys and tilt by frame number (see docs/engine.md for the format); null stops them.
    void SetTouchScript(std::shared_ptr<TouchScript> script);
    // False (logged) when the file cannot be read; lines that cannot be parsed are logged and skipped.
    bool LoadTouchScript(const std::string& path);
    // After every `everyFrames` frames (0: never) a PNG "frame-NNNNNN.png" goes into the folder.
    void SetScreenshots(std::string directory, int everyFrames);
    // Writes the current screen; false (logged) on failure.
    bool SaveScreenshot(const std::string& path);
    // The path SaveScreenshot would use for a frame of the screenshot folder.
    std::string ScreenshotPath(int64_t frame) const;
    const std::string& LastScreenshot() const { return m_LastScreenshot; }

    // Runs `frames` frames of the fixed delta (stops early once the application quits).
    void Step(int frames = 1);
    // Runs one frame of the given delta.
    void StepWithDelta(double seconds);
    int64_t FramesRun() const { return m_FramesRun; }
    // Quit notifications, as when the application closes.
    void Shutdown();
    // One line: frames, clocks, objects and routines.
    std::string Summary() const;

private:
    std::unique_ptr<Runtime> m_Runtime;
    double m_FrameDelta;
    int64_t m_FramesRun = 0;
    std::string m_ScreenshotDirectory;
    int m_ScreenshotEvery = 0;
    std::string m_LastScreenshot;
};

} // namespace Engine
