#include "src/game/interactive/MusicNotePool.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::MusicNotePool, "Aerivo.Interactive.MusicNotePool") {
    // No limit a template could set: the flower never runs out of notes.
    type.Base<Engine::Behaviour>();
}
