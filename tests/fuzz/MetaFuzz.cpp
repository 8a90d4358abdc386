// .meta sidecars: the asset index reads their guid, the loaders their import settings. Each input is the
// sidecar of an image and of a text file in an asset folder of the fuzzer's own.
#include "FuzzSupport.h"

#include "engine/core/Runtime.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Files.h"

namespace {

// A 2x2 PNG.
const unsigned char TinyPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x12, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x84, 0x41, 0xa8, 0x01, 0x84, 0x01, 0x42, 0xd2,
    0x06, 0xfb, 0xce, 0x08, 0x0a, 0x2e, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    static const std::string root = [] {
        const std::string& folder = Fuzz::TemporaryFolder();
        Engine::Files::WriteReplace(folder + "/Image.png",
                                    std::string(reinterpret_cast<const char*>(TinyPng), sizeof TinyPng));
        Engine::Files::WriteReplace(folder + "/Note.txt", "note");
        return folder;
    }();
    const std::string meta = Fuzz::Text(data, size);
    if (!Engine::Files::WriteReplace(root + "/Image.png.meta", meta) ||
        !Engine::Files::WriteReplace(root + "/Note.txt.meta", meta))
        return 0;
    {
        Engine::Runtime runtime;
        Engine::AssetDatabase::SetRoot(root);
        for (const char* path : {"Assets/Image.png", "Assets/Note.txt"}) {
            const std::string guid = Engine::AssetDatabase::AssetPathToGuid(path);
            (void)Engine::AssetDatabase::LoadAssetAtPath(path);
            if (!guid.empty()) (void)Engine::AssetDatabase::LoadAsset(guid);
        }
    }
    return 0;
}
