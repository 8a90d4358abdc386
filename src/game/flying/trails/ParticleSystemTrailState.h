/*
 * Names a particle trail's life stages, with Unknown meaning inactive.
 */
#pragma once

namespace Aerivo::Flying::Trails {

enum class ParticleSystemTrailState { Unknown = 0, Attached = 1, Detached = 2 };

} // namespace Aerivo::Flying::Trails
