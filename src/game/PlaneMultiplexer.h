#pragma once

#include "src/game/IPlane.h"
#include "src/game/PlaneType.h"

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo {

// Shows, among the planes on its object and below, only those of one plane type.
class PlaneMultiplexer : public Engine::Behaviour {
public:
    // Both switch the children over first when the choice is stale.
    Aerivo::PlaneType PlaneType();
    IPlane* Plane();
    void SetPlaneType(Aerivo::PlaneType type);
    // Switches on the planes of the type and off the others; the last one switched on becomes the plane.
    void Activate(Aerivo::PlaneType type);
    // The first plane of the type, switching nothing.
    IPlane* Find(Aerivo::PlaneType type) const;

private:
    ENGINE_TYPE_ACCESS(PlaneMultiplexer);
    bool NeedsActivation(Aerivo::PlaneType type) const;

    Aerivo::PlaneType m_PlaneType = Aerivo::PlaneType::Unknown;
    IPlane* m_Plane = nullptr;
};

} // namespace Aerivo
