#pragma once

#include "src/game/PlaneType.h"

namespace Aerivo {

// A plane object as other components see it: the flying plane and the hangar's display plane.
class IPlane {
public:
    virtual ~IPlane() = default;
    virtual Aerivo::PlaneType PlaneType() const = 0;
};

} // namespace Aerivo
