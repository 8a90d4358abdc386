/*
 * Checks how a count becomes a plural form and how that form picks a text. A language's rule maps
 * a float count to a zero-based index, LocalizedString uses the index on its list of values, and
 * LocalizedStringDictionary builds such entries from JSON by key. Rules and form counts are stored
 * per language and shared, so a rule lookup or SetPluralCount affects later calls.
 */
#include "EngineTest.h"

#include "engine/core/Exceptions.h"
#include "src/localization/Language.h"
#include "src/localization/LocalizedString.h"
#include "src/localization/LocalizedStringDictionary.h"

#include <limits>

using namespace PelkLocalization;

namespace {

class PluralRuleTest : public Support::EngineTest {};

TEST_F(PluralRuleTest, RuleTables) {
    struct Case {
        const char* language;
        float count;
        int form;
    };
    // Regional variants follow the rule of their language where they have none of their own, and
    // -1 means no rule is known. Russian goes by the last digits: 21 and 101 take form 0, 22 and
    // 104 form 1, but 11 to 14 and 111 to 114 take form 2. Close to a whole number is enough for
    // English, so 1.0004 counts as 1.
    const Case cases[] = {
        {"en", 1, 0},
        {"en", 0, 1},
        {"en", 2, 1},
        {"en-GB", 1.0004f, 0},
        {"de", 1, 0},
        {"pt-PT", 2, 1},
        {"fr", 0, 0},
        {"fr", 1, 0},
        {"fr", 2, 1},
        {"pt-BR", 0, 0},
        {"ja", 0, 0},
        {"ja", 1, 0},
        {"ja", 42, 0},
        {"zh-Hans", 5, 0},
        {"ru", 1, 0},
        {"ru", 21, 0},
        {"ru", 101, 0},
        {"ru", 2, 1},
        {"ru", 22, 1},
        {"ru", 104, 1},
        {"ru", 5, 2},
        {"ru", 11, 2},
        {"ru", 12, 2},
        {"ru", 14, 2},
        {"ru", 25, 2},
        {"ru", 111, 2},
        {"ru", 112, 2},
        {"ru", 113, 2},
        {"ru", 114, 2},
        {"ru", 0, 2},
        {"ru", 1.5f, 1},
        {"id", 1, -1},
        {"pl", 2, -1},
        // Counts beyond any integer type take the form of the whole number they hold: 1e20f is
        // 100000002004087734272 (few), 2^70 ends in ...24 (few), the largest float in ...40 (many).
        {"ru", 1e20f, 1},
        {"ru", -1e20f, 1},
        {"ru", 1180591620717411303424.0f, 1},
        {"ru", std::numeric_limits<float>::max(), 2},
        {"ru", std::numeric_limits<float>::infinity(), 2},
        {"ru", -std::numeric_limits<float>::infinity(), 2},
        {"ru", std::numeric_limits<float>::quiet_NaN(), 1},
    };
    for (const auto& c : cases) {
        const auto rule = LocalizedString::GetPluralizationRule(Language(c.language));
        EXPECT_EQ(rule(c.count), c.form) << c.language << " " << c.count;
    }
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "Could not get pluralization rule for language: id"), 1u);
    // Asking for id again must not add a warning: the total of 2 is one for id and one for pl,
    // both from the table above.
    LocalizedString::GetPluralizationRule(Language("id"));
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "Could not get pluralization rule for language"), 2u)
        << "one warning per unknown language, since the rule is stored";
    EXPECT_THROW(LocalizedString::SetPluralizationRule(Language("en"), nullptr), Engine::InvalidOperationException);
}

TEST_F(PluralRuleTest, CountsAndHelpers) {
    EXPECT_EQ(LocalizedString::GetPluralCount(Language("fr")), 2);
    EXPECT_EQ(LocalizedString::GetPluralCount(Language("ru")), 3);
    EXPECT_EQ(LocalizedString::GetPluralCount(Language("ja")), 1);
    LocalizedString::SetPluralCount(Language("ja"), 4);
    EXPECT_EQ(LocalizedString::GetPluralCount(Language("ja")), 4);
    // The tolerance lies between the two cases: a difference of 0.0009 is accepted, one of 0.002
    // is not.
    EXPECT_TRUE(LocalizedString::CountEquals(1.0009f, {1.0f}));
    EXPECT_FALSE(LocalizedString::CountEquals(1.002f, {1.0f, 3.0f}));
    EXPECT_TRUE(LocalizedString::CountEndsWith(23.0f, {2, 3, 4}));
    EXPECT_FALSE(LocalizedString::CountEndsWith(25.0f, {2, 3, 4}));
}

TEST_F(PluralRuleTest, EntriesAndTables) {
    const LocalizedString entry("apples", {"", "{0} apple", "{0} apples"});
    EXPECT_FALSE(entry.GetString().has_value()) << "an empty first value counts as missing";
    const auto english = LocalizedString::GetPluralizationRule(Language("en"));
    // An empty form is reported as no value, not as an empty string, so a caller can go on to
    // another language.
    EXPECT_EQ(entry.GetPluralString(1, english), std::nullopt) << "form 0 is empty";
    EXPECT_EQ(entry.GetPluralString(2, english), "{0} apple");
    const auto russian = LocalizedString::GetPluralizationRule(Language("ru"));
    EXPECT_EQ(entry.GetPluralString(5, russian), "{0} apples");
    // A count of 5 gives form 2 in Russian, but the entry has only form 0. The result is no value
    // instead of a read past the end.
    EXPECT_EQ(LocalizedString("one", {"x"}).GetPluralString(5, russian), std::nullopt) << "index beyond the forms";

    LocalizedStringDictionary::Json json;
    ASSERT_TRUE(LocalizedStringDictionary::Parse(R"({"localizedStrings":[
        {"reference":"r","comment":"c","key":"title","plural":false,"values":["Old"]},
        {"key":"","values":["skipped"]},
        {"key":"title","values":["New"]},
        {"key":"count","plural":true,"values":["one","many"]}]})",
                                                 json));
    const LocalizedStringDictionary table(json);
    // Four entries leave two: the one with an empty key is skipped and the two titles share a key.
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at("title").GetString(), "New") << "a later entry replaces an earlier one";
    // Well-formed JSON without a localizedStrings list is refused just like text that is no JSON.
    EXPECT_FALSE(LocalizedStringDictionary::Parse("{\"other\":[]}", json));
    EXPECT_FALSE(LocalizedStringDictionary::Parse("not json", json));
}

} // namespace

#include "engine/data/Type.h"
#include "src/localization/LocalizedStringDefinition.h"

namespace {

TEST(LocalizedStringDefinition, IsASettingsAssetWithKeyAndDefault) {
    const Engine::Type* type = Engine::Type::Find("PelkLocalization.LocalizedStringDefinition");
    ASSERT_NE(type, nullptr);
    // Settings files name their fields by these strings, so renaming a member would cut off values
    // already saved.
    EXPECT_NE(type->FindField("m_Key"), nullptr);
    EXPECT_NE(type->FindField("m_DefaultValue"), nullptr);
}

} // namespace
