#pragma once

#include "engine/core/math/Vector3.h"

namespace PelkApp {

// A component that moves and scales its object on top of a TransformController's base values.
class ITransformEffect {
public:
    virtual ~ITransformEffect() = default;
    virtual Engine::Vector3 LocalPositionOffset() const = 0;
    virtual Engine::Vector3 LocalScaleFactor() const = 0;
};

} // namespace PelkApp
