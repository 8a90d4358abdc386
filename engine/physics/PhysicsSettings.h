#pragma once

#include "engine/core/math/Vector3.h"

#include <array>
#include <cstdint>

namespace Engine {

// The global 3D-physics settings, read and written as one record (contents push theirs as a whole). There
// is no 3D simulation: every value is stored and round-trips for code that reads it, none changes how a
// collider answers its own ray cast.
struct PhysicsSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    float bounceThreshold = 2.0f;
    float sleepThreshold = 0.005f;
    float defaultContactOffset = 0.01f;
    int defaultSolverIterations = 6;
    bool queriesHitTriggers = true;
    // Row a, bit b: layers a and b collide. Symmetric; all layers collide by default.
    std::array<uint32_t, 32> layerCollisionMatrix = DefaultMatrix();

    static constexpr std::array<uint32_t, 32> DefaultMatrix() {
        std::array<uint32_t, 32> matrix{};
        for (auto& row : matrix)
            row = 0xFFFFFFFFu;
        return matrix;
    }

    friend bool operator==(const PhysicsSettings&, const PhysicsSettings&) = default;
};

} // namespace Engine
