#include "src/game/interactive/Flock.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::Flock, "Aerivo.Interactive.Flock") {
    type.Base<Engine::Behaviour>();
}
