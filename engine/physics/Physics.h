#pragma once

#include "engine/physics/PhysicsSettings.h"

namespace Engine {

// The global 3D-physics settings (no 3D simulation exists; colliders answer ray casts on their own).
class Physics {
public:
    static PhysicsSettings GetSettings();
    // A non-finite gravity or iterations below 1 are refused (logged) and the old values kept.
    static void SetSettings(const PhysicsSettings& settings);
    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Layers outside 0..31 are refused (logged).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

} // namespace Engine
