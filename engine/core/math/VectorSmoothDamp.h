#pragma once

#include <algorithm>
#include <cmath>

namespace Engine {

// The critically damped spring of Vector2::SmoothDamp and Vector3::SmoothDamp, written once for any vector of N
// floats: the change is clamped to maxSpeed * smoothTime as a whole, stepped per coordinate, and never overshoots.
template <class V, int N>
V VectorSmoothDamp(const V& current, const V& target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    const float t = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / t;
    const float k = omega * deltaTime;
    const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    V change = current - target;
    const float maxChange = maxSpeed * t;
    const float sqr = change.SqrMagnitude();
    if (sqr > maxChange * maxChange) change = change / std::sqrt(sqr) * maxChange;
    V result;
    for (int i = 0; i < N; ++i) {
        const float q = (velocity[i] + omega * change[i]) * deltaTime;
        velocity[i] = (velocity[i] - omega * q) * e;
        result[i] = (current[i] - change[i]) + (change[i] + q) * e;
    }
    if (V::Dot(target - current, result - target) > 0.0f) {
        velocity = V::Zero();
        return target;
    }
    return result;
}

} // namespace Engine
