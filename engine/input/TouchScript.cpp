/*
 * Turns a text of one JSON object per line into a list of input events ordered by frame. Load
 * reads a file and hands its text to Parse, which checks each line, fills one Event and either
 * appends it or counts an error and goes on. The small readers at the top convert phases, keys and
 * numbers and answer false instead of throwing when a value has the wrong type. Shifted makes a
 * later copy of a finished script.
 */
#include "engine/input/TouchScript.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

namespace Engine {

namespace {

using nlohmann::json;

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool ReadPhase(const json& value, TouchPhase& phase) {
    if (value.is_number_integer()) {
        const int n = value.get<int>();
        // Keeps the cast inside the enum, whose values run from Began (0) to Cancelled (4): 3
        // becomes Ended, 5 is refused.
        if (n < 0 || n > 4) return false;
        phase = static_cast<TouchPhase>(n);
        return true;
    }
    if (!value.is_string()) return false;
    // Finger and button words share one table, so "down" and "began" both give Began. The caller
    // decides which phases suit its kind of event.
    static const std::map<std::string, TouchPhase> names = {{"began", TouchPhase::Began},
                                                            {"down", TouchPhase::Began},
                                                            {"moved", TouchPhase::Moved},
                                                            {"move", TouchPhase::Moved},
                                                            {"stationary", TouchPhase::Stationary},
                                                            {"ended", TouchPhase::Ended},
                                                            {"up", TouchPhase::Ended},
                                                            {"cancelled", TouchPhase::Cancelled},
                                                            {"canceled", TouchPhase::Cancelled}};
    auto it = names.find(Lower(value.get<std::string>()));
    if (it == names.end()) return false;
    phase = it->second;
    return true;
}

bool ReadKey(const json& value, KeyCode& key) {
    if (value.is_number_integer()) {
        key = static_cast<KeyCode>(value.get<int>());
        return true;
    }
    if (!value.is_string()) return false;
    const std::string name = Lower(value.get<std::string>());
    // A single letter or digit becomes its character code, after lowering: "A" and "a" both give
    // 97, and "7" gives 55. Longer names go to the table below.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        key = static_cast<KeyCode>(name[0]);
        return true;
    }
    static const std::map<std::string, KeyCode> names = {
        {"space", KeyCode::Space},    {"escape", KeyCode::Escape},       {"return", KeyCode::Return},
        {"enter", KeyCode::Return},   {"backspace", KeyCode::Backspace}, {"tab", KeyCode::Tab},
        {"delete", KeyCode::Delete},  {"up", KeyCode::UpArrow},          {"down", KeyCode::DownArrow},
        {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow}};
    auto it = names.find(name);
    if (it == names.end()) return false;
    key = it->second;
    return true;
}

// On failure the output is left untouched, so the caller's starting value stands.
bool ReadNumber(const json& object, const char* name, float& out) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_number()) return false;
    out = it->get<float>();
    return true;
}

} // namespace

std::shared_ptr<TouchScript> TouchScript::Parse(std::string_view text, std::string_view sourceName) {
    auto script = std::make_shared<TouchScript>();
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    // Only counts and logs. It cannot leave the loop, so each use must be followed by continue, or
    // the broken event would still be appended.
    auto fail = [&](std::string_view why) {
        ++script->m_Errors;
        Log::Error(Format("{0}:{1}: {2}; line skipped.", sourceName, number, why));
    };
    while (std::getline(lines, line)) {
        // Counted before blank lines and comments are skipped, so the logged number matches the
        // line in the source text.
        ++number;
        const size_t first = line.find_first_not_of(" \t\r");
        // The carriage return is in the set so that an empty line with Windows line endings counts
        // as blank.
        if (first == std::string::npos || line[first] == '#' || line.compare(first, 2, "//") == 0) continue;
        // The false argument turns exceptions off: malformed text comes back as a discarded value,
        // which the next test catches.
        const json object = json::parse(line, nullptr, false);
        if (object.is_discarded() || !object.is_object()) {
            fail("not a JSON object");
            continue;
        }
        Event e;
        auto frame = object.find("frame");
        if (frame == object.end() || !frame->is_number_integer() || frame->get<int64_t>() < 0) {
            fail("\"frame\" must be a whole number, 0 or more");
            continue;
        }
        e.frame = frame->get<int64_t>();
        float x = 0, y = 0;
        // True only when both numbers are present; a lone x or y does not count as a position.
        const bool hasPosition = ReadNumber(object, "x", x) && ReadNumber(object, "y", y);
        e.position = Vector2(x, y);

        // The first name found in the order finger, mouse, key, acceleration decides the kind. A
        // line with both "finger" and "key" is a finger event, and its key is ignored.
        if (auto finger = object.find("finger"); finger != object.end()) {
            e.kind = Kind::Finger;
            if (!finger->is_number_integer()) {
                fail("\"finger\" must be a whole number");
                continue;
            }
            e.id = finger->get<int>();
            auto phase = object.find("phase");
            if (phase == object.end() || !ReadPhase(*phase, e.phase)) {
                fail("\"phase\" must be began, moved, stationary, ended, cancelled or 0..4");
                continue;
            }
            // These two phases may leave out the coordinates; with neither given, the event
            // carries the position (0, 0).
            const bool needsPosition = e.phase != TouchPhase::Stationary && e.phase != TouchPhase::Cancelled;
            if (needsPosition && !hasPosition) {
                fail("a finger event needs numbers \"x\" and \"y\"");
                continue;
            }
        } else if (auto mouse = object.find("mouse"); mouse != object.end()) {
            e.kind = Kind::Mouse;
            if (!mouse->is_number_integer() || mouse->get<int>() < 0 || mouse->get<int>() > 2) {
                fail("\"mouse\" must be the button 0, 1 or 2");
                continue;
            }
            e.id = mouse->get<int>();
            auto phase = object.find("phase");
            if (phase == object.end() || !ReadPhase(*phase, e.phase) ||
                (e.phase != TouchPhase::Began && e.phase != TouchPhase::Moved && e.phase != TouchPhase::Ended)) {
                fail("a mouse \"phase\" must be down, move or up");
                continue;
            }
            if (!hasPosition) {
                fail("a mouse event needs numbers \"x\" and \"y\"");
                continue;
            }
            // A move leaves this false just as a release does, so the phase must be read to tell
            // them apart.
            e.down = e.phase == TouchPhase::Began;
        } else if (auto key = object.find("key"); key != object.end()) {
            e.kind = Kind::Key;
            if (!ReadKey(*key, e.key)) {
                fail("unknown \"key\"");
                continue;
            }
            auto phase = object.find("phase");
            if (phase == object.end() || !ReadPhase(*phase, e.phase) ||
                (e.phase != TouchPhase::Began && e.phase != TouchPhase::Ended)) {
                fail("a key \"phase\" must be down or up");
                continue;
            }
            e.down = e.phase == TouchPhase::Began;
        } else if (auto a = object.find("acceleration"); a != object.end()) {
            e.kind = Kind::Acceleration;
            if (!a->is_array() || a->size() != 3 || !(*a)[0].is_number() || !(*a)[1].is_number() ||
                !(*a)[2].is_number()) {
                fail("\"acceleration\" must be an array of three numbers");
                continue;
            }
            e.acceleration = Vector3((*a)[0].get<float>(), (*a)[1].get<float>(), (*a)[2].get<float>());
        } else {
            fail("an event needs \"finger\", \"mouse\", \"key\" or \"acceleration\"");
            continue;
        }
        script->m_Events.push_back(e);
    }
    // The sort must be stable to keep file order within a frame: frames 5, 2, 5 become 2, 5, 5
    // with the two fives in their written order. LastFrame also relies on it, since it reads the
    // last element.
    std::stable_sort(script->m_Events.begin(), script->m_Events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

std::shared_ptr<TouchScript> TouchScript::Shifted(int64_t frames) const {
    // Copies the whole script, error count included, and leaves this one unchanged. Adding the
    // same amount to each frame keeps the order, so no new sort is needed: frames 0 and 10 shifted
    // by 100 become 100 and 110.
    auto shifted = std::make_shared<TouchScript>(*this);
    for (Event& event : shifted->m_Events)
        event.frame += frames;
    return shifted;
}

// Null means only that the file could not be opened. A file with bad lines still gives a script,
// and its ErrorCount tells how many were skipped.
std::shared_ptr<TouchScript> TouchScript::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error(Format("Cannot read the touch script '{0}'.", path));
        return nullptr;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path);
}

} // namespace Engine
