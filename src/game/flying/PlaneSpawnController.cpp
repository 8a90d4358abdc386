#include "src/game/flying/PlaneSpawnController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::PlaneSpawnController, "Aerivo.Flying.PlaneSpawnController") {
    type.Base<Engine::Behaviour>();
}
