#include "src/game/interactive/MusicNotePool.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::MusicNotePool, "Aerivo.Interactive.MusicNotePool") {
    type.Base<Engine::Behaviour>().Field("m_Maximum", &Self::m_Maximum);
}
