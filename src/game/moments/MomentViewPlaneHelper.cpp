/*
 * Registers a behaviour that only carries a plane type as data.
 */
#include "src/game/moments/MomentViewPlaneHelper.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Moments::MomentViewPlaneHelper, "Aerivo.Moments.MomentViewPlaneHelper") {
    type.Base<Engine::Behaviour>().Field("ViewPlane", &Self::ViewPlane);
}
