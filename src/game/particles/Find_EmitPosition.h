#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Particles {

// Marks its object as an exit point of the emitter above it.
class Find_EmitPosition : public Engine::Behaviour {};

} // namespace Aerivo::Particles
