// Mesh files (JSON vertices, indices, sub-meshes...).
#include "BinaryAssetFuzz.h"

#include "engine/render/RenderAssetTypes.h"

// The input goes straight to the loader as the file's contents; nothing is written to disk first.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    Fuzz::LoadBinary(&Engine::RenderAssetTypes::LoadMesh, "Assets/Fuzz/Input.mesh", Fuzz::Text(data, size), "{}");
    return 0;
}
