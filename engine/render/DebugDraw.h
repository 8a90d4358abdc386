#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/DebugLine.h"

#include <vector>

namespace Engine {

// Development lines in world space. Each is kept for its duration in unscaled seconds (0: until the end of
// the frame it was drawn in) and then dropped at the end of a frame. The window draws them over the screen
// through the main camera; off screen they are only recorded, for tests to read. There is no depth buffer,
// so the depth-test flag is recorded only.
class DebugDraw {
public:
    // A negative or not-a-number duration counts as 0.
    static void DrawLine(const Vector3& start, const Vector3& end, const Color& color = Color::White(),
                         float duration = 0.0f, bool depthTest = true);
    // The line from start to start + direction.
    static void DrawRay(const Vector3& start, const Vector3& direction, const Color& color = Color::White(),
                        float duration = 0.0f, bool depthTest = true);
    // The lines still kept, oldest first.
    static const std::vector<DebugLine>& Lines();
};

} // namespace Engine
