/*
 * Registers the marker with the engine; it has no fields.
 */
#include "src/game/particles/Find_EmitPosition.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Particles::Find_EmitPosition, "Aerivo.Particles.Find_EmitPosition") {
    type.Base<Engine::Behaviour>();
}
