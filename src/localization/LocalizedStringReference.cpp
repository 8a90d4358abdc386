/*
 * Answers text lookups by key from tables that are loaded per language when first asked for. The
 * lookups go through GetLocalizedString, which strips the extern tag, fills the shared table cache
 * and returns a copy of the entry. Language overloads try one table, while locale overloads walk
 * the preferred languages until one gives a text. When none does, the text and plural getters log
 * a warning and return the caller's default.
 */
#include "src/localization/LocalizedStringReference.h"

#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

#include <algorithm>
#include <cctype>

ENGINE_TYPE(PelkLocalization::LocalizedStringReference, "PelkLocalization.LocalizedStringReference") {
    type.Base<PelkLocalization::LocalizedResourceReferenceBase>();
}

namespace PelkLocalization {

// Compares the start of the key with the tag, ignoring case. The length check must come first,
// since std::equal reads as many characters of the key as the tag has.
bool LocalizedStringReference::IsKeyExtern(const std::string& key) {
    const std::string tag = ExternTag;
    if (key.size() < tag.size()) return false;
    return std::equal(tag.begin(), tag.end(), key.begin(), [](char a, char b) {
        // The casts are needed because std::tolower is undefined for negative char values, which
        // non-ASCII bytes can give.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// A missing reference, a failed load or text that is not a table yields an empty table, so later
// lookups simply miss.
LocalizedStringDictionary LocalizedStringReference::LoadLocalizedStringDictionary(const Language& language) {
    auto reference = GetResourceReference(language);
    if (!reference) return {};
    const auto request = PelkCore::Resources::ResourceReferenceLoader::Load<Engine::TextAsset>(reference.get());
    const auto text = request ? request->AssetAs<Engine::TextAsset>() : nullptr;
    if (!text) return {};
    LocalizedStringDictionary::Json json;
    if (!LocalizedStringDictionary::Parse(text->Text(), json)) return {};
    return LocalizedStringDictionary(json);
}

LocalizedString LocalizedStringReference::GetLocalizedString(const std::string& key, const Language& language) {
    std::string lookup = key;
    if (IsKeyExtern(key)) {
        // The tag has 9 characters, so 10 is the shortest key with something after it:
        // "[extern].a" looks up "a", while the bare tag is logged and looked up whole.
        if (key.size() < 10)
            Engine::Log::Warning(Engine::Format("[LocalizedStringReference] Improperly formatted key ({0})", key));
        else
            lookup = key.substr(9);
    }
    auto it = m_LanguageDictionary.find(language.Identifier());
    // An empty table from a failed load is cached too, so loading is not tried again until Clear.
    if (it == m_LanguageDictionary.end())
        it = m_LanguageDictionary.emplace(language.Identifier(), LoadLocalizedStringDictionary(language)).first;
    auto entry = it->second.find(lookup);
    return entry == it->second.end() ? LocalizedString() : entry->second;
}

bool LocalizedStringReference::HasString(const std::string& key, const Language& language) {
    return GetLocalizedString(key, language).GetString().has_value();
}

bool LocalizedStringReference::HasString(const std::string& key, const Locale& locale) {
    for (const Language& language : locale.PreferredLanguages())
        if (HasString(key, language)) return true;
    return false;
}

std::string LocalizedStringReference::GetString(const std::string& key, const std::string& value,
                                                const Language& language) {
    if (auto text = GetLocalizedString(key, language).GetString()) return *text;
    Engine::Log::Warning(Engine::Format("Could not get string for key: {0}", key));
    return value;
}

std::string LocalizedStringReference::GetString(const std::string& key, const std::string& value,
                                                const Locale& locale) {
    for (const Language& language : locale.PreferredLanguages())
        if (auto text = GetLocalizedString(key, language).GetString()) return *text;
    Engine::Log::Warning(Engine::Format("Could not get string for key: {0}", key));
    return value;
}

std::string LocalizedStringReference::GetPluralString(const std::string& key, const std::string& value, float count,
                                                      const Language& language) {
    const LocalizedString entry = GetLocalizedString(key, language);
    if (!entry.IsEmpty())
        if (auto text = entry.GetPluralString(count, LocalizedString::GetPluralizationRule(language))) return *text;
    Engine::Log::Warning(Engine::Format("Could not get plural string for key: {0}", key));
    return value;
}

std::string LocalizedStringReference::GetPluralString(const std::string& key, const std::string& value, float count,
                                                      const Locale& locale) {
    for (const Language& language : locale.PreferredLanguages()) {
        const LocalizedString entry = GetLocalizedString(key, language);
        if (entry.IsEmpty()) continue;
        // When this language lacks the form, the next one is tried, and its own rule picks the
        // index for the same count.
        if (auto text = entry.GetPluralString(count, LocalizedString::GetPluralizationRule(language))) return *text;
    }
    Engine::Log::Warning(Engine::Format("Could not get plural string for key: {0}", key));
    return value;
}

} // namespace PelkLocalization
