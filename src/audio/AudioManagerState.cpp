/*
 * Registers both states by name for reflection.
 */
#include "src/audio/AudioManagerState.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkAudio::AudioManagerState, "PelkAudio.AudioManagerState") {
    type.Value("Unknown", Self::Unknown).Value("Quit", Self::Quit);
}
