/*
 * Keeps typed settings in a map that is filled from a JSON file on first access and written back
 * by Save, or at quit if something changed. The static functions at the end forward to the current
 * runtime's store, and its accessors call EnsureLoaded before they touch the map. A file that
 * fails to read or parse is moved out of the way; if that fails too, saving is blocked so the file
 * stays as it is.
 */
#include "engine/data/StoredSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Files.h"
#include "engine/data/StoredSettingsStore.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Engine {

using nlohmann::json;

// --- the store -----------------------------------------------------------------------------------------

StoredSettingsStore& StoredSettingsStore::Get() {
    return Runtime::Current().GetSubsystem<StoredSettingsStore>();
}

std::string StoredSettingsStore::FilePath() const {
    return Files::Combine(Files::PersistentDataPath(), "StoredSettings.json");
}

void StoredSettingsStore::EnsureLoaded() {
    if (m_Loaded) return;
    // Set before reading, so a failed read is not tried again on each access. A missing file is no
    // error: the map just stays empty.
    m_Loaded = true;
    const std::string path = FilePath();
    if (!Files::Exists(path)) return;
    std::string error;
    std::optional<std::string> text = Files::Read(path, &error);
    if (!text) {
        MoveAside(path, error);
        return;
    }
    if (!Parse(*text)) MoveAside(path, "it is not a valid stored-settings file");
}

namespace {

// Numbers the store could not have written (beyond an int, or beyond a float) make the file a broken one. An
// unsigned value above 2^63 would read back through int64_t as a negative one, so it is told apart first.
bool IsInt(const nlohmann::json& value) {
    // The parser stores numbers without a minus sign as unsigned, so 5 is judged here and -5 on
    // the next line. 2147483648 is one too many and is refused.
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
    return value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int>::min() &&
           value.get<int64_t>() <= std::numeric_limits<int>::max();
}

// Whole numbers pass too. 1e39 is a finite double but lies above the largest float, about 3.4e38,
// so it is refused.
bool IsFloat(const nlohmann::json& value) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    return std::isfinite(number) && std::fabs(number) <= double(std::numeric_limits<float>::max());
}

} // namespace

// All or nothing: entries collect in a local map that replaces m_Values only when every one is
// good, so a single bad entry rejects the file and leaves the map untouched.
bool StoredSettingsStore::Parse(const std::string& text) {
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return false;
    auto values = document.find("values");
    if (values == document.end() || !values->is_object()) return false;
    std::map<std::string, Value, std::less<>> parsed;
    for (auto it = values->begin(); it != values->end(); ++it) {
        const json& entry = it.value();
        // An entry has exactly one member naming its kind, as in {"int": 5}, so its kind is never
        // ambiguous.
        if (!entry.is_object() || entry.size() != 1) return false;
        if (auto v = entry.find("int"); v != entry.end() && IsInt(*v))
            parsed.emplace(it.key(), static_cast<int>(v->get<int64_t>()));
        else if (auto f = entry.find("float"); f != entry.end() && IsFloat(*f))
            parsed.emplace(it.key(), f->get<float>());
        else if (auto s = entry.find("string"); s != entry.end() && s->is_string())
            parsed.emplace(it.key(), s->get<std::string>());
        else
            return false;
    }
    m_Values = std::move(parsed);
    return true;
}

void StoredSettingsStore::MoveAside(const std::string& path, const std::string& reason) {
    std::string aside = path + ".corrupt";
    // Earlier set-aside files are kept: the names tried are ".corrupt", then ".corrupt-2",
    // ".corrupt-3" and so on, ending at ".corrupt-999".
    for (int n = 2; Files::Exists(aside) && n < 1000; ++n)
        aside = path + ".corrupt-" + std::to_string(n);
    std::string error;
    if (Files::Move(path, aside, &error)) {
        Log::Error("StoredSettings: " + path + " could not be read (" + reason + "); it was moved to " + aside +
                   " and the settings start empty.");
        return;
    }
    // Nothing resets this, so Save fails for the rest of the store's life, while getting and
    // setting in memory go on working.
    m_SaveBlocked = true;
    Log::Error("StoredSettings: " + path + " could not be read (" + reason + ") nor moved aside (" + error +
               "); the settings start empty and are not saved over it.");
}

// The pointer leads into the map. It stays valid while other keys are added or removed, but not
// after this key is deleted or the store is cleared.
const StoredSettingsStore::Value* StoredSettingsStore::Find(std::string_view key) {
    EnsureLoaded();
    auto it = m_Values.find(key);
    return it == m_Values.end() ? nullptr : &it->second;
}

void StoredSettingsStore::Set(std::string_view key, Value value) {
    // Loading must come first: Parse replaces the whole map, so a value set before it would be
    // lost.
    EnsureLoaded();
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        m_Values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    m_Dirty = true;
}

void StoredSettingsStore::Delete(std::string_view key) {
    EnsureLoaded();
    // Deleting an absent key leaves the store unchanged and so causes no write at quit.
    if (auto it = m_Values.find(key); it != m_Values.end()) {
        m_Values.erase(it);
        m_Dirty = true;
    }
}

void StoredSettingsStore::Clear() {
    // Needed even though all values are dropped: otherwise the next access would read the file and
    // bring the old ones back.
    EnsureLoaded();
    m_Values.clear();
    m_Dirty = true;
}

// Writes even when nothing has changed. After a failure m_Dirty keeps its value, so pending
// changes are tried again at quit.
bool StoredSettingsStore::Save() {
    EnsureLoaded();
    const std::string path = FilePath();
    if (m_SaveBlocked) {
        Log::Error("StoredSettings: not saved, so as not to overwrite the unreadable " + path + ".");
        return false;
    }
    json values = json::object();
    for (const auto& [key, value] : m_Values) {
        // The kind is written beside the value, so the int 1 and the float 1 stay apart. JSON has
        // no NaN or infinity; such a float would be dumped as null, and Parse would then reject
        // the whole file, so 0 is stored instead.
        if (const int* i = std::get_if<int>(&value))
            values[key] = {{"int", *i}};
        else if (const float* f = std::get_if<float>(&value))
            values[key] = {{"float", std::isfinite(*f) ? *f : 0.0f}};
        else
            values[key] = {{"string", std::get<std::string>(value)}};
    }
    const json document = {{"format", 1}, {"values", values}};
    std::string error;
    // With the replace handler, bytes that are not valid UTF-8 become replacement characters; the
    // default handler would throw.
    if (!Files::WriteReplace(path, document.dump(2, ' ', false, json::error_handler_t::replace), &error)) {
        Log::Error("StoredSettings: could not save: " + error);
        return false;
    }
    m_Dirty = false;
    return true;
}

void StoredSettingsStore::OnApplicationQuit() {
    if (m_Dirty) Save();
}

// --- the static front ------------------------------------------------------------------------------------

int StoredSettings::GetInt(std::string_view key, int defaultValue) {
    const auto* value = StoredSettingsStore::Get().Find(key);
    // Kinds are not converted: after SetFloat("volume", 1.0f), GetInt("volume", 7) returns 7.
    const int* i = value ? std::get_if<int>(value) : nullptr;
    return i ? *i : defaultValue;
}

float StoredSettings::GetFloat(std::string_view key, float defaultValue) {
    const auto* value = StoredSettingsStore::Get().Find(key);
    const float* f = value ? std::get_if<float>(value) : nullptr;
    return f ? *f : defaultValue;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* value = StoredSettingsStore::Get().Find(key);
    const std::string* s = value ? std::get_if<std::string>(value) : nullptr;
    // Returns a copy, so the result outlives later changes to the store.
    return s ? *s : std::string(defaultValue);
}

void StoredSettings::SetInt(std::string_view key, int value) {
    StoredSettingsStore::Get().Set(key, value);
}

void StoredSettings::SetFloat(std::string_view key, float value) {
    StoredSettingsStore::Get().Set(key, value);
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    // The explicit string is required, as a string_view does not convert to one implicitly.
    StoredSettingsStore::Get().Set(key, std::string(value));
}

bool StoredSettings::HasKey(std::string_view key) {
    return StoredSettingsStore::Get().Find(key) != nullptr;
}

void StoredSettings::DeleteKey(std::string_view key) {
    StoredSettingsStore::Get().Delete(key);
}

void StoredSettings::DeleteAll() {
    StoredSettingsStore::Get().Clear();
}

bool StoredSettings::Save() {
    return StoredSettingsStore::Get().Save();
}

std::string StoredSettings::FilePath() {
    return StoredSettingsStore::Get().FilePath();
}

} // namespace Engine
