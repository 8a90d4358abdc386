#pragma once

#include "engine/core/math/Vector2.h"

#include <array>
#include <cstdint>

namespace Engine {

// The global 2D-physics settings, read and written as one record (contents push theirs and restore the
// defaults as a whole). Applied: gravity, the two iteration counts, velocityThreshold (the restitution
// threshold of every collider), the two query flags, autoSyncTransforms and the layer matrix. The others are
// fixed when the physics library is compiled; they are stored and round-trip but do not change the simulation.
struct Physics2DSettings {
    Vector2 gravity{0.0f, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
    float velocityThreshold = 1.0f;
    float maxLinearCorrection = 0.2f;         // not applied
    float maxAngularCorrection = 8.0f;        // not applied (degrees)
    float maxTranslationSpeed = 100.0f;       // not applied
    float maxRotationSpeed = 360.0f;          // not applied (degrees per second)
    float defaultContactOffset = 0.01f;       // not applied
    float baumgarteScale = 0.2f;              // not applied
    float baumgarteTimeOfImpactScale = 0.75f; // not applied
    float timeToSleep = 0.5f;                 // not applied
    float linearSleepTolerance = 0.01f;       // not applied
    float angularSleepTolerance = 2.0f;       // not applied (degrees)
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    // Queries first put the bodies and colliders whose transforms moved since the last step where the
    // transforms say (as SyncTransforms does); off, they see what the last step placed.
    bool autoSyncTransforms = true;
    // Row a, bit b: layers a and b collide. Symmetric; every layer collides with every layer by default.
    std::array<uint32_t, 32> layerCollisionMatrix = DefaultMatrix();

    static constexpr std::array<uint32_t, 32> DefaultMatrix() {
        std::array<uint32_t, 32> matrix{};
        for (auto& row : matrix)
            row = 0xFFFFFFFFu;
        return matrix;
    }

    friend bool operator==(const Physics2DSettings&, const Physics2DSettings&) = default;
};

} // namespace Engine
