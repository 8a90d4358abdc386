#include "src/drawing/LineVelocity.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace PelkDrawing {

void LineVelocity::Reset(const Engine::Vector2& start, float minimum, float maximum, float newestWeight) {
    average = 0.0f;
    current = 0.0f;
    min = minimum;
    max = maximum;
    position = start;
    smoothing = newestWeight;
}

void LineVelocity::Update(const Engine::Vector2& to) {
    Update(to, Engine::Time::DeltaTime());
}

void LineVelocity::Update(const Engine::Vector2& to, float deltaTime) {
    const float distance = Engine::Vector2::Distance(to, position);
    position = to;
    if (!(deltaTime > 0.0f)) return;
    const float speed = distance / deltaTime;
    if (!std::isfinite(speed)) return;
    average = (1.0f - smoothing) * average + smoothing * current;
    current = speed;
}

float LineVelocity::Factor() const {
    if (!(max > min)) return average >= max ? 1.0f : 0.0f;
    const float factor = (average - min) / (max - min);
    return std::isnan(factor) ? 0.0f : std::clamp(factor, 0.0f, 1.0f);
}

} // namespace PelkDrawing
