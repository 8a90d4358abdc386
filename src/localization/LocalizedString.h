#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace PelkLocalization {

class Language;

// One string-table entry: a key and its values (the one text, or the plural forms in rule order).
class LocalizedString {
public:
    // Maps a count to the index of its plural form; -1 means no form.
    using PluralizationRule = std::function<int(float)>;

    // One entry of a table file; "reference", "comment" and "plural" are for authors only.
    struct Json {
        std::string reference;
        std::string comment;
        std::string key;
        bool plural = false;
        std::vector<std::string> values;
    };

    LocalizedString() = default; // no entry
    explicit LocalizedString(const Json& entry) : m_Key(entry.key), m_Values(entry.values), m_Set(true) {}
    LocalizedString(std::string key, std::vector<std::string> values)
        : m_Key(std::move(key)), m_Values(std::move(values)), m_Set(true) {}

    const std::string& Key() const { return m_Key; }
    const std::vector<std::string>& Values() const { return m_Values; }
    bool IsEmpty() const { return !m_Set; }

    // The first value when present and non-empty.
    std::optional<std::string> GetString() const;
    // The value at rule(count) when that index holds a non-empty value.
    std::optional<std::string> GetPluralString(float count, const PluralizationRule& rule) const;

    // The rule of a language, stored on first request (unknown languages warn once and get no form).
    static PluralizationRule GetPluralizationRule(const Language& language);
    // Always throws InvalidOperationException("Not implemented").
    static void SetPluralizationRule(const Language& language, const PluralizationRule& rule);
    static PluralizationRule GetDefaultPluralizationRule(const Language& language);
    static int GetPluralCount(const Language& language);
    static void SetPluralCount(const Language& language, int value);
    static int GetDefaultPluralCount(const Language& language);
    static const std::map<std::string, int>& PluralCounts();
    static const std::map<std::string, PluralizationRule>& PluralizationRules();

    // |count - value| < 0.001 for one of the values.
    static bool CountEquals(float count, const std::vector<float>& values);
    // The last character of count written as text, read as a digit, is one of the digits.
    static bool CountEndsWith(float count, const std::vector<int>& digits);

private:
    std::string m_Key;
    std::vector<std::string> m_Values;
    bool m_Set = false;
};

} // namespace PelkLocalization
