#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Stored key/value settings: int, float and string values kept in one JSON file, "StoredSettings.json" in the
// persistent data folder. The file is read on first use and written atomically (temporary file, flush,
// rename) by Save and when the application quits. An unreadable or corrupt file is moved aside (kept, as
// "StoredSettings.json.corrupt[-N]"), logged once, and the store starts empty; when it cannot even be moved
// aside, nothing is saved over it. A key holds one value; setting another kind replaces it, and getting a kind
// the key does not hold returns the default.
class StoredSettings {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // True for a stored empty string too.
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file now; false (logged) when it could not be written.
    static bool Save();
    // The file the store reads and writes.
    static std::string FilePath();
};

} // namespace Engine
