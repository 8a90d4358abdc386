/*
 * Gives the shared sway-and-bob template a concrete class of its own, with no members added.
 */
#pragma once

#include "src/family/shared/SwayAndBob.h"

namespace Standalone::Title::Effect {

class BoatRock : public Family::SwayAndBob<BoatRock> {};

} // namespace Standalone::Title::Effect
