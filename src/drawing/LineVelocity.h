#pragma once

#include "engine/core/math/Vector2.h"

namespace PelkDrawing {

// The smoothed speed of a finger, sampled once per move.
struct LineVelocity {
    float Average = 0.0f;
    float Current = 0.0f;
    float Max = 0.0f;
    float Min = 0.0f;
    Engine::Vector2 Position;
    float Smoothing = 0.0f;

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
