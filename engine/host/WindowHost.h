#pragma once

#include "engine/core/Runtime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Window;
union SDL_Event;

namespace Engine {

// Runs an engine instance in an SDL window: real frame times (capped at the target frame rate, 60 unless
// set), SDL touch, mouse and key events as the frame's input, and rendering through the window's renderer.
class WindowHost {
public:
    struct Options {
        int width = 1136;
        int height = 640;
        // Below 0: ask the display.
        float dpi = -1.0f;
        std::string title = "Aerivo";
        // The software renderer, also in the window (identical pixels everywhere).
        bool softwareRenderer = false;
    };

    WindowHost();
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // True when a display is there to open a window on ($DISPLAY or $WAYLAND_DISPLAY).
    static bool DisplayAvailable();
    // Opens the window; false (logged) when SDL cannot, and the host is then unusable.
    bool Open(const Options& options);

    Runtime& GetRuntime() { return *m_Runtime; }
    void Boot(const std::function<void()>& loadFirstScene = {}) { m_Runtime->Boot(loadFirstScene); }
    // Handles the pending events and runs one frame; false once the window closed or the application quit.
    bool RunFrame();
    // Frames until closed (frames < 0) or until that many ran.
    void Run(int64_t frames = -1);
    int64_t FramesRun() const { return m_FramesRun; }
    // After every `everyFrames` frames (0: never), and after frame `finalFrame` (0: none), a PNG
    // "frame-NNNNNN.png" goes into the folder, taken before the frame is shown.
    void SetScreenshots(std::string directory, int everyFrames, int64_t finalFrame = 0);
    const std::string& LastScreenshot() const { return m_LastScreenshot; }
    void Shutdown();
    std::string Summary() const;

private:
    void Handle(const SDL_Event& event);
    int FingerIndex(int64_t sdlFinger, bool create);
    void SyncScreenSize();

    std::unique_ptr<Runtime> m_Runtime;
    SDL_Window* m_Window = nullptr;
    bool m_SdlStarted = false;
    bool m_Closed = false;
    int64_t m_FramesRun = 0;
    uint64_t m_LastCounter = 0;
    int m_WindowWidth = 0, m_WindowHeight = 0;
    std::unordered_map<int64_t, int> m_Fingers; // SDL finger id -> engine finger id
    std::string m_ScreenshotDirectory;
    int m_ScreenshotEvery = 0;
    int64_t m_ScreenshotFinal = 0;
    std::string m_LastScreenshot;
};

} // namespace Engine
