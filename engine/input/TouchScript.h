#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/input/TouchPhase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Scripted input for the headless host: a JSON-lines text, one event per line, applied at the start of
// the frame it names (see docs/engine.md, "Hosts and tests"). Lines that cannot be read are logged with
// their line number and skipped.
class TouchScript {
public:
    enum class Kind { Finger, Mouse, Key, Acceleration };
    struct Event {
        int64_t frame = 0;
        Kind kind = Kind::Finger;
        int id = 0; // finger id, or mouse button
        TouchPhase phase = TouchPhase::Began;
        bool down = false; // mouse and key events: pressed (true) or released
        Vector2 position;
        KeyCode key = KeyCode::None;
        Vector3 acceleration;
    };

    static std::shared_ptr<TouchScript> Parse(std::string_view text, std::string_view sourceName = "touch script");
    // Null (logged) when the file cannot be read.
    static std::shared_ptr<TouchScript> Load(const std::string& path);

    // The same events, each `frames` later (a script played again from a later frame).
    std::shared_ptr<TouchScript> Shifted(int64_t frames) const;

    // Events sorted by frame; within a frame, in file order.
    const std::vector<Event>& Events() const { return m_Events; }
    int64_t LastFrame() const { return m_Events.empty() ? 0 : m_Events.back().frame; }
    int ErrorCount() const { return m_Errors; }

private:
    std::vector<Event> m_Events;
    int m_Errors = 0;
};

} // namespace Engine
