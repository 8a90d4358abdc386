/*
 * Collects finger, mouse and key changes between frames and turns them into one snapshot per
 * frame. The feed methods update live state and queue raw events through AddEvent. OnInput first
 * plays the script through those same methods, then takes over the queued events, gives every
 * finger a phase and copies the mouse and key state. Presses and releases are latched separately
 * from the held state, so a click that starts and ends between two frames still shows as both down
 * and up.
 */
#include "engine/input/InputSubsystem.h"

#include "engine/core/Runtime.h"
#include "engine/input/TouchScript.h"

#include <algorithm>

namespace Engine {

InputSubsystem& InputSubsystem::Current() {
    return Runtime::Current().GetSubsystem<InputSubsystem>();
}

// The pointer leads into m_Fingers and is valid only until that vector grows or shrinks, so
// callers use it at once.
InputSubsystem::Finger* InputSubsystem::FindFinger(int fingerId) {
    for (auto& finger : m_Fingers)
        if (finger.id == fingerId) return &finger;
    return nullptr;
}

void InputSubsystem::AddEvent(InputEvent::Kind kind, int id, Vector2 position, KeyCode key) {
    // Frames drain the list; a host feeding without stepping must not grow it without bound.
    if (m_PendingEvents.size() >= 4096) m_PendingEvents.erase(m_PendingEvents.begin());
    // The initializer follows the member order of InputEvent, where key comes before position.
    m_PendingEvents.push_back(InputEvent{kind, id, key, position});
}

void InputSubsystem::FingerDown(int fingerId, Vector2 position) {
    AddEvent(InputEvent::Kind::FingerDown, fingerId, position);
    if (Finger* finger = FindFinger(fingerId)) {
        // Lifted and put down again between two frames: it goes on as the same touch.
        finger->ended = finger->cancelled = false;
        finger->moved = true;
        finger->position = position;
        return;
    }
    Finger finger;
    finger.id = fingerId;
    // Both positions start equal, so no movement is counted from before the touch.
    finger.position = finger.reported = position;
    m_Fingers.push_back(finger);
}

void InputSubsystem::FingerMove(int fingerId, Vector2 position) {
    Finger* finger = FindFinger(fingerId);
    if (!finger || finger->ended || finger->cancelled) return;
    finger->position = position;
    finger->moved = true;
    AddEvent(InputEvent::Kind::FingerMove, fingerId, position);
}

void InputSubsystem::FingerUp(int fingerId, Vector2 position) {
    Finger* finger = FindFinger(fingerId);
    // Whichever of lift and cancel comes first decides how the touch ends: a lift after a cancel
    // is dropped here, and FingerCancel drops a cancel after a lift.
    if (!finger || finger->cancelled) return;
    finger->position = position;
    finger->ended = true;
    AddEvent(InputEvent::Kind::FingerUp, fingerId, position);
}

void InputSubsystem::FingerCancel(int fingerId) {
    Finger* finger = FindFinger(fingerId);
    if (!finger || finger->ended) return;
    finger->cancelled = true;
    AddEvent(InputEvent::Kind::FingerCancel, fingerId, finger->position);
}

void InputSubsystem::CancelAllFingers() {
    for (auto& finger : m_Fingers)
        if (!finger.ended && !finger.cancelled) {
            finger.cancelled = true;
            AddEvent(InputEvent::Kind::FingerCancel, finger.id, finger.position);
        }
}

std::vector<int> InputSubsystem::HeldFingers() const {
    std::vector<int> ids;
    for (const auto& finger : m_Fingers)
        if (!finger.ended && !finger.cancelled) ids.push_back(finger.id);
    return ids;
}

void InputSubsystem::MouseButton(int button, bool down) {
    // Only a real change counts, so a repeated press sets no second down flag. The range check
    // comes first because the button indexes the arrays.
    if (!Valid(button) || m_MouseState[button] == down) return;
    m_MouseState[button] = down;
    (down ? m_MousePressed : m_MouseReleased)[button] = true;
    AddEvent(down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp, button, m_MousePosition);
}

void InputSubsystem::MouseMove(Vector2 position) {
    if (position.x == m_MousePosition.x && position.y == m_MousePosition.y) return;
    m_MousePosition = position;
    AddEvent(InputEvent::Kind::MouseMove, 0, position);
}

void InputSubsystem::Key(KeyCode key, bool down) {
    // Drops a press of a key already held and a release of one that is not.
    if (down == (m_KeysState.count(key) != 0)) return;
    if (down) {
        m_KeysState.insert(key);
        m_KeysPressed.insert(key);
        AddEvent(InputEvent::Kind::KeyDown, 0, m_MousePosition, key);
    } else {
        m_KeysState.erase(key);
        m_KeysReleased.insert(key);
        AddEvent(InputEvent::Kind::KeyUp, 0, m_MousePosition, key);
    }
}

void InputSubsystem::SetScript(std::shared_ptr<TouchScript> script) {
    m_Script = std::move(script);
    // Playback restarts at the first event; those numbered at or before the current frame all play
    // in the next input phase.
    m_ScriptIndex = 0;
}

void InputSubsystem::PlayScript() {
    if (!m_Script) return;
    const int64_t frame = Runtime::Current().GetClock().frameCount;
    const auto& events = m_Script->Events();
    // Relies on events being ordered by frame: on frame 10 it stops at an event for frame 12, and
    // nothing behind that one is looked at. The index persists, so no event plays twice.
    for (; m_ScriptIndex < events.size() && events[m_ScriptIndex].frame <= frame; ++m_ScriptIndex) {
        const TouchScript::Event& e = events[m_ScriptIndex];
        switch (e.kind) {
            case TouchScript::Kind::Finger:
                switch (e.phase) {
                    case TouchPhase::Began:
                        FingerDown(e.id, e.position);
                        break;
                    case TouchPhase::Moved:
                        FingerMove(e.id, e.position);
                        break;
                    case TouchPhase::Stationary:
                        break;
                    case TouchPhase::Ended:
                        FingerUp(e.id, e.position);
                        break;
                    case TouchPhase::Cancelled:
                        FingerCancel(e.id);
                        break;
                }
                break;
            case TouchScript::Kind::Mouse:
                MouseMove(e.position);
                // A Moved event only moves the pointer; other phases also set the button, at the
                // position just given.
                if (e.phase != TouchPhase::Moved) MouseButton(e.id, e.down);
                break;
            case TouchScript::Kind::Key:
                Key(e.key, e.down);
                break;
            case TouchScript::Kind::Acceleration:
                acceleration = e.acceleration;
                break;
        }
    }
}

void InputSubsystem::OnInput() {
    PlayScript();
    // Comes after the script so that its events belong to this frame. The swap hands over the
    // queue without copying, and the clear drops the previous frame's events.
    m_Events.swap(m_PendingEvents);
    m_PendingEvents.clear();
    const float delta = Runtime::Current().GetClock().unscaledDeltaTime;

    m_Touches.clear();
    for (auto& finger : m_Fingers) {
        Touch touch;
        touch.fingerId = finger.id;
        touch.position = finger.position;
        // Several moves in one frame add up: last reported at (100, 50), then moved to (110, 50)
        // and (130, 50), gives (30, 0).
        touch.deltaPosition = finger.position - finger.reported;
        finger.sinceChange += delta;
        if (!finger.reportedBegan) {
            // A finger always shows up as Began first, even if it already lifted; the lift comes next frame.
            touch.phase = TouchPhase::Began;
            touch.deltaPosition = Vector2();
            // The order of the branches below matters: a finger that moved and then lifted is
            // reported as Ended, with the movement still in deltaPosition.
            finger.reportedBegan = true;
        } else if (finger.cancelled) {
            touch.phase = TouchPhase::Cancelled;
        } else if (finger.ended) {
            touch.phase = TouchPhase::Ended;
        } else if (finger.moved) {
            touch.phase = TouchPhase::Moved;
        } else {
            touch.phase = TouchPhase::Stationary;
        }
        // Time since the last phase other than Stationary. At 1/60 s per frame, three still frames
        // followed by a move report 4/60 s, and the count restarts.
        touch.deltaTime = finger.sinceChange;
        if (touch.phase != TouchPhase::Stationary) finger.sinceChange = 0.0f;
        finger.moved = false;
        finger.reported = finger.position;
        m_Touches.push_back(touch);
    }
    // Removal goes by the phase just reported, not by the flags. A finger that lifted before its
    // Began was shown stays, and is reported as Ended in the next frame.
    std::erase_if(m_Fingers, [this](const Finger& finger) {
        for (const Touch& touch : m_Touches)
            if (touch.fingerId == finger.id)
                return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
        return false;
    });

    for (int b = 0; b < 3; ++b) {
        m_MouseHeld[b] = m_MouseState[b];
        m_MouseDown[b] = m_MousePressed[b];
        m_MouseUp[b] = m_MouseReleased[b];
        // The latches are cleared once copied, so down and up each last for one frame;
        // m_MouseState carries on.
        m_MousePressed[b] = m_MouseReleased[b] = false;
    }
    m_MouseSnapshot = m_MousePosition;
    m_KeysHeld = m_KeysState;
    m_KeysDown.swap(m_KeysPressed);
    m_KeysUp.swap(m_KeysReleased);
    // After the swap these hold the previous frame's keys; left in place, they would be reported
    // again two frames after they first were.
    m_KeysPressed.clear();
    m_KeysReleased.clear();
}

} // namespace Engine
