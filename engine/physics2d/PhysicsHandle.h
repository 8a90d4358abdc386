#pragma once

#include <cstdint>

namespace Engine {

// A component's index into the physics world's tables (0: none). A copy of a component (Instantiate)
// starts without one, so the default copy constructors of the physics components stay correct.
struct PhysicsHandle {
    uint32_t value = 0;

    PhysicsHandle() = default;
    PhysicsHandle(const PhysicsHandle&) {}
    PhysicsHandle& operator=(const PhysicsHandle&) { return *this; }
};

} // namespace Engine
