#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"

namespace Engine {

// One line of DebugDraw, in world space.
struct DebugLine {
    Vector3 start;
    Vector3 end;
    Color color = Color::White();
    // Seconds it stays; 0 is the frame it was drawn in.
    float duration = 0.0f;
    bool depthTest = true;
    // Unscaled time at which it leaves (at the end of the first frame at or past it).
    double expiresAt = 0.0;
};

} // namespace Engine
