#pragma once

#include "engine/core/math/Mathf.h"

#include <cmath>

namespace PelkPlayset::Core {

// The per-step rules of the scale and stretch springs, on an item of size s (its world size at value 1), value v
// and value velocity u; the spring works in distances: the displacement x = s * (v - 1) - rest offset and the
// distance velocity w = s * u. A size of exactly 0 leaves the velocity as it is.
class DistanceSpringMath {
public:
    static float Displacement(float size, float value, float restOffset) { return size * (value - 1.0f) - restOffset; }

    // u scaled by 1 - damping (damping clamped into 0..1).
    static float Damped(float size, float velocity, float damping) {
        if (size == 0.0f) return velocity;
        return size * velocity * (1.0f - Engine::Mathf::Clamp01(damping)) / size;
    }

    // u after the pull toward rest: w changes by -(stiffness / mass) * x.
    static float Pulled(float size, float value, float velocity, float stiffness, float restOffset, float mass) {
        if (size == 0.0f) return velocity;
        return (size * velocity - Displacement(size, value, restOffset) * stiffness / mass) / size;
    }

    // u scaled down so that the energy is at most the limit; the displacement is left alone.
    static float Limited(float size, float value, float velocity, float stiffness, float restOffset,
                         float energyLimit) {
        const float distanceVelocity = size * velocity;
        const float energy = Energy(Displacement(size, value, restOffset), distanceVelocity, stiffness);
        if (energy <= energyLimit || size == 0.0f) return velocity;
        return distanceVelocity * std::sqrt(energyLimit / energy) / size;
    }

    static float Energy(float displacement, float velocity, float stiffness) {
        return 0.5f * (stiffness * displacement * displacement + velocity * velocity);
    }

    // 0.5 * stiffness * limit^2.
    static float EnergyLimit(float stiffness, float limit) { return 0.5f * stiffness * limit * limit; }
};

} // namespace PelkPlayset::Core
