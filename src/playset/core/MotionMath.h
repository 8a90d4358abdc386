#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <algorithm>
#include <cmath>

namespace PelkPlayset::Core {

// The small rules the degrees of freedom share.
class MotionMath {
public:
    static constexpr float MIN_MASS = 0.1f;

    // What a mass setter stores: never below MIN_MASS.
    static float ClampedMass(float mass) { return std::max(MIN_MASS, mass); }
    // What forces divide by: an authored mass of 0 or not a number would send infinities into the transforms, so
    // it counts as MIN_MASS; any other authored value is used as it is.
    static float ForceMass(float mass) { return mass == 0.0f || std::isnan(mass) ? MIN_MASS : mass; }
    // The x and y of a 3D vector.
    static Engine::Vector2 Flat(const Engine::Vector3& vector) { return {vector.x, vector.y}; }
};

} // namespace PelkPlayset::Core
