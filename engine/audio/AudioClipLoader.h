#pragma once

#include "engine/data/BinaryAssetLoader.h"

namespace Engine {

// The loader of ".wav" files as AudioClip assets (named after the file), registered at static initialisation.
class AudioClipLoader {
public:
    static BinaryAssetResult Load(const BinaryAssetSource& source);
};

} // namespace Engine
