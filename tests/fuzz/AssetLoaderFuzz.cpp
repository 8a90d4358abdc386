// libFuzzer harness for the settings-asset, template and scene readers (built and run by scripts/fuzz).
// The first byte picks the file kind, the rest is the file's contents; references resolve against the
// fixture tree, and the loaded objects are instantiated and run for a few frames.
#include "CallTrace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneLoader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    {
        Engine::Runtime runtime;
        Engine::AssetDatabase::SetRoot(AERIVO_FUZZ_ROOT);
        std::shared_ptr<Engine::Object> asset;
        switch (data[0] % 3) {
            case 0:
                asset = Engine::AssetDatabase::LoadFromText("Fuzz/Input.settings", text);
                break;
            case 1:
                asset = Engine::AssetDatabase::LoadFromText("Fuzz/Input.template", text);
                if (auto* root = dynamic_cast<Engine::GameObject*>(asset.get())) Engine::Object::Instantiate(root);
                break;
            default:
                Engine::SceneLoader::LoadFromText("Fuzz/Input.scene", text, Engine::LoadSceneMode::Additive);
                break;
        }
        for (int frame = 0; frame < 3; ++frame)
            runtime.Frame(1.0 / 60.0);
    }
    Support::CallTrace::Clear();
    return 0;
}
