/*
 * Registers the pool with the engine, with m_Maximum as its field.
 */
#include "src/game/particles/EmitterItemPool.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Particles::EmitterItemPool, "Aerivo.Particles.EmitterItemPool") {
    type.Base<Engine::Behaviour>().Field("m_Maximum", &Self::m_Maximum);
}
