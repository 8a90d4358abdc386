/*
 * Looks up app texts in one string table that is loaded on first use and shared by all callers.
 * Both GetString overloads go through Strings and fall back to the caller's value when there is no
 * table, so a missing table costs translations but does not stop the app.
 */
#include "src/app/LocalizationUtil.h"

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Resources.h"

namespace PelkApp {

namespace {

Engine::Asset<PelkLocalization::LocalizedStringReference> s_Strings;
// Remembers a failed load, so the load is not repeated and the error not logged again for every
// text.
bool s_Missing = false;

void ResetStrings() {
    s_Strings = nullptr;
    // Has to be cleared along with the table, or an earlier failure would block loading after the
    // reset.
    s_Missing = false;
}

ENGINE_STATIC_RESET(ResetStrings);

} // namespace

PelkLocalization::LocalizedStringReference* LocalizationUtil::Strings() {
    if (!s_Strings && !s_Missing) {
        s_Strings = Engine::Resources::Load<PelkLocalization::LocalizedStringReference>(StringsResourcePath);
        if (!s_Strings) {
            s_Missing = true;
            Engine::Log::Error(std::string("[LocalizationUtil] Could not load the string table ") +
                               StringsResourcePath);
        }
    }
    return s_Strings.get();
}

std::string LocalizationUtil::GetString(const std::string& key, const std::string& value) {
    PelkLocalization::LocalizedStringReference* strings = Strings();
    return strings ? strings->GetString(key, value) : value;
}

std::string LocalizationUtil::GetString(const std::string& key, const std::string& value,
                                        const PelkLocalization::Locale& locale) {
    PelkLocalization::LocalizedStringReference* strings = Strings();
    return strings ? strings->GetString(key, value, locale) : value;
}

} // namespace PelkApp
