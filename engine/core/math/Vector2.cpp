#include "engine/core/math/Vector2.h"

#include <cstdio>

namespace Engine {

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    const float t = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / t;
    const float k = omega * deltaTime;
    const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    Vector2 change = current - target;
    const float maxChange = maxSpeed * t;
    const float sqr = change.SqrMagnitude();
    if (sqr > maxChange * maxChange) change = change / std::sqrt(sqr) * maxChange;
    Vector2 result;
    for (int i = 0; i < 2; ++i) {
        const float q = (velocity[i] + omega * change[i]) * deltaTime;
        velocity[i] = (velocity[i] - omega * q) * e;
        result[i] = (current[i] - change[i]) + (change[i] + q) * e;
    }
    if (Dot(target - current, result - target) > 0.0f) {
        velocity = Zero();
        return target;
    }
    return result;
}

std::string Vector2::ToString() const {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", x, y);
    return buffer;
}

} // namespace Engine
