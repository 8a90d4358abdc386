#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// File helpers that report failure (false or nullopt, with a reason in `error`) instead of throwing.
class Files {
public:
    // The writable per-user folder (Application::PersistentDataPath).
    static std::string PersistentDataPath();
    // The read-only folder of packaged data: the asset root.
    static std::string PackagedDataPath();
    static std::string Combine(std::string_view folder, std::string_view name);

    static bool Exists(const std::string& path);
    static std::optional<std::string> Read(const std::string& path, std::string* error = nullptr);
    // Replaces the file atomically: writes a temporary file of its own beside it ("<path>.<process>-<n>.tmp", so
    // writers in other threads or processes never share one), flushes it to disk, then renames it over `path`, so
    // the file holds either the old or the new contents whole. Creates missing folders.
    static bool WriteReplace(const std::string& path, std::string_view contents, std::string* error = nullptr);
    // Adds `contents` at the end of the file, creating it (and missing folders) when it does not exist. A failed
    // write may leave part of the contents appended.
    static bool Append(const std::string& path, std::string_view contents, std::string* error = nullptr);
    // False when there was nothing to delete or it could not be deleted.
    static bool Delete(const std::string& path, std::string* error = nullptr);
    // Renames; false when it failed.
    static bool Move(const std::string& from, const std::string& to, std::string* error = nullptr);

    // Tests: makes every WriteReplace fail just before its rename (the temporary file is removed).
    static void SetFailBeforeRenameForTests(bool fail);
};

} // namespace Engine
