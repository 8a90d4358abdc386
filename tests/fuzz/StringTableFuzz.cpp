// String tables: parsed, every entry read as a text and formatted with arguments, and in every plural form of a
// few languages for ordinary and extreme counts.
#include "FuzzSupport.h"

#include "src/localization/Language.h"
#include "src/localization/LocalizedStringDictionary.h"
#include "src/localization/LocalizedStringReference.h"

#include "engine/core/Runtime.h"

#include <cstring>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    using namespace PelkLocalization;
    // The first four bytes, when there are, are one more count to try.
    float fuzzed = 0.0f;
    if (size >= sizeof fuzzed) std::memcpy(&fuzzed, data, sizeof fuzzed);
    Engine::Runtime runtime;
    LocalizedStringDictionary::Json json;
    if (!LocalizedStringDictionary::Parse(Fuzz::Text(data, size), json)) return 0;
    const LocalizedStringDictionary table(json);
    const float counts[] = {0.0f,
                            1.0f,
                            2.0f,
                            5.0f,
                            21.0f,
                            1.5f,
                            -1.0f,
                            1e20f,
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            fuzzed};
    for (const char* identifier : {"en", "ru", "fr", "ja", "ar", "pl"}) {
        const auto rule = LocalizedString::GetPluralizationRule(Language(identifier));
        for (const auto& [key, entry] : table) {
            // As the tables' users format them: a text that is not a valid format is logged and given as it is.
            if (std::optional<std::string> text = entry.GetString())
                (void)LocalizedStringReference::SafeFormat(*text, 7, "seven", 7.5f);
            for (float count : counts)
                if (std::optional<std::string> text = entry.GetPluralString(count, rule))
                    (void)LocalizedStringReference::SafeFormat(*text, count);
        }
    }
    return 0;
}
