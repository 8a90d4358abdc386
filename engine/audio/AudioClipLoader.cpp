/*
 * Hooks WAV decoding into the asset database: a static initialiser registers Load for ".wav", and
 * Load hands the raw bytes to AudioClip::FromWav.
 */
#include "engine/audio/AudioClipLoader.h"

#include "engine/audio/AudioClip.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Reflect.h"

#include <filesystem>
#include <span>

ENGINE_TYPE(Engine::AudioClip, "Engine.AudioClip") {
    type.Base<Engine::Object>();
}

namespace Engine {

namespace {

[[maybe_unused]] const bool s_Registered = [] {
    AssetDatabase::RegisterLoader(".wav", &AudioClipLoader::Load);
    return true;
}();

} // namespace

BinaryAssetResult AudioClipLoader::Load(const BinaryAssetSource& source) {
    BinaryAssetResult result;
    const auto* bytes = reinterpret_cast<const uint8_t*>(source.bytes.data());
    // The clip's name is the path without folder and extension, so "sounds/door.wav" becomes
    // "door".
    result.asset = AudioClip::FromWav(std::span<const uint8_t>(bytes, source.bytes.size()),
                                      std::filesystem::path(source.assetPath).stem().string());
    // Failure is reported by a null asset together with an error text.
    if (!result.asset) result.error = "not a readable WAV file (PCM, float or ADPCM, one or two channels)";
    return result;
}

} // namespace Engine
