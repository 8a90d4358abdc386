#include "src/audio/AudioAnimationElement.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkAudio::AudioAnimationElement, "PelkAudio.AudioAnimationElement") {
    type.Field("AudioClip", &Self::m_AudioClip)
        .Field("FrameIndex", &Self::m_FrameIndex)
        .Field("GUID", &Self::m_GUID)
        .Field("IsLoop", &Self::m_IsLoop)
        .Field("Pitch", &Self::m_Pitch, 1.0f)
        .Field("Volume", &Self::m_Volume, 1.0f);
}
