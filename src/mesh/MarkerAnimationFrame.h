#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace PelkMesh {

// The pose of a marker in one frame, in the animation's local space. A skew summing to about 180 degrees
// encodes a mirror.
struct MarkerAnimationFrame {
    bool Active = false;
    Engine::Vector2 Position;
    float Rotation = 0.0f; // degrees about the view axis
    Engine::Vector2 Scale;
    Engine::Vector2 Skew; // degrees

    Engine::Vector2 GetPosition() const { return Position; }
    Engine::Vector2 GetScale() const { return Scale; }
    bool IsFlipped() const;
    // (180, 0, skew.y) when flipped, else (0, 0, rotation).
    Engine::Vector3 GetEulerAngles() const;
    Engine::Quaternion GetRotation() const;

    bool operator==(const MarkerAnimationFrame&) const = default;
};

} // namespace PelkMesh
