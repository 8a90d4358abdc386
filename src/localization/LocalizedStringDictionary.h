#pragma once

#include "src/localization/LocalizedString.h"

#include <map>
#include <string>
#include <vector>

namespace PelkLocalization {

// One language's string table by key. Entries with an empty key are skipped; a later entry with the same
// key replaces the earlier one.
class LocalizedStringDictionary : public std::map<std::string, LocalizedString> {
public:
    // The table file: {"localizedStrings": [entry, ...]}.
    struct Json {
        std::vector<LocalizedString::Json> localizedStrings;
    };

    LocalizedStringDictionary() = default;
    explicit LocalizedStringDictionary(const Json& json);
    explicit LocalizedStringDictionary(const std::vector<LocalizedString>& strings);

    // Reads a table file; false (and an empty table) when the text is not a table.
    static bool Parse(const std::string& text, Json& out);
};

} // namespace PelkLocalization
