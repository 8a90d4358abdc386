#pragma once

#include "engine/core/math/Color.h"

namespace Aerivo::Terrain {

// A scene object whose colour follows the sky tint.
class ISkyTintableObject {
public:
    virtual ~ISkyTintableObject() = default;
    virtual void ApplyTint(Engine::Color tintColor) = 0;
};

} // namespace Aerivo::Terrain
