#pragma once

#include "engine/data/BinaryAssetLoader.h"

namespace Engine {

// The loader of ".wav" files as AudioClip assets (named after the file), registered at static
// initialisation; the audio system refers to Linked() so that every program with sound links it in.
class AudioClipLoader {
public:
    static bool Linked();
    static BinaryAssetResult Load(const BinaryAssetSource& source);
};

} // namespace Engine
