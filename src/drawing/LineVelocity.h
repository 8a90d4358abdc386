#pragma once

#include "engine/core/math/Vector2.h"

namespace PelkDrawing {

// The smoothed speed of a finger, sampled once per move.
struct LineVelocity {
    float average = 0.0f;
    float current = 0.0f;
    float max = 0.0f;
    float min = 0.0f;
    Engine::Vector2 position;
    float smoothing = 0.0f;

    void Reset(const Engine::Vector2& start, float minimum, float maximum, float newestWeight);
    // Samples the speed over the current frame time.
    void Update(const Engine::Vector2& to);
    // A frame time that is not above zero takes no speed sample (the speed would be infinite or undefined);
    // the position still moves on.
    void Update(const Engine::Vector2& to, float deltaTime);
    // Where the smoothed speed lies between min and max, 0..1. A range that is empty or reversed is a step at max.
    float Factor() const;
};

} // namespace PelkDrawing
