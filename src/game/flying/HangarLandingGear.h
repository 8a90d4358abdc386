#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Flying {

// A landing-gear part of a hangar display model: keeps its side in depth when the model is turned to face left.
class HangarLandingGear : public Engine::Behaviour {
public:
    // Local x and y stay; the local depth becomes -|z| when the plane is flipped, +|z| otherwise.
    virtual void UpdatePosition(bool isPlaneFlipped);

private:
    ENGINE_TYPE_ACCESS(HangarLandingGear);
};

} // namespace Aerivo::Flying
