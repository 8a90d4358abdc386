#pragma once

#include "src/game/PlaneType.h"

#include "engine/core/Behaviour.h"

namespace Aerivo::Moments {

// Authoring marker: the plane a photo set is composed around. Nothing reads it while the game runs.
class MomentViewPlaneHelper : public Engine::Behaviour {
public:
    PlaneType ViewPlane = PlaneType::JumboJet;
};

} // namespace Aerivo::Moments
