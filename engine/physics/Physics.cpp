/*
 * Keeps one process-wide settings record and guards what may be written to it. Reads return copies
 * or single values, so a caller changes the record only through the setters, which check gravity,
 * solver iterations and layer numbers first. The layer matrix is held symmetric on the write
 * paths, which lets a query read just one row.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

#include <cmath>

namespace Engine {

namespace {

PhysicsSettings& Current() {
    static PhysicsSettings settings;
    return settings;
}

void Reset() {
    Current() = PhysicsSettings{};
}
ENGINE_STATIC_RESET(Reset);

bool ValidLayers(int a, int b) {
    if (a >= 0 && a < 32 && b >= 0 && b < 32) return true;
    Log::ErrorFormat("Layer numbers must be between 0 and 31 (got {0} and {1}).", a, b);
    return false;
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

PhysicsSettings Physics::GetSettings() {
    return Current();
}

void Physics::SetSettings(const PhysicsSettings& settings) {
    PhysicsSettings s = settings;
    // A bad field is swapped for its current value, so the rest of the record still goes through.
    if (!Finite(s.gravity)) {
        Log::Error("Physics gravity must be finite; the current gravity is kept.");
        s.gravity = Current().gravity;
    }
    if (s.defaultSolverIterations < 1) {
        Log::Error("Physics solver iterations must be at least 1; the current count is kept.");
        s.defaultSolverIterations = Current().defaultSolverIterations;
    }
    // Symmetric: the half with column >= row decides.
    for (int r = 0; r < 32; ++r)
        for (int c = r; c < 32; ++c) {
            // Row r, bit c is copied to row c, bit r: with row 2 bit 5 clear, row 5 bit 2 is
            // cleared whatever the caller had there.
            const bool bit = (s.layerCollisionMatrix[static_cast<size_t>(r)] >> c) & 1u;
            auto& mirror = s.layerCollisionMatrix[static_cast<size_t>(c)];
            mirror = bit ? (mirror | (1u << r)) : (mirror & ~(1u << r));
        }
    Current() = s;
}

Vector3 Physics::Gravity() {
    return Current().gravity;
}

void Physics::SetGravity(const Vector3& gravity) {
    if (!Finite(gravity)) {
        Log::Error("Physics gravity must be finite.");
        return;
    }
    Current().gravity = gravity;
}

bool Physics::QueriesHitTriggers() {
    return Current().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    Current().queriesHitTriggers = hit;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayers(layerA, layerB)) return;
    auto& m = Current().layerCollisionMatrix;
    // Both halves are written to keep the symmetry: ignoring 3 and 5 clears bit 5 of row 3 and bit
    // 3 of row 5.
    auto set = [ignore](uint32_t& row, int bit) { row = ignore ? (row & ~(1u << bit)) : (row | (1u << bit)); };
    set(m[static_cast<size_t>(layerA)], layerB);
    set(m[static_cast<size_t>(layerB)], layerA);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayers(layerA, layerB)) return false;
    return !((Current().layerCollisionMatrix[static_cast<size_t>(layerA)] >> layerB) & 1u);
}

} // namespace Engine
