#pragma once

// The loaders of binary asset files (meshes, images, sounds) given hostile bytes and, for the .meta sidecar
// target, hostile sidecars: each input is loaded in an engine of its own and the asset it makes is read.
#include "FuzzSupport.h"

#include "engine/core/Runtime.h"
#include "engine/data/BinaryAssetLoader.h"

namespace Fuzz {

inline void LoadBinary(const Engine::BinaryAssetLoader& loader, const char* assetPath, std::string bytes,
                       std::string metaText) {
    Engine::Runtime runtime;
    Engine::BinaryAssetSource source;
    source.assetPath = assetPath;
    source.fullPath = assetPath;
    source.guid = "0123456789abcdef0123456789abcdef";
    source.bytes = std::move(bytes);
    source.metaText = std::move(metaText);
    Engine::BinaryAssetResult result = loader(source);
    if (result.asset && !result.error.empty()) __builtin_trap(); // an asset or an error, never both
}

} // namespace Fuzz
