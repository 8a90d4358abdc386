#pragma once

#include "src/utils/ParameterizedColor.h"

#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Terrain {

// The colours of a transition's strips, each along the curve (t 0 to 1).
struct TransitionColourConfig {
    PelkUtils::ParameterizedColor ColourBelow;
    PelkUtils::ParameterizedColor ColourAbove;
    PelkUtils::ParameterizedColor ColourCentral;
};

} // namespace Aerivo::Terrain
