#pragma once

#include "src/game/ui/Button.h"

namespace Aerivo::Terrain {

// The arrow that points the plane down to the runway: a world-space button with nothing of its own; its template
// carries its look, its touch collider and its button settings.
class RunwayArrow : public UI::Button {};

} // namespace Aerivo::Terrain
