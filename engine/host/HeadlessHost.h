#pragma once

#include "engine/core/Runtime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

// Runs an engine instance without a window: every frame advances all clocks by a fixed delta, so the
// same seed and input give the same frames.
class HeadlessHost {
public:
    explicit HeadlessHost(double frameDelta = 1.0 / 60.0);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    Runtime& GetRuntime() { return *m_Runtime; }
    void Boot(const std::function<void()>& loadFirstScene = {}) { m_Runtime->Boot(loadFirstScene); }

    double FrameDelta() const { return m_FrameDelta; }
    void SetFrameDelta(double seconds) { m_FrameDelta = seconds; }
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
};

} // namespace Engine
