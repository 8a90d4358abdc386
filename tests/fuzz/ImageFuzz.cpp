// Image files (PNG and JPEG).
#include "BinaryAssetFuzz.h"

#include "engine/render/RenderAssetTypes.h"

// The sidecar is a fixed empty JSON object, so only the image bytes vary between inputs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    Fuzz::LoadBinary(&Engine::RenderAssetTypes::LoadImage, "Assets/Fuzz/Input.png", Fuzz::Text(data, size), "{}");
    return 0;
}
