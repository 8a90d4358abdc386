/*
 * Drives an engine runtime from an SDL window. Open starts SDL, creates the window and hands its
 * render device to the render subsystem; until it has succeeded there is nothing for RunFrame to
 * run. RunFrame polls SDL, lets Handle turn the events into InputSubsystem calls, cancels vanished
 * fingers, waits out the frame budget, steps the runtime, saves a due screenshot and presents.
 * SyncScreenSize keeps the window size that Handle needs to scale mouse positions, and m_Fingers
 * ties SDL's finger ids to small engine numbers.
 */
#include "engine/host/WindowHost.h"

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/gui/GUISubsystem.h"
#include "engine/host/Screenshot.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSubsystem.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace Engine {

namespace {

KeyCode ToKeyCode(SDL_Keycode key) {
    // SDL uses the character code as the keycode for letters and digits, so the cast holds only
    // while KeyCode gives them the same values.
    if ((key >= 'a' && key <= 'z') || (key >= '0' && key <= '9')) return static_cast<KeyCode>(key);
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        default:
            break;
    }
    // Both enumerations must number F1 to F12 without gaps: F5 is SDLK_F1 + 4 and becomes
    // KeyCode::F1 + 4. Keys not covered give None, which Handle drops.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    return KeyCode::None;
}

// SDL counts left 1, middle 2, right 3, while the engine wants left 0, right 1, middle 2. Other
// buttons give -1, which InputSubsystem ignores.
int MouseButtonIndex(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

} // namespace

WindowHost::WindowHost() : m_Runtime(std::make_unique<Runtime>()) {
    // The immediate-mode GUI runs its passes in every frame of a hosted engine.
    m_Runtime->GetSubsystem<GUISubsystem>();
}

WindowHost::~WindowHost() {
    // Objects and the device go before the window and SDL.
    m_Runtime.reset();
    if (m_Window) SDL_DestroyWindow(m_Window);
    // SDL counts subsystem starts, so this must run only when Open's own start succeeded, or it
    // would undo somebody else's.
    if (m_SdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowHost::DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Tests only that a variable is set and not empty; no connection to the display is tried.
    return (x11 && *x11) || (wayland && *wayland);
}

bool WindowHost::Open(const Options& options) {
    // SDL must never choose its driver on its own: without a display it would pick one that loads Mesa.
    if (!std::getenv("SDL_VIDEODRIVER")) {
        // X11 wins when both displays are set. A driver already named in the environment is left
        // alone.
        const char* x11 = std::getenv("DISPLAY");
        setenv("SDL_VIDEODRIVER", x11 && *x11 ? "x11" : "wayland", 1);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(Format("Cannot start SDL video ({0}): {1}", std::getenv("SDL_VIDEODRIVER"), SDL_GetError()));
        return false;
    }
    m_SdlStarted = true;
    // Touches also raise mouse events, marked SDL_TOUCH_MOUSEID, which Handle drops; the mouse
    // raises no finger events. Each physical action thus reaches the input by one route.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    m_Window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_Window) {
        Log::Error(Format("Cannot open a {0}x{1} window: {2}", options.width, options.height, SDL_GetError()));
        return false;
    }
    auto device = RenderDevice::CreateForWindow(m_Window, options.softwareRenderer);
    if (!device) return false;
    Log::Info(Format("Window {0}x{1}, renderer {2}", options.width, options.height, device->Name()));
    m_Runtime->GetSubsystem<RenderSubsystem>().SetDevice(std::move(device));
    // A window is a development run: debug lines show over the picture.
    m_Runtime->GetSubsystem<RenderSubsystem>().SetDrawDebugLines(true);
    // Needs the device set above, because the screen resolution is read from its back buffer.
    SyncScreenSize();
    float dpi = options.dpi;
    // Only a negative value asks the display. A given 0 stays 0, and a failed query also ends as
    // 0, the value for unknown.
    if (dpi < 0.0f) {
        float diagonal = 0.0f;
        const int display = SDL_GetWindowDisplayIndex(m_Window);
        dpi = display >= 0 && SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0 ? diagonal : 0.0f;
    }
    Screen::SetDpi(dpi);
    // Starts the frame timer; without it the first delta would be measured from counter value 0.
    m_LastCounter = SDL_GetPerformanceCounter();
    return true;
}

void WindowHost::SyncScreenSize() {
    RenderSubsystem& render = m_Runtime->GetSubsystem<RenderSubsystem>();
    SDL_GetWindowSize(m_Window, &m_WindowWidth, &m_WindowHeight);
    if (RenderDevice* device = render.Device()) {
        // The back buffer is brought up to date before its size is read. On a high-density display
        // it can have more pixels than the window has points, so the two sizes are kept apart.
        device->SyncBackBuffer(0, 0);
        Screen::SetResolution(device->BackBufferWidth(), device->BackBufferHeight());
    }
}

int WindowHost::FingerIndex(int64_t sdlFinger, bool create) {
    if (auto it = m_Fingers.find(sdlFinger); it != m_Fingers.end()) return it->second;
    if (!create) return -1;
    // The lowest free number, as phones number their fingers.
    int id = 0;
    // With numbers 0 and 2 in use, 0 is found taken, 1 is free and is returned. The break leaves
    // before ++id runs, so id stays on the free number.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const auto& [key, value] : m_Fingers)
            if (value == id) taken = true;
        if (!taken) break;
    }
    m_Fingers[sdlFinger] = id;
    return id;
}

void WindowHost::Handle(const SDL_Event& event) {
    InputSubsystem& input = m_Runtime->GetSubsystem<InputSubsystem>();
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    // Window coordinates (top left, in window points) to screen pixels with the origin bottom left.
    auto fromWindow = [&](int x, int y) {
        // A 568x320 window with a 1136x640 back buffer scales by 2: a click at (100, 20) becomes
        // (200, 600). A size of 0 falls back to a scale of 1 to avoid dividing by zero.
        const float sx = m_WindowWidth > 0 ? width / static_cast<float>(m_WindowWidth) : 1.0f;
        const float sy = m_WindowHeight > 0 ? height / static_cast<float>(m_WindowHeight) : 1.0f;
        return Vector2(static_cast<float>(x) * sx, height - static_cast<float>(y) * sy);
    };
    switch (event.type) {
        case SDL_QUIT:
            m_Closed = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncScreenSize();
            // The m_Fingers entries stay, so a cancelled finger's number is not given to another
            // until SDL lifts or drops it. Its later moves are ignored by the input.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.CancelAllFingers();
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) m_Runtime->SetPaused(true);
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) m_Runtime->SetPaused(false);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window from the top left: y = 0.25 on
            // a 640 pixel high screen becomes 480.
            const Vector2 position(event.tfinger.x * width, (1.0f - event.tfinger.y) * height);
            const int id = FingerIndex(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            // Only a touch-down hands out a number; a move or lift of a finger no longer in the
            // map is ignored.
            if (id < 0) break;
            if (event.type == SDL_FINGERDOWN) input.FingerDown(id, position);
            if (event.type == SDL_FINGERMOTION) input.FingerMove(id, position);
            if (event.type == SDL_FINGERUP) {
                input.FingerUp(id, position);
                // Frees the number for the next finger that goes down.
                m_Fingers.erase(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) break; // already seen as a finger
            // The position goes first, because the button event is recorded at the last known
            // mouse position.
            input.MouseMove(fromWindow(event.button.x, event.button.y));
            input.MouseButton(MouseButtonIndex(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            input.MouseMove(fromWindow(event.motion.x, event.motion.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat of a held key is not a new press.
            if (event.key.repeat) break;
            if (KeyCode key = ToKeyCode(event.key.keysym.sym); key != KeyCode::None)
                input.Key(key, event.type == SDL_KEYDOWN);
            break;
        default:
            break;
    }
}

bool WindowHost::RunFrame() {
    if (!m_Window || m_Closed || m_Runtime->QuitRequested()) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);
    // Fingers the system dropped without a lift event are cancelled.
    InputSubsystem& input = m_Runtime->GetSubsystem<InputSubsystem>();
    for (auto it = m_Fingers.begin(); it != m_Fingers.end();) {
        bool present = false;
        // Asks SDL for the fingers it still tracks on every touch device, and stops searching at
        // the first match.
        for (int d = 0; d < SDL_GetNumTouchDevices() && !present; ++d) {
            const SDL_TouchID device = SDL_GetTouchDevice(d);
            for (int f = 0; f < SDL_GetNumTouchFingers(device) && !present; ++f)
                if (const SDL_Finger* finger = SDL_GetTouchFinger(device, f); finger && finger->id == it->first)
                    present = true;
        }
        if (present) {
            ++it;
        } else {
            input.FingerCancel(it->second);
            it = m_Fingers.erase(it);
        }
    }
    // A close request found while polling ends the run before another frame is stepped.
    if (m_Closed) return false;

    const int target = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    // The budget is in counter ticks. At 60 frames and a frequency of 1,000,000,000 it is
    // 16,666,666; after 10,000,000 elapsed ticks the delay is 6 ms, rounded down.
    const uint64_t budget = frequency / static_cast<uint64_t>(target);
    uint64_t now = SDL_GetPerformanceCounter();
    if (now - m_LastCounter < budget) {
        SDL_Delay(static_cast<uint32_t>((budget - (now - m_LastCounter)) * 1000 / frequency));
        now = SDL_GetPerformanceCounter();
    }
    // The delta is measured after the wait, so it holds the time that really passed, even when the
    // delay overshoots or the frame was late.
    const double delta = static_cast<double>(now - m_LastCounter) / static_cast<double>(frequency);
    m_LastCounter = now;

    m_Runtime->Frame(delta);
    ++m_FramesRun;
    const int64_t frame = m_Runtime->GetClock().frameCount;
    // An empty folder name turns screenshots off. A frame that is both periodic and final is saved
    // once.
    if (!m_ScreenshotDirectory.empty() &&
        ((m_ScreenshotEvery > 0 && frame % m_ScreenshotEvery == 0) || frame == m_ScreenshotFinal)) {
        char name[64];
        // Frame 42 becomes "/frame-000042.png"; longer numbers simply widen the name.
        std::snprintf(name, sizeof name, "/frame-%06lld.png", static_cast<long long>(frame));
        if (Screenshot::Save(m_ScreenshotDirectory + name)) m_LastScreenshot = m_ScreenshotDirectory + name;
    }
    if (RenderDevice* device = m_Runtime->GetSubsystem<RenderSubsystem>().Device()) device->Present();
    return !m_Closed && !m_Runtime->QuitRequested();
}

void WindowHost::Run(int64_t frames) {
    // The limit is compared with all frames this host has run, so Run(100) after 100 earlier
    // frames returns at once.
    while ((frames < 0 || m_FramesRun < frames) && RunFrame()) {
    }
}

void WindowHost::SetScreenshots(std::string directory, int everyFrames, int64_t finalFrame) {
    m_ScreenshotDirectory = std::move(directory);
    // A negative interval counts as 0, so the remainder test in RunFrame never divides by zero.
    m_ScreenshotEvery = everyFrames > 0 ? everyFrames : 0;
    m_ScreenshotFinal = finalFrame;
}

void WindowHost::Shutdown() {
    // Quit is not called again when the application has already asked to quit.
    if (!m_Runtime->QuitRequested()) m_Runtime->Quit();
}

std::string WindowHost::Summary() const {
    char line[256];
    std::snprintf(line, sizeof line, "frames=%lld time=%.3fs objects=%zu routines=%zu",
                  static_cast<long long>(m_FramesRun), m_Runtime->GetClock().time, m_Runtime->GameObjectCount(),
                  m_Runtime->Routines().RunningCount());
    return line;
}

} // namespace Engine
