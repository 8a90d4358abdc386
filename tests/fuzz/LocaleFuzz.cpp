// Locale records, as the stored setting or the platform plug-in hands them over.
#include "FuzzSupport.h"

#include "src/localization/Locale.h"
#include "src/localization/LocaleProvider.h"

#include "engine/core/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    using namespace PelkLocalization;
    Engine::Runtime runtime;
    const LocaleProvider::Json record = LocaleProvider::Parse(Fuzz::Text(data, size), "fuzz");
    const std::vector<LocaleProvider::Json> records{record, {}};
    const Locale locale(LocaleProvider::GetLocaleIdentifier(records), LocaleProvider::GetPreferredLanguages(records));
    // As the locale's users walk it: an identifier that does not parse has no parents (asking raises parse errors).
    if (Locale::IsValid(record.localeIdentifier))
        for (std::optional<std::string> parent = Locale::GetParentIdentifier(record.localeIdentifier); parent;
             parent = Locale::GetParentIdentifier(*parent))
            if (!Locale::IsValid(*parent)) __builtin_trap(); // a valid identifier's parents are valid
    // What it writes, it reads back.
    const LocaleProvider::Json copy = LocaleProvider::Parse(LocaleProvider::ToJson(record, false), "copy");
    if (copy.localeIdentifier != record.localeIdentifier ||
        copy.preferredLanguageIdentifiers != record.preferredLanguageIdentifiers)
        __builtin_trap();
    (void)locale.Identifier();
    return 0;
}
