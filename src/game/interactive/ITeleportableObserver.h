#pragma once

#include "engine/core/math/Vector2.h"

namespace Aerivo::Interactive {

class ITeleportable;

// Told how far a teleportable was moved; the plane tells the components of its children after a teleport.
class ITeleportableObserver {
public:
    virtual ~ITeleportableObserver() = default;
    virtual void OnTeleport(ITeleportable* teleportable, const Engine::Vector2& delta) = 0;
};

} // namespace Aerivo::Interactive
