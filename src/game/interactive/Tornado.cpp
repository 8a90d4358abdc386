#include "src/game/interactive/Tornado.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::Tornado, "Aerivo.Interactive.Tornado") {
    type.Base<Engine::Behaviour>();
}
