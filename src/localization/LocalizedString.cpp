/*
 * Picks a text among a string's plural forms by a count. A rule turns the count into an index into
 * m_Values, and GetPluralString returns the form at that index, or nothing. Default rules and
 * numbers of forms are chosen by the prefix of the language identifier and cached on first request
 * in two maps, which the static reset clears. For a listed language the two defaults must agree:
 * the highest index a rule gives is one less than the plural count.
 */
#include "src/localization/LocalizedString.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "src/localization/Language.h"

#include <cmath>
#include <initializer_list>

namespace PelkLocalization {

namespace {

// Both maps are keyed by the full identifier, so en and en-US have separate entries.
std::map<std::string, int> g_PluralCounts;
std::map<std::string, LocalizedString::PluralizationRule> g_PluralizationRules;

void ResetPluralCaches() {
    g_PluralCounts.clear();
    g_PluralizationRules.clear();
}
ENGINE_STATIC_RESET(ResetPluralCaches);

// True when the identifier begins with one of the prefixes (the rules' "^(en|de|...)" patterns).
bool StartsWithAny(const std::string& id, std::initializer_list<const char*> prefixes) {
    for (const char* prefix : prefixes)
        if (id.starts_with(prefix)) return true;
    return false;
}

// Russian: one for n mod 10 = 1 except n mod 100 = 11; few for n mod 10 in 2..4 except n mod 100 in 12..14;
// many for the other whole numbers; fractions (and a count that is not a number) take the few form, infinity the
// many form. The remainders are taken in floating point, exact for every whole count, so a huge count never
// meets an integer conversion it does not fit.
int RussianForm(float count) {
    const double n = std::fabs(static_cast<double>(count));
    if (std::isinf(n)) return 2;
    // NaN is unequal even to itself, so it leaves here along with the fractions.
    if (n != std::floor(n)) return 1;
    const double mod10 = std::fmod(n, 10.0), mod100 = std::fmod(n, 100.0);
    // 21 gives 0 (remainders 1 and 21) and 22 gives 1 (2 and 22), while 11 and 12 are held back by
    // their remainder of 100 and give 2, as 5 does.
    if (mod10 == 1 && mod100 != 11) return 0;
    if (mod10 >= 2 && mod10 <= 4 && (mod100 < 12 || mod100 > 14)) return 1;
    return 2;
}

} // namespace

std::optional<std::string> LocalizedString::GetString() const {
    // An empty first form counts as missing, so the caller can tell it from a text.
    if (m_Values.empty() || m_Values.front().empty()) return std::nullopt;
    return m_Values.front();
}

std::optional<std::string> LocalizedString::GetPluralString(float count, const PluralizationRule& rule) const {
    if (!rule || m_Values.empty()) return std::nullopt;
    const int index = rule(count);
    // The rule may ask for a form the string does not have: a Russian count of 5 gives index 2,
    // which is out of range for two values.
    if (index < 0 || index >= static_cast<int>(m_Values.size())) return std::nullopt;
    const std::string& value = m_Values[static_cast<size_t>(index)];
    if (value.empty()) return std::nullopt;
    return value;
}

// The default is made once for each identifier, so its warning for an unlisted language is not
// repeated on later calls until the reset.
LocalizedString::PluralizationRule LocalizedString::GetPluralizationRule(const Language& language) {
    auto it = g_PluralizationRules.find(language.Identifier());
    if (it == g_PluralizationRules.end())
        it = g_PluralizationRules.emplace(language.Identifier(), GetDefaultPluralizationRule(language)).first;
    return it->second;
}

void LocalizedString::SetPluralizationRule(const Language&, const PluralizationRule&) {
    throw Engine::InvalidOperationException("Not implemented");
}

LocalizedString::PluralizationRule LocalizedString::GetDefaultPluralizationRule(const Language& language) {
    const std::string& id = language.Identifier();
    if (StartsWithAny(id, {"zh", "ja", "ko", "th", "tr"})) return [](float) { return 0; };
    if (StartsWithAny(id, {"en", "da", "de", "nl", "no", "se", "fi", "it", "es", "pt-PT"}))
        return [](float n) { return CountEquals(n, {1.0f}) ? 0 : 1; };
    // pt-BR is listed apart from pt-PT because a count of 0 takes form 0 here and form 1 there.
    if (StartsWithAny(id, {"fr", "pt-BR"})) return [](float n) { return CountEquals(n, {0.0f, 1.0f}) ? 0 : 1; };
    if (StartsWithAny(id, {"ru"})) return &RussianForm;
    Engine::Log::Warning(Engine::Format("Could not get pluralization rule for language: {0}", id));
    // An index of -1 fails the range check in GetPluralString, so an unlisted language gets no
    // plural text.
    return [](float) { return -1; };
}

int LocalizedString::GetPluralCount(const Language& language) {
    auto it = g_PluralCounts.find(language.Identifier());
    if (it == g_PluralCounts.end())
        it = g_PluralCounts.emplace(language.Identifier(), GetDefaultPluralCount(language)).first;
    return it->second;
}

// Replaces a cached default or gets in ahead of it; GetPluralCount then answers with this value
// until the reset. The pluralization rule is not changed.
void LocalizedString::SetPluralCount(const Language& language, int value) {
    g_PluralCounts[language.Identifier()] = value;
}

int LocalizedString::GetDefaultPluralCount(const Language& language) {
    const std::string& id = language.Identifier();
    if (StartsWithAny(id, {"en", "da", "de", "nl", "no", "se", "fi", "it", "es", "pt-PT", "fr", "pt-BR"})) return 2;
    if (StartsWithAny(id, {"ru"})) return 3;
    return 1;
}

// Holds only the languages asked for or set so far.
const std::map<std::string, int>& LocalizedString::PluralCounts() {
    return g_PluralCounts;
}
const std::map<std::string, LocalizedString::PluralizationRule>& LocalizedString::PluralizationRules() {
    return g_PluralizationRules;
}

bool LocalizedString::CountEquals(float count, const std::vector<float>& values) {
    // The tolerance absorbs float rounding: 1.0005 matches 1, while 1.01 does not. The sign
    // counts, so -1 does not match 1.
    for (float value : values)
        if (std::fabs(count - value) < 0.001f) return true;
    return false;
}

bool LocalizedString::CountEndsWith(float count, const std::vector<int>& digits) {
    const std::string text = Engine::ToString(count);
    if (text.empty()) return false;
    // Looks at the last character of the printed count, so a fraction is judged by its last
    // decimal: the text "2.5" ends with 5. A text ending in a letter matches nothing.
    const char last = text.back();
    if (last < '0' || last > '9') return false;
    for (int digit : digits)
        if (last - '0' == digit) return true;
    return false;
}

} // namespace PelkLocalization
