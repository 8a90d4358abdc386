#pragma once

#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/TouchScript.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Support {

// One finger event of a touch script: {frame offset from the next frame, finger, phase, x, y} (pixels).
struct TouchStep {
    int frame;
    int finger;
    const char* phase;
    float x;
    float y;
};

// Hands the host a touch script of the steps, counted from the next frame.
inline void PlayTouches(Engine::HeadlessHost& host, const std::vector<TouchStep>& steps) {
    std::string script;
    const int64_t base = Engine::Time::FrameCount();
    for (const TouchStep& e : steps)
        script += "{\"frame\": " + std::to_string(base + e.frame) + ", \"finger\": " + std::to_string(e.finger) +
                  ", \"phase\": \"" + e.phase + "\", \"x\": " + std::to_string(e.x) +
                  ", \"y\": " + std::to_string(e.y) + "}\n";
    host.SetTouchScript(Engine::TouchScript::Parse(script));
}

} // namespace Support
