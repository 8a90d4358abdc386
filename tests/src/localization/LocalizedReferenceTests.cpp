/*
 * Checks the way from a key to a localized text. A reference maps languages to GUIDs, the resource
 * map turns a GUID into a resource path, and the JSON table loaded from there holds the values. A
 * lookup walks the locale's preferred languages until a table has the key, and LocalizationUtil
 * repeats that over its registered references in order. The fixture writes the tables and the map
 * to disk before it makes a reference, and sets the shared current locale so that the order is
 * fr-CA, fr, en.
 */
#include "MapTest.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/Resources.h"
#include "src/localization/LocalizationUtil.h"
#include "src/localization/LocalizedResourceReference.h"
#include "src/localization/LocalizedStringReference.h"

using namespace PelkLocalization;

namespace {

const char* kEnglish = R"({"localizedStrings":[
    {"key":"title","values":["Fly!"]},
    {"key":"english.only","values":["Only in English"]},
    {"key":"apples","plural":true,"values":["{0} apple","{0} apples"]},
    {"key":"empty.first","values":["","{0} x","{0} xs"]},
    {"key":"greeting","values":["Hello {0} and {1}"]}]})";
// Leaves out english.only, empty.first and greeting on purpose, so that looking them up has to go
// on to the English table.
const char* kFrench = R"({"localizedStrings":[
    {"key":"title","values":["Vole !"]},
    {"key":"apples","plural":true,"values":["{0} pomme","{0} pommes"]}]})";

class LocalizedReferenceTest : public Support::MapTest {
public:
    void SetUp() override {
        // The base fixture is set up first, since the writes below rely on it.
        MapTest::SetUp();
        Write("Resources/Strings_en.json", kEnglish);
        Write("Resources/Strings_en.json.meta", R"({"guid": "en-table"})");
        Write("Resources/Strings_fr.json", kFrench);
        Write("Resources/Strings_fr.json.meta", R"({"guid": "fr-table"})");
        // The GUIDs here must match those in the .meta files and in SetEntries below. They are the
        // only link between a language and its table.
        WriteSettings("Resources/ResourceMap.settings", "00000000000000000000000000000f00",
                      "PelkCore.Resources.ResourceMap", R"("m_Values": [
            {"AssetPath": "Assets/Resources/Strings_en.json", "Guid": "en-table", "ResourcePath": "Strings_en"},
            {"AssetPath": "Assets/Resources/Strings_fr.json", "Guid": "fr-table", "ResourcePath": "Strings_fr"}])");
        m_Table = std::make_shared<LocalizedStringReference>();
        // The two lists are parallel: the GUID at an index belongs to the language at that index.
        // The empty one makes de a listed language without a table.
        m_Table->SetEntries({"fr", "de", "en"}, {"fr-table", "", "en-table"});
        Locale::SetCurrent(Locale("fr-CA", {Language("fr-CA"), Language("en")}));
    }

    std::shared_ptr<LocalizedStringReference> m_Table;
};

TEST_F(LocalizedReferenceTest, ChoosesTheBestLanguageAndSkipsEmptyGuids) {
    EXPECT_EQ(m_Table->GetInfo(Locale::Current()).Identifier, "fr") << "fr for fr-CA";
    EXPECT_EQ(m_Table->Guid(), "fr-table");
    EXPECT_EQ(m_Table->ResourcePath(), "Strings_fr");
    // de-AT expands to de-AT, de, en. The first is not listed and the second has an empty GUID, so
    // en is chosen.
    EXPECT_EQ(m_Table->GetInfo(Locale("de-AT")).Identifier, "en") << "de has no guid: the next preferred language";
    EXPECT_EQ(m_Table->GetResourceReference(Language("fr")), m_Table->GetResourceReference(Language("fr")))
        << "the same reference object each time";
    EXPECT_EQ(m_Table->GetResourceReference(Language("ja")), nullptr);

    LocalizedResourceReference<> uneven;
    // Three languages but one GUID: only index 0 forms a pair. Identifiers still reports all
    // three, so its size does not tell how many entries can be used.
    uneven.SetEntries({"en", "fr", "ja"}, {"en-table"});
    EXPECT_EQ(uneven.Identifiers().size(), 3u);
    EXPECT_FALSE(uneven.GetInfo(Language("fr")).IsValid()) << "only the common length of the lists is used";
    EXPECT_TRUE(uneven.GetInfo(Language("en")).IsValid());

    LocalizedResourceReference<Engine::TextAsset> none;
    // An unset reference still returns a request, already finished and carrying an error, so a
    // caller can wait on it like on any other.
    auto request = none.Load();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Asset(), nullptr);
    EXPECT_EQ(request->Error(), "Invalid resource reference: ");

    auto loaded = m_Table->Load(Language("en"));
    ASSERT_NE(loaded->Asset(), nullptr);
    EXPECT_NE(loaded->Asset()->Text().find("Only in English"), std::string::npos);

    LocalizedResourceReference<> reset;
    reset.Reset();
    EXPECT_EQ(reset.Identifiers(),
              (std::vector<std::string>{"de", "en", "fr", "ja", "ru", "zh-Hans", "zh-Hant", "es", "pt-BR"}));
}

TEST_F(LocalizedReferenceTest, LookupsFallBackAcrossPreferredLanguages) {
    EXPECT_EQ(m_Table->GetString("title"), "Vole !");
    EXPECT_EQ(m_Table->GetString("english.only"), "Only in English");
    EXPECT_EQ(CountLogs(Engine::LogType::Warning), 0u) << "found in a later language: no warning";
    // A Language argument looks in that table only, whatever the current locale. That is also why
    // english.only is not found for fr further down.
    EXPECT_EQ(m_Table->GetString("title", "x", Language("en")), "Fly!");
    EXPECT_EQ(m_Table->GetString("missing"), "missing") << "the key is the default";
    EXPECT_EQ(m_Table->GetString("missing", "Default"), "Default");
    // Two lookups, two warnings: passing a default does not silence the warning, and it comes once
    // per lookup, not once per language tried.
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "Could not get string for key: missing"), 2u);
    EXPECT_TRUE(m_Table->HasString("english.only"));
    EXPECT_FALSE(m_Table->HasString("empty.first")) << "an empty first value counts as missing";
    EXPECT_FALSE(m_Table->HasString("english.only", Language("fr")));

    EXPECT_EQ(m_Table->GetPluralString("apples", 1), "{0} pomme") << "French: 1 takes form 0";
    EXPECT_EQ(m_Table->GetPluralString("apples", 0), "{0} pomme") << "French: 0 takes form 0 too";
    EXPECT_EQ(m_Table->GetPluralString("apples", 2), "{0} pommes");
    EXPECT_EQ(m_Table->GetPluralString("apples", "d", 0, Language("en")), "{0} apples") << "English: 0 takes form 1";
    // Neither French table entry nor singular value exists for this key, but English has the
    // forms. A count of 2 takes form 1, which is the second value.
    EXPECT_EQ(m_Table->GetPluralString("empty.first", 2), "{0} x")
        << "plural forms still answer (English rule: form 1)";
    // The first 3 selects the plural form and the second one fills {0}.
    EXPECT_EQ(m_Table->GetPluralStringFormat("apples", 3, 3), "3 pommes");

    EXPECT_EQ(m_Table->GetStringFormatWithDefault("greeting", "x", "Ann", "Bo"), "Hello Ann and Bo");
    EXPECT_EQ(m_Table->GetStringFormatWithDefault("greeting", "x", "Ann"), "Hello {0} and {1}")
        << "too few arguments: logged and returned unformatted";
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "Could not format"), 1u);
}

TEST_F(LocalizedReferenceTest, ExternKeysAndTheCache) {
    EXPECT_EQ(m_Table->GetString("[extern].title"), "Vole !");
    EXPECT_EQ(m_Table->GetString("[EXTERN].title"), "Vole !");
    // Nothing follows the prefix, so there is no key to look up and the whole text comes back as
    // its own default.
    EXPECT_EQ(m_Table->GetString("[extern]."), "[extern].");
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "Improperly formatted key ([extern].)"), 3u)
        << "one per preferred language looked at (fr-CA, fr, en)";
    // A table is read once until Clear.
    Write("Resources/Strings_fr.json", R"({"localizedStrings":[{"key":"title","values":["Changed"]}]})");
    EXPECT_EQ(m_Table->GetString("title"), "Vole !");
    // Clear comes first so that the reference lets go of the old table before unused assets are
    // unloaded. The steps then give the unload frames to run in.
    m_Table->Clear();
    Engine::Resources::UnloadUnusedAssets();
    Step(2);
    EXPECT_EQ(m_Table->GetString("title"), "Changed");
}

TEST_F(LocalizedReferenceTest, RegistryUsesTheFirstTableWithTheKey) {
    // No reference is registered yet, so this yields the default and a warning.
    EXPECT_EQ(LocalizationUtil::GetString("title", "Default"), "Default");
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "[LocalizationUtil] Could not get string for key: title"), 1u);
    auto other = std::make_shared<LocalizedStringReference>();
    other->SetEntries({"en"}, {"en-table"});
    // The order of registration outranks the language. This English-only table answers "Fly!"
    // although the current locale is fr-CA and the second table has a French title.
    LocalizationUtil::AddLocalizedStringReference(other);
    LocalizationUtil::AddLocalizedStringReference(m_Table);
    EXPECT_EQ(LocalizationUtil::GetString("title", "Default"), "Fly!") << "the first registered table answers";
    EXPECT_EQ(LocalizationUtil::GetStringFormat("greeting", "x", 1, 2), "Hello 1 and 2");
    EXPECT_EQ(LocalizationUtil::GetStringFormat("nope", "{0}!", 5), "5!") << "the default is formatted";
    EXPECT_EQ(LocalizationUtil::GetPluralString("apples", "d", 1), "{0} apple");
}

// Writes no tables of its own, unlike the fixture above: it loads the reference by its resource
// path and reads the texts found there.
class ShippedStringsTest : public Support::EngineTest {};

TEST_F(ShippedStringsTest, AppTextsInEnglishAndFrench) {
    auto table = Engine::Resources::Load<LocalizedStringReference>("PelkApp/Strings");
    ASSERT_NE(table, nullptr);
    const std::string key = "NavigateToErrorSceneController.Error.Text.OdrErrorNoInternet";
    EXPECT_EQ(table->GetString(key, "x", Language("en")), "Oops. No internet connection!");
    EXPECT_EQ(table->GetString(key, "x", Language("fr")), "Oups. Pas de connexion Internet !");
    // The same text through a Locale: fr-CA is resolved to the fr entry by way of its parent.
    EXPECT_EQ(table->GetString(key, "x", Locale("fr-CA")), "Oups. Pas de connexion Internet !");
    EXPECT_EQ(CountLogs(Engine::LogType::Warning), 0u);
}

} // namespace
