#pragma once

#include "engine/core/EngineSubsystem.h"
#include "engine/core/SubsystemOrder.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScreenOrientation.h"
#include "engine/input/Touch.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace Engine {

class TouchScript;

// Input and screen state of one engine instance. Hosts (or tests) feed raw events between frames; the
// frame's OnInput turns what arrived into the snapshot that Input reads for the rest of the frame.
// Positions are pixels with the origin at the bottom left.
class InputSubsystem : public EngineSubsystem {
public:
    static InputSubsystem& Current();

    int Order() const override { return SubsystemOrder::Input; }
    void OnInput() override;

    // --- feed ---------------------------------------------------------------------------------------
    void FingerDown(int fingerId, Vector2 position);
    void FingerMove(int fingerId, Vector2 position);
    void FingerUp(int fingerId, Vector2 position);
    // The system took the finger away (it vanished without lifting): reported once as Cancelled.
    void FingerCancel(int fingerId);
    void CancelAllFingers();
    // Buttons 0 (primary), 1 (secondary), 2 (middle).
    void MouseButton(int button, bool down);
    void MouseMove(Vector2 position);
    void Key(KeyCode key, bool down);
    // Played back at the start of every frame, by frame number; null stops it.
    void SetScript(std::shared_ptr<TouchScript> script);
    const std::shared_ptr<TouchScript>& Script() const { return m_Script; }
    // Fingers held down right now, in the order they went down (for hosts checking for vanished ones).
    std::vector<int> HeldFingers() const;

    // --- snapshot -----------------------------------------------------------------------------------
    const std::vector<Touch>& Touches() const { return m_Touches; }
    bool MouseHeld(int button) const { return Valid(button) && m_MouseHeld[button]; }
    bool MouseDown(int button) const { return Valid(button) && m_MouseDown[button]; }
    bool MouseUp(int button) const { return Valid(button) && m_MouseUp[button]; }
    Vector2 MousePosition() const { return m_MouseSnapshot; }
    bool KeyHeld(KeyCode key) const { return m_KeysHeld.count(key) != 0; }
    bool KeyDown(KeyCode key) const { return m_KeysDown.count(key) != 0; }
    bool KeyUp(KeyCode key) const { return m_KeysUp.count(key) != 0; }
    bool AnyKeyDown() const { return !m_KeysDown.empty(); }
    // This frame's raw events in the order they happened (the feed's calls since the last input phase,
    // the script's included). Calls that change nothing (a second press of a held button) add none.
    const std::vector<InputEvent>& Events() const { return m_Events; }

    Vector3 acceleration{0.0f, 0.0f, -1.0f};

    // --- screen -------------------------------------------------------------------------------------
    struct ScreenState {
        int width = 1136;
        int height = 640;
        float dpi = 0.0f;
        bool safeAreaSet = false;
        Rect safeArea;
        ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
        bool autorotateToPortrait = false;
        bool autorotateToPortraitUpsideDown = false;
        bool autorotateToLandscapeLeft = true;
        bool autorotateToLandscapeRight = true;
    };
    ScreenState screen;

private:
    struct Finger {
        int id = 0;
        Vector2 position;
        Vector2 reported; // position in the last snapshot
        bool moved = false, ended = false, cancelled = false;
        bool reportedBegan = false;
        float sinceChange = 0.0f;
    };
    static bool Valid(int button) { return button >= 0 && button < 3; }
    Finger* FindFinger(int fingerId);
    void PlayScript();

    std::vector<Finger> m_Fingers;
    std::vector<Touch> m_Touches;
    bool m_MouseState[3] = {};
    bool m_MousePressed[3] = {};
    bool m_MouseReleased[3] = {};
    bool m_MouseHeld[3] = {};
    bool m_MouseDown[3] = {};
    bool m_MouseUp[3] = {};
    Vector2 m_MousePosition;
    Vector2 m_MouseSnapshot;
    std::set<KeyCode> m_KeysState, m_KeysPressed, m_KeysReleased;
    std::set<KeyCode> m_KeysHeld, m_KeysDown, m_KeysUp;
    std::shared_ptr<TouchScript> m_Script;
    size_t m_ScriptIndex = 0;
    std::vector<InputEvent> m_PendingEvents;
    std::vector<InputEvent> m_Events;
    void AddEvent(InputEvent::Kind kind, int id, Vector2 position, KeyCode key = KeyCode::None);
};

} // namespace Engine
