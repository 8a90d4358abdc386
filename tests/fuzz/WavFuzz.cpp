// Sound files (RIFF WAVE).
#include "BinaryAssetFuzz.h"

#include "engine/audio/AudioClipLoader.h"

// The trap in LoadBinary fires if one input yields both a clip and an error.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    Fuzz::LoadBinary(&Engine::AudioClipLoader::Load, "Assets/Fuzz/Input.wav", Fuzz::Text(data, size), "{}");
    return 0;
}
