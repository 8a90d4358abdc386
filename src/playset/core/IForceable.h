#pragma once

#include "engine/core/math/Vector2.h"

namespace PelkPlayset::Core {

// Takes a 2D force (distance per step squared, times mass) into its velocity.
class IForceable {
public:
    virtual ~IForceable() = default;
    virtual void ApplyForce(Engine::Vector2 force) = 0;
};

} // namespace PelkPlayset::Core
