/*
 * Declares the in-memory settings map with its lazy loading and its saving.
 */
#pragma once

#include "engine/core/EngineSubsystem.h"

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// The per-engine state behind StoredSettings.
class StoredSettingsStore final : public EngineSubsystem {
public:
    using Value = std::variant<int, float, std::string>;

    static StoredSettingsStore& Get();

    const Value* Find(std::string_view key);
    void Set(std::string_view key, Value value);
    void Delete(std::string_view key);
    void Clear();
    bool Save();
    std::string FilePath() const;

    void OnApplicationQuit() override;

private:
    void EnsureLoaded();
    bool Parse(const std::string& text);
    void MoveAside(const std::string& path, const std::string& reason);

    // The transparent comparison allows lookup by string_view without building a string.
    std::map<std::string, Value, std::less<>> m_Values;
    // True once loading was tried, even if it failed.
    bool m_Loaded = false;
    // Changes not yet saved.
    bool m_Dirty = false;
    // The unreadable file is still in place, so it must not be overwritten.
    bool m_SaveBlocked = false;
};

} // namespace Engine
