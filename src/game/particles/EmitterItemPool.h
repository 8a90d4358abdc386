#pragma once

#include "src/game/particles/EmitterItem.h"
#include "src/utils/AbstractComponentPool.h"

namespace Aerivo::Particles {

// The items of an emitter: its child objects, the first cloned when it is the last one left.
class EmitterItemPool : public PelkUtils::AbstractComponentPool<EmitterItem> {};

} // namespace Aerivo::Particles
