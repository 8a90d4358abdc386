#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace PelkPlayset::Core {

// The playset moves in the x-y plane of the scene.
class MotionMath {
public:
    // The x and y of a 3D vector.
    static Engine::Vector2 Flat(const Engine::Vector3& vector) { return {vector.x, vector.y}; }
};

} // namespace PelkPlayset::Core
