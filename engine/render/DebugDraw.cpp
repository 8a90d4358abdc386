/*
 * Stamps world-space debug lines with an expiry time and hands them to the render subsystem, which
 * holds the list that Lines returns.
 */
#include "engine/render/DebugDraw.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderSubsystem.h"

#include <cmath>

namespace Engine {

void DebugDraw::DrawLine(const Vector3& start, const Vector3& end, const Color& color, float duration, bool depthTest) {
    const float seconds = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    const double now = Runtime::Current().GetClock().unscaledTime;
    // At time 10 a duration of 2.5 expires at 12.5; a duration of 0 expires at 10, already due
    // when this frame ends.
    RenderSubsystem::Current().AddDebugLine({start, end, color, seconds, depthTest, now + seconds});
}

void DebugDraw::DrawRay(const Vector3& start, const Vector3& direction, const Color& color, float duration,
                        bool depthTest) {
    DrawLine(start, start + direction, color, duration, depthTest);
}

const std::vector<DebugLine>& DebugDraw::Lines() {
    return RenderSubsystem::Current().DebugLines();
}

} // namespace Engine
