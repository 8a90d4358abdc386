// Bundle files as a hostile server or disk would hand them over: opened as an archive, every entry read, then
// loaded as a bundle with its assets.
#include "FuzzSupport.h"

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleArchive.h"
#include "engine/core/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    const std::string bytes = Fuzz::Text(data, size);
    std::string error;
    std::shared_ptr<Engine::BundleArchive> archive = Engine::BundleArchive::Open(bytes, error);
    if (!archive) return 0;
    for (const std::string& file : archive->Files())
        (void)archive->Read(file);
    {
        Engine::Runtime runtime;
        if (Engine::Asset<Engine::AssetBundle> bundle = Engine::AssetBundle::LoadFromMemory(bytes, "fuzz")) {
            for (const std::string& asset : bundle->GetAllAssetNames())
                (void)bundle->LoadAsset(asset);
            bundle->Unload(true);
        }
    }
    return 0;
}
