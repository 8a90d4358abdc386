#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"

#include <string>

namespace PelkAudio {

// One audio cue of a frame-by-frame animation: the clip to play when the animation reaches FrameIndex.
struct AudioAnimationElement {
    Engine::Asset<Engine::AudioClip> m_AudioClip;
    int m_FrameIndex = 0;
    // Identifies the cue while authoring; no player reads it.
    std::string m_GUID;
    bool m_IsLoop = false;
    float m_Pitch = 1;
    float m_Volume = 1;
};

} // namespace PelkAudio
