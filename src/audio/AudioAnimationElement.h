#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"

#include <string>

namespace PelkAudio {

// One audio cue of a frame-by-frame animation: the clip to play when the animation reaches FrameIndex.
struct AudioAnimationElement {
    Engine::Asset<Engine::AudioClip> AudioClip;
    int FrameIndex = 0;
    // Identifies the cue while authoring; no player reads it.
    std::string GUID;
    bool IsLoop = false;
    float Pitch = 1;
    float Volume = 1;
};

} // namespace PelkAudio
