#pragma once

#include "engine/core/math/Gradient.h"

namespace Engine {

// Multiplies each particle's colour by the gradient at the fraction of its life that has passed.
struct ParticleSystemColorOverLifetimeModule {
    bool enabled = false;
    Gradient color;
};

} // namespace Engine
