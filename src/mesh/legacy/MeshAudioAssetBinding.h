#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/data/TypeDeclaration.h"

#include <cstdint>
#include <vector>

namespace PelkEngine {

// The clips that sound when a frame is shown.
struct MeshAudioAssetBinding {
    std::vector<Engine::Asset<Engine::AudioClip>> m_AudioClips;
    int32_t m_Frame = 0;
};

} // namespace PelkEngine
