/*
 * Registers the two playback modes by name with the engine's reflection.
 */
#include "src/audio/AudioSetElementPlaybackMode.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkAudio::AudioSetElementPlaybackMode, "PelkAudio.AudioSetElementPlaybackMode") {
    type.Value("PlayOnce", Self::PlayOnce).Value("Loop", Self::Loop);
}
