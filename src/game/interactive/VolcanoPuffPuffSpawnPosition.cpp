/*
 * Registers the burst point marker for reflection, without fields of its own.
 */
#include "src/game/interactive/VolcanoPuffPuffSpawnPosition.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::VolcanoPuffPuffSpawnPosition, "Aerivo.Interactive.VolcanoPuffPuffSpawnPosition") {
    type.Base<Engine::Behaviour>();
}
