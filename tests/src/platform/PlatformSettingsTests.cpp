/*
 * Follows the lookup from the active platform variant to its product settings, on a small project
 * written to disk and then on the shipped one. The variant manager names the active variant, the
 * registry maps a variant to a settings template for each environment, and GetSettings picks the
 * component of the requested type from that template. A gap at any step yields no settings, and
 * AppendVersion then returns its text unchanged. The registry is kept in static state once loaded,
 * so a test has to write its files before the first lookup or reset that state.
 */
#include "MapTest.h"

#include "src/platform/AndroidProductInfo.h"
#include "src/platform/GooglePlayProductInfo.h"
#include "src/platform/PlatformSettingsMultiplexer.h"
#include "src/platform/PlatformUtil.h"
#include "src/platform/PlatformVariantManager.h"
#include "src/platform/PlatformVariantUtil.h"
#include "src/platform/ProductInfo.h"

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"

#include <string>

using PelkPlatform::Environment;
using PelkPlatform::PlatformSettingsMultiplexer;
using PelkPlatform::PlatformUtil;
using PelkPlatform::PlatformVariantUtil;
using PelkPlatform::ProductInfo;

namespace {

// The written files refer to one another by these identifiers and not by path, so a reference
// resolves when its text equals the guid stored in the target file.
constexpr const char* VariantGuid = "0000000000000000000000000000c001";
constexpr const char* OtherVariantGuid = "0000000000000000000000000000c002";
constexpr const char* SettingsGuid = "0000000000000000000000000000c003";

// Yields a JSON object with a single guid member, the form in which the templates below store a
// reference to another asset.
std::string GuidRef(const char* guid) {
    return std::string(R"({"guid": ")") + guid + R"("})";
}

// A project of one active variant GooglePlay-Default whose Production settings template carries the product
// information; each test writes the registry it needs.
class PlatformSettingsTest : public Support::MapTest {
public:
    // Runs the base set-up first, then writes two variants, the settings template and the manager
    // that makes the first variant active. The registry is left out on purpose, because the tests
    // differ in it.
    void SetUp() override {
        MapTest::SetUp();
        WriteSettings("Platform/GooglePlay-Default.settings", VariantGuid, "PelkPlatform.PlatformVariant", "");
        WriteSettings("Platform/GooglePlay-Free.settings", OtherVariantGuid, "PelkPlatform.PlatformVariant", "");
        // Several of these keys are older stored names, such as Build where another test writes
        // m_Build, so loading them also exercises the mapping to the present fields.
        WriteProduct(R"("Name": "Aerivo", "CodeName": "aerivo", "m_AppCode": "AER", "Build": 0,
                        "m_Version": "2.13", "SdkVersion": 24, "URLScheme": "aerivo")");
        WriteTemplate(
            "Resources/PlatformVariantManager.template", "0000000000000000000000000000c004",
            R"({"type": "PelkPlatform.PlatformVariantManager", "id": 2, "fields": {"m_ActivePlatformVariant": )" +
                GuidRef(VariantGuid) + "}}");
    }

    // The settings template with the product information's fields.
    void WriteProduct(const std::string& fields) {
        // Replaces the whole settings file, so fields from an earlier call are not kept. Tests
        // that call it again do so before anything is loaded.
        WriteTemplate(
            "Platform/Settings.template", SettingsGuid,
            R"({"type": "PelkPlatform.PlatformSettingsPrefab", "id": 2, "fields": {"m_Platform": "GooglePlay"}},
                         {"type": "PelkPlatform.GooglePlayProductInfo", "id": 3, "fields": {)" +
                fields + "}}");
    }

    // The components argument is the inside of a JSON array, one object or several separated by
    // commas. The root object takes id 1, so the callers number their components from 2.
    void WriteTemplate(const std::string& relative, const std::string& guid, const std::string& components) {
        Write(relative, "{\"guid\": \"" + guid + "\", \"root\": {\"id\": 1, \"components\": [" + components + "]}}");
    }

    // The registry with the environment entries (JSON objects of m_Keys and m_Values).
    void WriteRegistry(const std::string& environments) {
        // The entries are found by position, and the first one belongs to Production. An empty or
        // blank argument would give an empty list.
        WriteTemplate(
            "Resources/PlatformSettingsMultiplexer.template", "0000000000000000000000000000c005",
            R"({"type": "PelkPlatform.PlatformSettingsMultiplexer", "id": 2, "fields": {"m_Environments": [)" +
                environments + "]}}");
    }

    // Production: the active variant maps to the settings template.
    void WriteOneEnvironment() {
        // Keys and values are parallel lists: the variant at index 0 of m_Keys uses the template
        // at index 0 of m_Values.
        WriteRegistry(R"({"m_Keys": [)" + GuidRef(VariantGuid) + R"(], "m_Values": [)" + GuidRef(SettingsGuid) + "]}");
    }
};

TEST_F(PlatformSettingsTest, GetSettingsFindsTheProductOfTheActiveVariant) {
    WriteOneEnvironment();
    ASSERT_TRUE(PlatformUtil::ActivePlatformVariant());
    EXPECT_EQ(PlatformUtil::ActivePlatformVariant()->Name(), "GooglePlay-Default");

    // Asks for the base type although the template holds a GooglePlayProductInfo, so the lookup
    // has to accept derived components. The cast further down confirms that the derived object
    // itself came back.
    Engine::Asset<ProductInfo> product = PlatformUtil::GetSettings<ProductInfo>();
    ASSERT_TRUE(product);
    // Older stored names still fill the fields.
    EXPECT_EQ(product->DisplayName(), "Aerivo");
    EXPECT_EQ(product->AnalyticsName(), "aerivo");
    EXPECT_EQ(product->AppCode(), "AER");
    EXPECT_EQ(product->Version(), "2.13");
    auto* android = dynamic_cast<PelkPlatform::AndroidProductInfo*>(product.get());
    ASSERT_NE(android, nullptr);
    EXPECT_EQ(android->MinSdkVersion(), 24);
    EXPECT_EQ(android->UrlScheme(), "aerivo");
    EXPECT_TRUE(PlatformUtil::GetSettings<PelkPlatform::GooglePlayProductInfo>());
    EXPECT_TRUE(PlatformUtil::GetSettings<PelkPlatform::PlatformSettingsPrefab>());
    // A type that is not on the template.
    EXPECT_FALSE(PlatformUtil::GetSettings<PelkPlatform::PlatformVariantManager>());

    // Build number 0 is appended like any other. The text stays bare when there is no product, not
    // when the number is zero.
    EXPECT_EQ(PlatformUtil::AppendVersion("bundle"), "bundle-0");
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

// The product is rewritten before the first lookup, so the number 57 is the one that gets loaded.
// This time it is stored under the present name m_Build.
TEST_F(PlatformSettingsTest, AppendVersionUsesTheBuildNumber) {
    WriteProduct(R"("m_Build": 57)");
    WriteOneEnvironment();
    EXPECT_EQ(PlatformUtil::AppendVersion("Forest"), "Forest-57");
}

TEST_F(PlatformSettingsTest, MissingPiecesGiveNoSettingsAndLeaveTheTextUnchanged) {
    struct Case {
        const char* what;
        std::string environments; // empty: no registry at all
    };
    // A complete and valid entry, but for a variant that is not the active one, so the lookup must
    // not settle for whatever template is there.
    const std::string otherVariant =
        R"({"m_Keys": [)" + GuidRef(OtherVariantGuid) + R"(], "m_Values": [)" + GuidRef(SettingsGuid) + "]}";
    const Case cases[] = {
        {"no registry", ""},
        {"no environment entries", " "},
        {"only another variant", otherVariant},
        {"variant without a template", R"({"m_Keys": [)" + GuidRef(VariantGuid) + R"(], "m_Values": [null]})"},
    };
    // Each case needs the file of the previous one removed and the kept registry dropped. Without
    // the reset, a registry loaded by an earlier case would answer for the later ones. On the
    // first pass there is no file yet, and remove then just returns false.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(Root() / "Resources/PlatformSettingsMultiplexer.template");
        PlatformSettingsMultiplexer::ResetStatics();
        // The single blank of the second case is not an empty string, so it writes a registry
        // whose environment list is empty, which differs from having no registry.
        if (!c.environments.empty()) WriteRegistry(c.environments);
        EXPECT_FALSE(PlatformUtil::GetSettings<ProductInfo>());
        EXPECT_EQ(PlatformUtil::AppendVersion("bundle"), "bundle");
    }
}

// The registry is complete here, but without the manager nothing says which variant to look up, so
// the chain already ends at its first step.
TEST_F(PlatformSettingsTest, NoVariantManagerMeansNoActiveVariant) {
    WriteOneEnvironment();
    std::filesystem::remove(Root() / "Resources/PlatformVariantManager.template");
    Write("Resources/Unrelated.txt", "keeps the index fresh");
    EXPECT_FALSE(PlatformVariantUtil::PrefabInstance());
    EXPECT_FALSE(PlatformUtil::ActivePlatformVariant());
    EXPECT_FALSE(PlatformUtil::GetSettings<ProductInfo>());
    EXPECT_EQ(PlatformUtil::AppendVersion("bundle"), "bundle");
}

TEST_F(PlatformSettingsTest, EnvironmentsOutsideTheListGiveNone) {
    WriteOneEnvironment();
    Engine::Asset<PlatformSettingsMultiplexer> registry = PlatformSettingsMultiplexer::Instance();
    ASSERT_TRUE(registry);
    // A raw pointer serves as the key for the lookups. The variant must stay loaded while it is
    // used.
    const PelkPlatform::PlatformVariant* variant = PlatformUtil::ActivePlatformVariant().get();
    EXPECT_TRUE(registry->GetPrefab(Environment::Production, variant));
    // Without arguments the active environment and the active variant are used, which here are the
    // same as in the line above.
    EXPECT_TRUE(registry->GetPrefab());
    EXPECT_FALSE(registry->GetPrefab(Environment::Staging, variant));
    EXPECT_FALSE(registry->GetPrefab(Environment::Development, variant));
    // The registry holds one entry, so Staging and Development lie past its end and -1 before its
    // start. Both bounds have to be checked before the environment is used as an index.
    EXPECT_FALSE(registry->GetPrefab(static_cast<Environment>(-1), variant));
    EXPECT_FALSE(registry->GetPrefab(Environment::Production, nullptr));
    EXPECT_FALSE(PlatformUtil::GetSettings<ProductInfo>(Environment::Staging, variant));
}

TEST_F(PlatformSettingsTest, AKeyBeyondTheStoredValuesGivesNoneWithAnError) {
    // Two keys but one value: the active variant sits at index 1, where the value list has already
    // ended.
    WriteRegistry(R"({"m_Keys": [)" + GuidRef(OtherVariantGuid) + ", " + GuidRef(VariantGuid) + R"(], "m_Values": [)" +
                  GuidRef(SettingsGuid) + "]}");
    // The failed lookup logs one error that names the variant and its index. The count of exactly
    // 1 means the lookup may run just once before it is checked.
    EXPECT_FALSE(PlatformUtil::GetSettings<ProductInfo>());
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "GooglePlay-Default has key index 1"), 1u);
    // The variant whose value is there still resolves.
    Engine::Asset<PelkPlatform::PlatformVariant> other =
        PlatformSettingsMultiplexer::Instance()->Environments()[0].m_Keys[0];
    EXPECT_TRUE(PlatformUtil::GetSettings<ProductInfo>(Environment::Production, other.get()));
}

TEST_F(PlatformSettingsTest, SetPrefabReplacesOrAppendsAndKeepsTheListsParallel) {
    WriteOneEnvironment();
    Engine::Asset<PlatformSettingsMultiplexer> registry = PlatformSettingsMultiplexer::Instance();
    ASSERT_TRUE(registry);
    auto active = PlatformUtil::ActivePlatformVariant();
    auto settings = registry->GetPrefab();
    // This variant is not among the keys yet, so setting it must append to both lists and take
    // them from one entry to two.
    auto newVariant = std::make_shared<PelkPlatform::PlatformVariant>();

    registry->SetPrefab(Environment::Production, newVariant, settings);
    ASSERT_EQ(registry->Environments()[0].m_Keys.size(), 2u);
    EXPECT_EQ(registry->Environments()[0].m_Values.size(), 2u);
    EXPECT_EQ(registry->GetPrefab(Environment::Production, newVariant.get()), settings);

    // The active variant is already a key, so its value is replaced where it stands. A null
    // template clears the value but keeps the key, because removing one without the other would
    // shift the later pairs.
    registry->SetPrefab(Environment::Production, active, nullptr);
    EXPECT_EQ(registry->Environments()[0].m_Keys.size(), 2u);
    EXPECT_EQ(registry->Environments()[0].m_Values.size(), 2u);
    EXPECT_FALSE(registry->GetPrefab());

    // Guards: outside the list and a null variant change nothing.
    registry->SetPrefab(Environment::Staging, active, settings);
    registry->SetPrefab(Environment::Production, nullptr, settings);
    // The Staging call must not grow the environment list, and the null variant must not become a
    // third key.
    EXPECT_EQ(registry->Environments().size(), 1u);
    EXPECT_EQ(registry->Environments()[0].m_Keys.size(), 2u);
}

TEST_F(PlatformSettingsTest, TheRegistryIsKeptOnceLoaded) {
    WriteOneEnvironment();
    // Holding the first result lets the later call be compared with it. After the file is deleted,
    // an equal pointer can only come from the kept instance, not from a new load.
    Engine::Asset<PlatformSettingsMultiplexer> first = PlatformSettingsMultiplexer::Instance();
    ASSERT_TRUE(first);
    std::filesystem::remove(Root() / "Resources/PlatformSettingsMultiplexer.template");
    Write("Resources/Unrelated.txt", "re-index");
    EXPECT_EQ(PlatformSettingsMultiplexer::Instance(), first);
}

// Quit comes before the first use of the registry, so the files are present and complete but must
// not be loaded any more. Callers get the same answers as for a missing registry.
TEST_F(PlatformSettingsTest, NothingIsLoadedOnceTheApplicationIsQuitting) {
    WriteOneEnvironment();
    GetRuntime().Quit();
    ASSERT_TRUE(Engine::Application::IsQuitting());
    EXPECT_FALSE(PlatformSettingsMultiplexer::Instance());
    EXPECT_FALSE(PlatformUtil::GetSettings<ProductInfo>());
    EXPECT_EQ(PlatformUtil::AppendVersion("bundle"), "bundle");
}

// The shipped registry and manager under assets/Resources/.
class ShippedPlatformSettingsTest : public Support::EngineTest {};

TEST_F(ShippedPlatformSettingsTest, TheBuildsVariantHasProductSettings) {
    auto variant = PlatformUtil::ActivePlatformVariant();
    ASSERT_TRUE(variant);
    EXPECT_EQ(variant->Name(), "GooglePlay-Default");
    EXPECT_EQ(variant->Platform(), PlatformUtil::ActivePlatform());
    // The manager lists a single variant, and it must be the very object that is active, not a
    // second copy with the same name.
    ASSERT_EQ(PlatformVariantUtil::PrefabInstance()->AllPlatformVariants().size(), 1u);
    EXPECT_EQ(PlatformVariantUtil::PrefabInstance()->AllPlatformVariants()[0], variant);

    Engine::Asset<ProductInfo> product = PlatformUtil::GetSettings<ProductInfo>();
    ASSERT_TRUE(product);
    EXPECT_FALSE(product->AppCode().empty());
    // CheckVersion must hand back the stored version unchanged, which pins the shipped text to a
    // form it accepts.
    EXPECT_EQ(ProductInfo::CheckVersion(product->Version()), product->Version());
    // The expected number is read from the product itself, so the test still holds when the
    // shipped build number changes.
    EXPECT_EQ(PlatformUtil::AppendVersion("bundle"), "bundle-" + std::to_string(product->Build()));
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

} // namespace
