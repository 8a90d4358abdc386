/*
 * Follows asset bundles from a file or bytes in memory to loaded assets and scenes, and back out
 * through Unload. While a bundle is loaded, its name is taken and its files are visible to the
 * asset database and the scene manager, so a test that loads the same name again has to unload it
 * first. Other tests feed in broken or hostile archives and expect no bundle, one matching error
 * and nothing left loaded. The final tests check the name, path and checksum helpers on their own.
 */
#include "BundleTest.h"

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetBundleCreateRequest.h"
#include "engine/bundles/AssetBundleRequest.h"
#include "engine/bundles/BundleNames.h"
#include "engine/bundles/Crc32.h"
#include "engine/bundles/Hash128.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetStore.h"
#include "engine/data/Files.h"
#include "engine/data/Resources.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TextAsset.h"

#include <algorithm>
#include <fstream>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using Engine::AssetBundle;
using Engine::SceneManager;
using Engine::TextAsset;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class AssetBundleTest : public Support::BundleTest {};

// The build packs assets/Bundles/demo and lists it in the map that Resources finds.
TEST_F(AssetBundleTest, ThePackedDemoBundleIsInTheMapAndLoadsWithItsScene) {
    auto map = Engine::Resources::Load<TextAsset>("AssetBundleMap");
    ASSERT_TRUE(map) << "the build writes " << Engine::AssetStore::GeneratedFolder()
                     << "/assets/Resources/AssetBundleMap.json";
    const auto json = nlohmann::json::parse(map->Text());
    const auto& bundles = json["assetBundles"];
    const auto found = std::find_if(bundles.begin(), bundles.end(), [](const auto& e) { return e["name"] == "demo"; });
    ASSERT_NE(found, bundles.end());
    const auto& entry = *found;
    EXPECT_TRUE(Engine::Hash128::Parse(entry["hash"].get<std::string>()).has_value());
    // The CRC in the map covers the packed archive as it lies on the disk, not the files inside
    // it.
    uint32_t crc = 0;
    ASSERT_TRUE(Engine::Crc32::OfFile(AssetBundle::PackagedPath("demo"), crc));
    EXPECT_EQ(crc, entry["crc"].get<uint32_t>());

    auto request = AssetBundle::LoadFromFileAsync(AssetBundle::PackagedPath("demo"));
    // The request is still pending right after the call, even for a file that exists; its result
    // appears as frames are stepped.
    EXPECT_FALSE(request->IsDone());
    ASSERT_TRUE(StepUntilDone(request));
    const auto& bundle = request->GetAssetBundle();
    ASSERT_TRUE(bundle) << request->Error();
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
    EXPECT_EQ(bundle->BundleName(), "demo");
    // ElementsAre also checks the order. The scene is listed among the assets as well as among the
    // scene paths.
    EXPECT_THAT(bundle->GetAllAssetNames(),
                ElementsAre("Assets/Bundles/demo/Greeting.txt", "Assets/Bundles/demo/Scenes/Island.scene"));
    EXPECT_THAT(bundle->GetAllScenePaths(), ElementsAre("Assets/Bundles/demo/Scenes/Island.scene"));
    auto greeting = bundle->LoadAsset<TextAsset>("Assets/Bundles/demo/Greeting.txt");
    ASSERT_TRUE(greeting);
    EXPECT_EQ(greeting->Text(), "Hello from the demo bundle.\n");

    Engine::Scene island = SceneManager::LoadScene("Assets/Bundles/demo/Scenes/Island.scene");
    ASSERT_TRUE(island.IsValid());
    // The scene's own path drops the leading "Assets/" and the ".scene" ending. The next test
    // loads its scene by this short form.
    EXPECT_EQ(island.Path(), "Bundles/demo/Scenes/Island");
    ASSERT_TRUE(Engine::GameObject::Find("Island"));
    EXPECT_TRUE(Engine::GameObject::Find("Island")->GetTransform()->Find("Palm"));
}

// Takes one bundle through its whole life: loading, lookups, a clash of names, unloading and
// loading again. The steps build on each other, so their order matters.
TEST_F(AssetBundleTest, AssetsLoadByPathAndTypeAndScenesLoadWhileTheBundleIsLoaded) {
    auto bundle = AssetBundle::LoadFromMemory(KiteBundle());
    ASSERT_TRUE(bundle);
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), std::vector<Engine::Asset<AssetBundle>>{bundle});
    EXPECT_TRUE(bundle->LoadAsset<TextAsset>("Assets/Bundles/kite/Note.txt"));
    EXPECT_FALSE(bundle->LoadAsset<Engine::SettingsAsset>("Assets/Bundles/kite/Note.txt")); // wrong type: none
    EXPECT_FALSE(bundle->LoadAsset("Assets/Bundles/kite/Missing.txt"));
    EXPECT_FALSE(bundle->LoadAsset("Assets/Bundles/kite/Hill.scene")); // scenes load through SceneManager
    // The asset database sees the bundle's files, by path and by guid.
    EXPECT_TRUE(Engine::AssetDatabase::LoadAsset<TextAsset>("7b000000000000000000000000000001"));

    auto async = bundle->LoadAssetAsync<TextAsset>("Assets/Bundles/kite/Note.txt");
    EXPECT_FALSE(async->IsDone());
    // A single step completes an asset request, while the scene load below is given two.
    Step();
    ASSERT_TRUE(async->IsDone());
    EXPECT_EQ(async->GetAssetAs<TextAsset>()->Text(), "a note");

    auto operation = SceneManager::LoadSceneAsync("Bundles/kite/Hill");
    Step(2);
    ASSERT_TRUE(operation->IsDone());
    EXPECT_TRUE(operation->Error().empty());
    EXPECT_TRUE(Engine::GameObject::Find("Hill"));

    // A second bundle of the same name is refused while the first is loaded.
    EXPECT_FALSE(AssetBundle::LoadFromMemory(KiteBundle()));
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "a bundle named 'kite' is already loaded"), 1u);

    auto kept = bundle->LoadAsset<TextAsset>("Assets/Bundles/kite/Note.txt");
    bundle->Unload(true);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_EQ(kept->Text(), "a note"); // what a holder keeps stays usable
    EXPECT_FALSE(Engine::AssetDatabase::LoadAssetAtPath<TextAsset>("Assets/Bundles/kite/Note.txt"));
    EXPECT_FALSE(SceneManager::LoadScene("Bundles/kite/Hill").IsValid());
    // The test still holds the bundle object, so calling it after Unload is allowed: it finds
    // nothing and logs the error counted below.
    EXPECT_FALSE(bundle->LoadAsset("Assets/Bundles/kite/Note.txt"));
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "'kite' is unloaded"), 1u);
    EXPECT_TRUE(AssetBundle::LoadFromMemory(KiteBundle())); // and the name may load again
}

// Every mount re-reads the guid index: the root's files are not taken for duplicates of themselves, and a bundle's
// guids go with it.
TEST_F(AssetBundleTest, TheGuidIndexFollowsMountsWithoutDuplicates) {
    // The two files are written after the store was set up, so the same root is set again to bring
    // the new guid into the index.
    const std::filesystem::path root = Engine::AssetStore::Get().Root();
    std::ofstream(root / "Sky.txt") << "sky";
    std::ofstream(root / "Sky.txt.meta") << R"({"guid": "7b0000000000000000000000000000aa"})";
    Engine::AssetDatabase::SetRoot(root.string());
    EXPECT_EQ(Engine::AssetDatabase::GuidToAssetPath("7b0000000000000000000000000000aa"), "Assets/Sky.txt");
    auto bundle = AssetBundle::LoadFromMemory(KiteBundle());
    ASSERT_TRUE(bundle);
    EXPECT_EQ(Engine::AssetDatabase::GuidToAssetPath("7b0000000000000000000000000000aa"), "Assets/Sky.txt");
    EXPECT_EQ(Engine::AssetDatabase::GuidToAssetPath("7b000000000000000000000000000001"),
              "Assets/Bundles/kite/Note.txt");
    bundle->Unload(true);
    // Once its bundle is unloaded, a guid maps to an empty path rather than to a stale one.
    EXPECT_EQ(Engine::AssetDatabase::GuidToAssetPath("7b000000000000000000000000000001"), "");
    EXPECT_EQ(Engine::AssetDatabase::GuidToAssetPath("7b0000000000000000000000000000aa"), "Assets/Sky.txt");
    // The lookups alone would not reveal a file wrongly reported as a duplicate, so the log must
    // be free of errors too.
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(AssetBundleTest, MalformedOrEscapingArchivesAreRefused) {
    // A valid manifest that lists no assets, so in the rows that use it the extra entry is the
    // sole reason for refusal.
    const std::string manifest = R"({"name": "kite", "assets": []})";
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    // The error texts are matched as parts of the logged message. The path rows show that it is
    // not enough for an entry to start with "Assets/": a parent folder or a backslash further
    // along refuses the archive as well.
    const Case cases[] = {
        {"not a zip", "PK? certainly not", "not a bundle archive"},
        {"no manifest", Zip({{"Assets/a.txt", "a"}}), "no manifest.json"},
        {"bad manifest", Zip({{"manifest.json", "[1]"}}), "manifest.json is not an object"},
        {"parent folder", Zip({{"manifest.json", manifest}, {"Assets/../../evil.txt", "x"}}),
         "'Assets/../../evil.txt' is not a safe asset path"},
        {"outside Assets", Zip({{"manifest.json", manifest}, {"../evil.txt", "x"}}),
         "'../evil.txt' is not a safe asset path"},
        {"absolute", Zip({{"manifest.json", manifest}, {"/etc/evil", "x"}}), "'/etc/evil' is not a safe asset path"},
        {"backslash", Zip({{"manifest.json", manifest}, {"Assets/a\\..\\b", "x"}}), "is not a safe asset path"},
        {"unsafe name", Zip({{"manifest.json", R"({"name": "../kite", "assets": []})"}}), "not a safe name"},
        {"missing asset", Zip({{"manifest.json", R"({"name": "kite", "assets": ["Assets/gone.txt"]})"}}),
         "lists 'Assets/gone.txt', which the archive does not hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log for each row ties the count of one to that row; otherwise an earlier
        // row with the same error text would be counted again.
        ClearLogs();
        EXPECT_FALSE(AssetBundle::LoadFromMemory(c.bytes, "test"));
        EXPECT_EQ(CountLogs(Engine::LogType::Error, c.error), 1u);
    }
    // A refused archive must not stay registered, or its name would remain taken.
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

// Entries are checked against their CRC and declared size as they are read, and an archive that claims to unpack
// to more than the total limit is refused before anything is unpacked.
TEST_F(AssetBundleTest, DamagedOrOversizedArchivesAreRefused) {
    const std::map<std::string, std::string> entries = {
        {"manifest.json", R"({"name": "kite", "assets": ["Assets/Bundles/kite/Note.txt"]})"},
        {"Assets/Bundles/kite/Note.txt", "a note to be read whole"},
    };
    // The entries are stored uncompressed, so the note's text can be found and altered in the raw
    // archive bytes below.
    const std::string stored = Zip(entries, true);
    // Loading the intact archive first proves that the later failures come from the damage. It
    // must be unloaded again, or those rows would meet a name that is already loaded.
    ASSERT_TRUE(AssetBundle::LoadFromMemory(stored, "test"));
    AssetBundle::GetAllLoadedAssetBundles().front()->Unload(true);

    std::string damaged = stored;
    const size_t at = damaged.find("a note to be read whole");
    ASSERT_NE(at, std::string::npos);
    // Turns "a note" into "a Note". The length stays the same, so the size check cannot notice it
    // and the CRC has to.
    damaged[at + 2] = 'N';

    // Far more zeros than the limit allows, in a few megabytes of archive.
    const std::string zeros(200u * 1024 * 1024, '\0');
    // Three entries of 200 MiB make 629145600 bytes, above the limit of 536870912. Each one alone
    // would fit, so the check has to add up the sizes.
    std::map<std::string, std::string> bomb = {{"manifest.json", R"({"name": "kite", "assets": []})"}};
    for (const char* name : {"Assets/a.bin", "Assets/b.bin", "Assets/c.bin"})
        bomb[name] = zeros;
    const std::string bombBytes = Zip(bomb);
    // Confirms that the archive itself is small, so a limit on its own size would not catch it.
    ASSERT_LT(bombBytes.size(), 4u * 1024 * 1024);

    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    // The note is 23 bytes long, so a declared size of 6 is too short and 60 too long; both must
    // fail, not just an overrun.
    const Case cases[] = {
        {"one damaged byte", damaged, "the entry 'Assets/Bundles/kite/Note.txt' fails its CRC check"},
        {"declared shorter than its data", WithDeclaredSize(stored, "Assets/Bundles/kite/Note.txt", 6),
         "the entry 'Assets/Bundles/kite/Note.txt' does not hold the size it declares"},
        {"declared longer than its data", WithDeclaredSize(stored, "Assets/Bundles/kite/Note.txt", 60),
         "the entry 'Assets/Bundles/kite/Note.txt' does not hold the size it declares"},
        {"unpacks past the total limit", bombBytes, "the archive unpacks to more than 536870912 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLogs();
        EXPECT_FALSE(AssetBundle::LoadFromMemory(c.bytes, "test"));
        EXPECT_EQ(CountLogs(Engine::LogType::Error, c.error), 1u);
    }
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

// A missing file is reported the same way as a result: the call returns a pending request, and the
// error arrives with the next step.
TEST_F(AssetBundleTest, AFileThatIsMissingFailsInALaterFrame) {
    auto request = AssetBundle::LoadFromFileAsync((m_Root / "nothing").string());
    EXPECT_FALSE(request->IsDone());
    Step();
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->GetAssetBundle());
    EXPECT_THAT(request->Error(), HasSubstr("cannot read"));
    // A name that could leave the bundle folder gives an empty path and a logged error, so no
    // caller receives a path to the wrong place.
    EXPECT_EQ(AssetBundle::PackagedPath("../demo"), "");
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "'../demo' is not a bundle name"), 1u);
}

TEST(BundleNamesTest, NamesAndPathsThatCouldLeaveTheirFolderAreRefused) {
    struct Case {
        const char* text;
        bool name, path;
    };
    // A name is a single path component, while a relative path may join several with slashes, so
    // "a/b.txt" passes only as a path. Empty components fail, as in "a//b" and "a/". "." and ".."
    // are refused as whole components, not as a prefix, which is why "..hidden" is accepted.
    const Case cases[] = {
        {"demo", true, true},   {"demo-2.bundle", true, true}, {"a/b.txt", false, true},
        {"", false, false},     {".", false, false},           {"..", false, false},
        {"../x", false, false}, {"a/../b", false, false},      {"/etc/passwd", false, false},
        {"a\\b", false, false}, {"a//b", false, false},        {"a/", false, false},
        {"C:/x", false, false}, {"tab\there", false, false},   {"..hidden", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::BundleNames::IsSafeName(c.text), c.name) << c.text;
        EXPECT_EQ(Engine::BundleNames::IsSafeRelativePath(c.text), c.path) << c.text;
    }
}

TEST(BundleChecksumTest, KnownValuesAndPieces) {
    // 0xCBF43926 is the standard check value of CRC-32 for these nine digits.
    EXPECT_EQ(Engine::Crc32::Of("123456789"), 0xCBF43926u);
    // Update continues from a finished CRC, so data can be summed in pieces: "1234" and then
    // "56789" must equal the whole.
    EXPECT_EQ(Engine::Crc32::Update(Engine::Crc32::Of("1234"), "56789"), 0xCBF43926u);
    EXPECT_EQ(Engine::Hash128::Of("").ToString(), "6c62272e07bb014262b821756295c58d");
    // Cached bundle files are named by such hashes, so a change in the algorithm or the text form
    // would orphan the existing ones. The fixed strings make it show.
    EXPECT_EQ(Engine::Hash128::Of("a").ToString(), "d228cb696f1a8caf78912b704e4a8964");
    // Parse accepts upper case, although ToString writes lower case.
    const auto parsed = Engine::Hash128::Parse("D228CB696F1A8CAF78912B704E4A8964");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, Engine::Hash128::Of("a"));
    EXPECT_TRUE(Engine::Hash128::Parse("")->IsZero());
    EXPECT_FALSE(Engine::Hash128::Parse("xyz"));
    // This string has the right length of 32, so it is refused for its first character alone,
    // while "xyz" is also too short.
    EXPECT_FALSE(Engine::Hash128::Parse("g228cb696f1a8caf78912b704e4a8964"));
}

} // namespace
