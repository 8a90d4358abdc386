/*
 * Registers the two element types by name with the engine's reflection.
 */
#include "src/audio/AudioSetElementType.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkAudio::AudioSetElementType, "PelkAudio.AudioSetElementType") {
    type.Value("AudioClip", Self::AudioClip).Value("AudioSource", Self::AudioSource);
}
