#pragma once

#include "engine/core/math/AnimationCurve.h"

namespace Engine {

// Multiplies each particle's size by the curve at the fraction of its life that has passed (0 to 1).
struct ParticleSystemSizeOverLifetimeModule {
    bool enabled = false;
    AnimationCurve size = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
};

} // namespace Engine
