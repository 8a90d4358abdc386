/*
 * Registers the three answers by name for reflection.
 */
#include "src/audio/AudioSessionRecordPermission.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkAudio::AudioSessionRecordPermission, "PelkAudio.AudioSessionRecordPermission") {
    type.Value("Unknown", Self::Unknown).Value("Yes", Self::Yes).Value("No", Self::No);
}
