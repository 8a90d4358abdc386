/*
 * Keeps a list of string tables and answers text lookups from it. Each lookup first goes through
 * Find, which settles on one table by the current locale, and then asks that table for the text,
 * passing on the language or locale if one was given. When no table has the key, the miss is
 * logged and the caller's default comes back as it was passed. Tables have to be added before the
 * lookups that need them, and again after a static reset.
 */
#include "src/localization/LocalizationUtil.h"

#include "engine/core/StaticResets.h"

namespace PelkLocalization {

namespace {
std::vector<Engine::Asset<LocalizedStringReference>> g_References;
void ResetReferences() {
    g_References.clear();
}
ENGINE_STATIC_RESET(ResetReferences);
} // namespace

// Repeats are not filtered out: a table added twice is searched twice on a miss, but the first hit
// still decides.
void LocalizationUtil::AddLocalizedStringReference(Engine::Asset<LocalizedStringReference> reference) {
    g_References.push_back(std::move(reference));
}

LocalizedStringReference* LocalizationUtil::Find(const std::string& key) {
    for (const auto& reference : g_References)
        if (reference && reference->HasString(key)) return reference.get();
    Engine::Log::Warning(Engine::Format("[LocalizationUtil] Could not get string for key: {0}", key));
    return nullptr;
}

std::string LocalizationUtil::GetString(const std::string& key, const std::string& value) {
    LocalizedStringReference* table = Find(key);
    return table ? table->GetString(key, value) : value;
}
std::string LocalizationUtil::GetString(const std::string& key, const std::string& value, const Language& language) {
    LocalizedStringReference* table = Find(key);
    return table ? table->GetString(key, value, language) : value;
}
std::string LocalizationUtil::GetString(const std::string& key, const std::string& value, const Locale& locale) {
    LocalizedStringReference* table = Find(key);
    return table ? table->GetString(key, value, locale) : value;
}

// A found plural text goes through the format step with no arguments, so doubled braces become single
// ones (a placeholder in it is logged and left as it is).
std::string LocalizationUtil::GetPluralString(const std::string& key, const std::string& value, float count) {
    LocalizedStringReference* table = Find(key);
    // GetPluralStringFormat formats this result once more: {{0}} in a found text becomes {0} here
    // and is filled with the argument there.
    return table ? LocalizedStringReference::SafeFormat(table->GetPluralString(key, value, count)) : value;
}
std::string LocalizationUtil::GetPluralString(const std::string& key, const std::string& value, float count,
                                              const Language& language) {
    LocalizedStringReference* table = Find(key);
    return table ? LocalizedStringReference::SafeFormat(table->GetPluralString(key, value, count, language)) : value;
}
std::string LocalizationUtil::GetPluralString(const std::string& key, const std::string& value, float count,
                                              const Locale& locale) {
    LocalizedStringReference* table = Find(key);
    return table ? LocalizedStringReference::SafeFormat(table->GetPluralString(key, value, count, locale)) : value;
}

} // namespace PelkLocalization
