/*
 * Holds the out-of-line Vector2 members: smoothing, passed on to the shared spring template, and
 * text output.
 */
#include "engine/core/math/Vector2.h"

#include "engine/core/math/VectorSmoothDamp.h"

#include <cstdio>

namespace Engine {

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // The 2 is the number of coordinates the template steps through operator[].
    return VectorSmoothDamp<Vector2, 2>(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

std::string Vector2::ToString() const {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", x, y);
    return buffer;
}

} // namespace Engine
