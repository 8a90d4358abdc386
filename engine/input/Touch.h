#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/input/TouchPhase.h"

namespace Engine {

// One finger in this frame's touch list. Positions are in pixels with the origin at the bottom left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Movement since the previous frame's snapshot.
    Vector2 deltaPosition;
    // Seconds since the finger's last change (real frame time).
    float deltaTime = 0.0f;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

} // namespace Engine
