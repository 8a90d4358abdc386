/*
 * Describes the fields of a cue for reflection, each under the same name as its member.
 */
#include "src/audio/AudioAnimationElement.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkAudio::AudioAnimationElement, "PelkAudio.AudioAnimationElement") {
    type.Field("AudioClip", &Self::AudioClip)
        .Field("FrameIndex", &Self::FrameIndex)
        .Field("GUID", &Self::GUID)
        .Field("IsLoop", &Self::IsLoop)
        .Field("Pitch", &Self::Pitch)
        .Field("Volume", &Self::Volume);
}
