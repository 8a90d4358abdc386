/*
 * Checks language identifiers, the ordered language list a Locale builds from them, and the choice
 * between a stored override and the device's locale. A Language is parsed from text, a Locale
 * expands its languages with parents and a final English, and LocaleProvider supplies the input
 * from a list of records in which earlier ones win. The last test runs the same path through real
 * environment variables and StoredSettings. Locale::Current is shared state that is filled on
 * first use, so it matters what is stored before it is first read.
 */
#include "EngineTest.h"

#include "engine/core/Exceptions.h"
#include "engine/data/StoredSettings.h"
#include "src/localization/Locale.h"
#include "src/localization/LocaleProvider.h"

#include <cstdlib>

using namespace PelkLocalization;
using Ids = std::vector<std::string>;

namespace {

class LocaleTest : public Support::EngineTest {};

// Flattens the list to plain strings, so one comparison covers content, order and duplicates.
Ids PreferredIds(const Locale& locale) {
    Ids ids;
    for (const auto& language : locale.PreferredLanguages())
        ids.push_back(language.Identifier());
    return ids;
}

TEST_F(LocaleTest, ParseTable) {
    struct Case {
        const char* id;
        bool valid;
        const char* language;
        const char* script;
        const char* country;
    };
    // Case matters in each part: a lower-case language, a script like Hans, an upper-case country.
    // A space separates as well as a hyphen does, and a doubled hyphen is tolerated, but an
    // underscore or a trailing hyphen makes the identifier invalid.
    const Case cases[] = {
        {"en", true, "en", nullptr, nullptr},         {"en-US", true, "en", nullptr, "US"},
        {"zh-Hans-CN", true, "zh", "Hans", "CN"},     {"zh-Hant", true, "zh", "Hant", nullptr},
        {"haw", true, "haw", nullptr, nullptr},       {"en US", true, "en", nullptr, "US"},
        {"en_US", false, nullptr, nullptr, nullptr},  {"EN", false, nullptr, nullptr, nullptr},
        {"e", false, nullptr, nullptr, nullptr},      {"en-us", false, nullptr, nullptr, nullptr},
        {"en-USA", false, nullptr, nullptr, nullptr}, {"zh-HANS", false, nullptr, nullptr, nullptr},
        {"en--US", true, "en", nullptr, "US"},        {"en-US-", false, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Language::IsValid(c.id), c.valid);
        if (!c.valid) {
            // The constructor has to agree with IsValid: what IsValid refuses must throw, not
            // yield a half-filled Language.
            EXPECT_THROW(Language{c.id}, Engine::ArgumentException);
            continue;
        }
        const Language language(c.id);
        EXPECT_EQ(language.Identifier(), c.id) << "the identifier is kept as given";
        EXPECT_EQ(language.LanguageCode(), c.language);
        // A null pointer in the table means the part is absent. It is tested first because
        // building a std::string from a null pointer is undefined.
        EXPECT_EQ(language.ScriptCode(), c.script ? std::optional<std::string>(c.script) : std::nullopt);
        EXPECT_EQ(language.CountryCode(), c.country ? std::optional<std::string>(c.country) : std::nullopt);
    }
    EXPECT_THROW(Language{""}, Engine::ArgumentNullException);
    EXPECT_THROW(Language("", "Hans", "CN"), Engine::ArgumentNullException);
    EXPECT_EQ(Language("zh", "Hans", "CN").Identifier(), "zh-Hans-CN");
    // An empty script is left out together with its hyphen, giving pt-BR and not pt--BR.
    EXPECT_EQ(Language("pt", "", "BR").Identifier(), "pt-BR");
}

TEST_F(LocaleTest, ParentsAndNormalisation) {
    EXPECT_EQ(Language::GetParentIdentifier("en-US"), "en");
    EXPECT_EQ(Language::GetParentIdentifier("zh-Hans-CN"), "zh-Hans");
    // Only a country is dropped to find a parent. A script stays, so zh-Hans has none and the
    // search never reaches plain zh.
    EXPECT_EQ(Language::GetParentIdentifier("zh-Hans"), std::nullopt);
    EXPECT_EQ(Language::GetParentIdentifier("en"), std::nullopt);
    EXPECT_THROW(Language::GetParentIdentifier("en_US"), Engine::ArgumentException);

    // Each language is followed by its parent before the next preferred one, so fr is tried ahead
    // of en-US.
    EXPECT_EQ(PreferredIds(Locale("fr-CA", {Language("fr-CA"), Language("en-US")})),
              (Ids{"fr-CA", "fr", "en-US", "en"}));
    // With no preferred languages the list starts from the locale's own identifier, and en is
    // appended as the last resort.
    EXPECT_EQ(PreferredIds(Locale("zh-Hant-TW")), (Ids{"zh-Hant-TW", "zh-Hant", "en"}));
    EXPECT_EQ(PreferredIds(Locale("de-AT", {Language("en"), Language("de")})), (Ids{"en", "de"}))
        << "the own identifier takes part only without preferred languages";
    // A language keeps its first position: fr-CA would add fr again and the third entry repeats
    // it, yet fr appears once.
    EXPECT_EQ(PreferredIds(Locale("fr", {Language("fr"), Language("fr-CA"), Language("fr")})),
              (Ids{"fr", "fr-CA", "en"}));
}

TEST_F(LocaleTest, ProviderRecords) {
    using Json = LocaleProvider::Json;
    const Json device{"en-GB", {"en-GB", "fr-FR"}};
    const Json none{};
    // Both functions get the same records in order of precedence. Empty records are passed over,
    // so the device record in the middle decides.
    Locale locale(LocaleProvider::GetLocaleIdentifier({none, device, none}),
                  LocaleProvider::GetPreferredLanguages({none, device, none}));
    EXPECT_EQ(locale.Identifier(), "en-GB");
    EXPECT_EQ(PreferredIds(locale), (Ids{"en-GB", "en", "fr-FR", "fr"}));

    const Json stored{"de", {"de"}};
    Locale overridden(LocaleProvider::GetLocaleIdentifier({stored, device, none}),
                      LocaleProvider::GetPreferredLanguages({stored, device, none}));
    EXPECT_EQ(overridden.Identifier(), "de") << "the stored override beats the device";
    // The identifier comes from the first usable record alone, but the language lists are joined:
    // de from the override, then the device's languages with their parents.
    EXPECT_EQ(PreferredIds(overridden), (Ids{"de", "en-GB", "en", "fr-FR", "fr"}));

    // "english" is no valid identifier, so en-US is used instead. The language list then holds
    // just en, without en-US.
    const Json broken{"english", {}};
    Locale fallback(LocaleProvider::GetLocaleIdentifier({none, broken, none}),
                    LocaleProvider::GetPreferredLanguages({none, broken, none}));
    EXPECT_EQ(fallback.Identifier(), "en-US");
    EXPECT_EQ(PreferredIds(fallback), (Ids{"en"}));

    // Text that is no JSON and JSON whose root is an array are treated alike: an empty record and
    // one warning each, no exception.
    EXPECT_TRUE(LocaleProvider::Parse("{not json", "test").localeIdentifier.empty());
    EXPECT_TRUE(LocaleProvider::Parse("[1,2]", "test").preferredLanguageIdentifiers.empty());
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "Malformed locale JSON"), 2u);
    const Json parsed = LocaleProvider::Parse(LocaleProvider::ToJson(device, true), "test");
    EXPECT_EQ(parsed.localeIdentifier, "en-GB");
    EXPECT_EQ(parsed.preferredLanguageIdentifiers, device.preferredLanguageIdentifiers);
}

TEST_F(LocaleTest, CurrentRaisesOnlyOnChange) {
    int raised = 0;
    std::string oldId, newId;
    Locale::OnLocaleDidChange().Add([&](const Locale& before, const Locale& after) {
        ++raised;
        oldId = before.Identifier();
        newId = after.Identifier();
    });
    Locale::SetCurrent(Locale("fr-CA"));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(newId, "fr-CA");
    Locale::SetCurrent(Locale("fr-CA"));
    EXPECT_EQ(raised, 1) << "an equal locale raises nothing";
    // The identifier is unchanged but the list now contains de, which is enough to raise the
    // event. A listener that compares identifiers alone would see fr-CA both before and after.
    Locale::SetCurrent(Locale("fr-CA", {Language("fr-CA"), Language("de")}));
    EXPECT_EQ(raised, 2) << "other preferred languages make another locale";
    EXPECT_EQ(oldId, "fr-CA");
    EXPECT_EQ(Locale::Current().Identifier(), "fr-CA");
}

} // namespace

namespace {

TEST_F(LocaleTest, StoredOverrideBeatsTheDeviceLocale) {
    setenv("LANG", "fr_CA.UTF-8", 1);
    // LC_ALL and LC_MESSAGES take precedence over LANG in POSIX, so values inherited from the
    // shell would hide the one set above.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(LocaleProvider::GetLocale().Identifier(), "fr-CA") << "the device locale from the environment";

    // Has to come before the first read of Locale::Current in this test, since that read fixes the
    // current locale.
    LocaleProvider::WriteToStoredSetting({"de", {"de"}});
    const Locale locale = LocaleProvider::GetLocale();
    EXPECT_EQ(locale.Identifier(), "de");
    EXPECT_EQ(PreferredIds(locale), (Ids{"de", "fr-CA", "fr", "en"}));
    EXPECT_EQ(Locale::Current().Identifier(), "de") << "read lazily on first use";

    LocaleProvider::ClearStoredSetting();
    EXPECT_EQ(LocaleProvider::GetLocale().Identifier(), "fr-CA");
    // Written directly under the key, because WriteToStoredSetting takes a record and so could not
    // produce broken text.
    Engine::StoredSettings::SetString(LocaleProvider::StoredSettingKey, "{broken");
    EXPECT_EQ(LocaleProvider::GetLocale().Identifier(), "fr-CA") << "a malformed override is ignored";
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "Malformed locale JSON"), 1u);
}

} // namespace
