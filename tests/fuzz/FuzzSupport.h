#pragma once

// Shared by the fuzz targets: the console stays quiet (errors of bad input are expected), and each input runs
// in an engine of its own.
#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace Fuzz {

inline void Quiet() {
    static const bool quiet = [] {
        Engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A folder of the process's own below the temporary folder, removed when the fuzzer exits.
inline const std::string& TemporaryFolder() {
    static const struct Folder {
        Folder() {
            std::string pattern = (std::filesystem::temp_directory_path() / "aerivo-fuzz-XXXXXX").string();
            path = mkdtemp(pattern.data());
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        std::string path;
    } folder;
    return folder.path;
}

} // namespace Fuzz
