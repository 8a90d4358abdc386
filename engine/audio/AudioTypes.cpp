// The audio components as scene and template files name them.

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

// The quoted names are what files refer to, so a renamed member must keep its old string or saved
// scenes stop matching it.
ENGINE_TYPE(Engine::AudioSource, "Engine.AudioSource") {
    type.Base<Engine::Behaviour>()
        .Field("m_Clip", &Self::m_Clip)
        .Field("m_Volume", &Self::m_Volume)
        .Field("m_Pitch", &Self::m_Pitch)
        .Field("m_Pan", &Self::m_Pan)
        .Field("m_SpatialBlend", &Self::m_SpatialBlend)
        .Field("m_Loop", &Self::m_Loop)
        .Field("m_Mute", &Self::m_Mute)
        .Field("m_PlayOnAwake", &Self::m_PlayOnAwake);
}

// Registers no fields of its own, just those of the Behaviour base.
ENGINE_TYPE(Engine::AudioListener, "Engine.AudioListener") {
    type.Base<Engine::Behaviour>();
}
