// The stored-settings file as a hostile disk would leave it: read, changed and saved again.
#include "FuzzSupport.h"

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/data/StoredSettings.h"

#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    const std::string folder = Fuzz::TemporaryFolder() + "/data";
    // The folder lasts as long as the process, so what the previous input saved is deleted before
    // this one starts.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        Engine::Runtime runtime;
        Engine::Application::SetPersistentDataPath(folder);
        // The data path is set first because FilePath is asked for here. The stream is a temporary
        // that closes at the end of the statement, so the bytes are written out before the first
        // getter runs.
        std::ofstream(Engine::StoredSettings::FilePath(), std::ios::binary) << Fuzz::Text(data, size);
        for (const char* key : {"a", "b", "PelkLocalization.LocaleProvider"}) {
            (void)Engine::StoredSettings::GetInt(key, 0);
            (void)Engine::StoredSettings::GetFloat(key, 0.0f);
            (void)Engine::StoredSettings::GetString(key, "");
            (void)Engine::StoredSettings::HasKey(key);
        }
        Engine::StoredSettings::SetInt("fuzz", 1);
        Engine::StoredSettings::Save();
    }
    return 0;
}
