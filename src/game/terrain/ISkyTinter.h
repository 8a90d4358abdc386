#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"

namespace Aerivo::Terrain {

// Something that pulls the sky colour, and the tint of the tintable props, toward its own colour near the camera.
class ISkyTinter {
public:
    virtual ~ISkyTinter() = default;
    // The sky colour after this tinter, given the camera position and the colour so far.
    virtual Engine::Color ApplySkyTint(Engine::Vector3 position, Engine::Color currentColor) = 0;
    // The same for the tint of the tintable objects.
    virtual Engine::Color ApplyObjectTint(Engine::Vector3 position, Engine::Color currentColor) = 0;
};

} // namespace Aerivo::Terrain
