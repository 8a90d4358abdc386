// Scene files naming the game's and the framework's own types, loaded over the shipped content and run for a
// few frames.
#include "FuzzSupport.h"

#include "engine/core/Runtime.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    {
        Engine::Runtime runtime;
        Engine::AssetDatabase::SetRoot(AERIVO_ASSET_ROOT);
        Engine::SceneLoader::LoadFromText("Fuzz/Input.scene", Fuzz::Text(data, size), Engine::LoadSceneMode::Additive);
        for (int frame = 0; frame < 3; ++frame)
            runtime.Frame(1.0 / 60.0);
    }
    return 0;
}
