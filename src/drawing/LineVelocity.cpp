/*
 * Tracks a finger's smoothed speed and maps it to a 0..1 factor, with each Update measuring from
 * the position the previous one left.
 */
#include "src/drawing/LineVelocity.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace PelkDrawing {

void LineVelocity::Reset(const Engine::Vector2& start, float minimum, float maximum, float newestWeight) {
    Average = 0.0f;
    Current = 0.0f;
    Min = minimum;
    Max = maximum;
    Position = start;
    Smoothing = newestWeight;
}

void LineVelocity::Update(const Engine::Vector2& to) {
    Update(to, Engine::Time::DeltaTime());
}

void LineVelocity::Update(const Engine::Vector2& to, float deltaTime) {
    const float distance = Engine::Vector2::Distance(to, Position);
    Position = to;
    if (!(deltaTime > 0.0f)) return;
    const float speed = distance / deltaTime;
    if (!std::isfinite(speed)) return;
    // Blends in the previous sample before Current is replaced: with Smoothing 0.2, a first speed
    // of 100 leaves Average at 0 and the next move makes it 20.
    Average = (1.0f - Smoothing) * Average + Smoothing * Current;
    Current = speed;
}

float LineVelocity::Factor() const {
    if (!(Max > Min)) return Average >= Max ? 1.0f : 0.0f;
    // With Min 10 and Max 150, an average of 80 gives 70 / 140 = 0.5.
    const float factor = (Average - Min) / (Max - Min);
    return std::isnan(factor) ? 0.0f : std::clamp(factor, 0.0f, 1.0f);
}

} // namespace PelkDrawing
