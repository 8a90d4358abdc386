/*
 * Registers the type with its base alone, without fields.
 */
#include "src/audio/AudioSessionUtil.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkAudio::AudioSessionUtil, "PelkAudio.AudioSessionUtil") {
    type.Base<Engine::Behaviour>();
}
