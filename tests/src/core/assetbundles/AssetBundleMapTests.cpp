/*
 * Checks how bundle records, the map that holds them and the cache query behave, then runs the
 * packer and reads back the map and bundle files it made. JSON text goes through
 * AssetBundleMetadata, which refuses a bad value by naming its key, and AssetBundleMap, which
 * turns such a failure into a logged error and an empty map. The map then supplies the hash and
 * adaptor type that later calls ask for by bundle name. Map tests put the map file in place before
 * asking for AssetBundleMap::Instance(), because the instance answers from what it has read.
 */
#include "AssetBundleTest.h"

#include "src/core/assetbundles/AssetBundleAdaptorTypeExtensions.h"
#include "src/core/assetbundles/AssetBundleCache.h"
#include "src/core/assetbundles/AssetBundleMap.h"
#include "src/core/assetbundles/AssetBundleMetadata.h"

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleCache.h"
#include "engine/core/Exceptions.h"

#include <gmock/gmock.h>

using PelkCore::AssetBundles::AssetBundleAdaptorType;
using PelkCore::AssetBundles::AssetBundleAdaptorTypeExtensions;
using PelkCore::AssetBundles::AssetBundleCache;
using PelkCore::AssetBundles::AssetBundleMap;
using PelkCore::AssetBundles::AssetBundleMetadata;
using testing::ElementsAre;

namespace {

// The same digits as kite's hash in TwoBundles, but in lower case: comparing against it shows that
// a hash is read in either case and written in lower case.
constexpr const char* KiteHash = "0123456789abcdef0123456789abcdef";
// "kite" stands before "demo" so that output in name order differs from output in list order. Its
// crc is 2^32 - 1, the largest value an unsigned 32-bit field holds, and the empty hash of "demo"
// is valid and reads as zero.
constexpr const char* TwoBundles = R"({"assetBundles": [
    {"name": "kite", "hash": "0123456789ABCDEF0123456789ABCDEF", "crc": 4294967295, "path": "v2/", "adaptorType": 3},
    {"name": "demo", "hash": "", "crc": 7, "path": "", "adaptorType": 1}]})";

// Each row is also cast to its number and back through FromValue. PlayAssetDelivery is neither
// local nor remote, so code must not take one as the opposite of the other.
TEST(AssetBundleAdaptorTypeTest, OnlyPackagedBundlesAreLocalAndOnlyHostedOrOnDemandOnesRemote) {
    struct Case {
        AssetBundleAdaptorType type;
        const char* name;
        bool local, remote;
    };
    const Case cases[] = {
        {AssetBundleAdaptorType::Unknown, "Unknown", false, false},
        {AssetBundleAdaptorType::StreamingAssets, "StreamingAssets", true, false},
        {AssetBundleAdaptorType::OnDemandResources, "OnDemandResources", false, true},
        {AssetBundleAdaptorType::HostedAssetBundle, "HostedAssetBundle", false, true},
        {AssetBundleAdaptorType::PlayAssetDelivery, "PlayAssetDelivery", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AssetBundleAdaptorTypeExtensions::Name(c.type), c.name);
        EXPECT_EQ(AssetBundleAdaptorTypeExtensions::IsLocal(c.type), c.local);
        EXPECT_EQ(AssetBundleAdaptorTypeExtensions::IsRemote(c.type), c.remote);
        EXPECT_EQ(AssetBundleAdaptorTypeExtensions::FromValue(static_cast<int>(c.type)), c.type);
    }
    // The known types have the numbers 0 to 4, so these are the nearest values outside. They give
    // no value at all, which differs from Unknown: that is the valid answer for 0.
    EXPECT_FALSE(AssetBundleAdaptorTypeExtensions::FromValue(5));
    EXPECT_FALSE(AssetBundleAdaptorTypeExtensions::FromValue(-1));
}

// The keys are given in the reverse of the order in which they are written, so the exact text
// below can match only if the writer sets the order itself.
TEST(AssetBundleMetadataTest, ReadsAMapEntryAndWritesItBackInKeyOrder) {
    const AssetBundleMetadata kite(nlohmann::json::parse(
        R"({"adaptorType": 3, "path": "v2", "crc": 4294967295, "hash": "0123456789ABCDEF0123456789ABCDEF", "name": "kite"})"));
    EXPECT_EQ(kite.Name(), "kite");
    EXPECT_EQ(kite.Hash().ToString(), KiteHash);
    EXPECT_EQ(kite.Crc(), 4294967295u);
    EXPECT_EQ(kite.Path(), "v2");
    EXPECT_EQ(kite.AdaptorType(), AssetBundleAdaptorType::HostedAssetBundle);
    EXPECT_EQ(
        kite.ToJsonString(),
        R"({"name":"kite","hash":"0123456789abcdef0123456789abcdef","crc":4294967295,"path":"v2","adaptorType":3})");
    // A find result of 0 means that the indented text starts with this: four spaces for each
    // level, and the name first.
    EXPECT_EQ(kite.ToJsonString(true).find("{\n    \"name\": \"kite\",\n"), 0u);

    // Missing keys read as empty or 0; the five-value form writes the same record.
    const AssetBundleMetadata bare(nlohmann::json::parse(R"({"name": "bare"})"));
    EXPECT_TRUE(bare.Hash().IsZero());
    EXPECT_EQ(bare.Crc(), 0u);
    EXPECT_EQ(bare.Path(), "");
    EXPECT_EQ(bare.AdaptorType(), AssetBundleAdaptorType::Unknown);
    EXPECT_EQ(AssetBundleMetadata("bare", {}, 0, "", AssetBundleAdaptorType::Unknown).ToJson(), bare.ToJson());
}

// Every refusal is an ArgumentException whose ParamName is the offending key, or "record" when the
// JSON is not an object.
TEST(AssetBundleMetadataTest, AValueOfTheWrongKindIsRefusedNamingItsKey) {
    struct Case {
        const char* json;
        const char* key;
    };
    // The rows sit close to the limits: a hash of 34 digits instead of 32, a crc of 2^32, one
    // above the largest allowed, and an adaptor type of 1.5, which must not be cut down to 1. A
    // number given as a string is not converted.
    const Case cases[] = {
        {R"({"name": 3})", "name"},
        {R"({"name": "a", "hash": "xyz"})", "hash"},
        {R"({"name": "a", "hash": "0123456789abcdef0123456789abcdef00"})", "hash"},
        {R"({"name": "a", "crc": -1})", "crc"},
        {R"({"name": "a", "crc": 4294967296})", "crc"},
        {R"({"name": "a", "crc": "12"})", "crc"},
        {R"({"name": "a", "path": []})", "path"},
        {R"({"name": "a", "adaptorType": 5})", "adaptorType"},
        {R"({"name": "a", "adaptorType": 1.5})", "adaptorType"},
        {R"(["a"])", "record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Reading without an exception is reported together with the record that came out. An
        // exception of another kind is not caught here, and GoogleTest then fails the whole test.
        try {
            AssetBundleMetadata metadata{nlohmann::json::parse(c.json)};
            ADD_FAILURE() << "read " << metadata.ToJsonString();
        } catch (const Engine::ArgumentException& exception) {
            EXPECT_EQ(exception.ParamName(), c.key);
        }
    }
}

class AssetBundleMapTest : public Support::AssetBundleTest {};

TEST_F(AssetBundleMapTest, TheMapIsReadOnceFromResourcesAndAnswersByName) {
    WriteMap(TwoBundles);
    AssetBundleMap& map = AssetBundleMap::Instance();
    EXPECT_EQ(&AssetBundleMap::Instance(), &map);
    EXPECT_EQ(map.AssetBundleNamesToMetadata().size(), 2u);
    // An ASSERT, because the next line dereferences the result and must not run when the lookup
    // finds nothing.
    ASSERT_TRUE(map.GetAssetBundleMetadata("kite"));
    EXPECT_EQ(map.GetAssetBundleMetadata("kite")->Path(), "v2/");
    EXPECT_EQ(map.GetAssetBundleHash("kite").ToString(), KiteHash);
    EXPECT_EQ(map.GetAdaptorType("kite"), AssetBundleAdaptorType::HostedAssetBundle);
    EXPECT_EQ(map.GetAdaptorType("demo"), AssetBundleAdaptorType::StreamingAssets);
    // Lookups of listed names have logged nothing so far, so the warning counted below comes from
    // the unknown name.
    EXPECT_EQ(CountLogs(Engine::LogType::Warning), 0u);

    EXPECT_FALSE(map.GetAssetBundleMetadata("sky"));
    EXPECT_TRUE(map.GetAssetBundleHash("sky").IsZero());
    EXPECT_EQ(map.GetAdaptorType("sky"), AssetBundleAdaptorType::Unknown);
    // Three lookups of "sky" came before this, and together they may log the warning once. Code
    // that makes each lookup warn breaks this count.
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "[AssetBundleMap] No information found for asset bundle sky."), 1u);

    // Written back in name order, and read again to the same map.
    const std::string text = map.ToJsonString(true);
    EXPECT_LT(text.find("\"demo\""), text.find("\"kite\""));
    EXPECT_EQ(AssetBundleMap(nlohmann::json::parse(text)).ToJson(), map.ToJson());
    std::vector<AssetBundleMetadata> list;
    for (const auto& [name, metadata] : map.AssetBundleNamesToMetadata())
        list.push_back(metadata);
    // The third way to build a map, from a list of records, must give the same text as the map
    // read from JSON.
    EXPECT_EQ(AssetBundleMap(list).ToJsonString(), map.ToJsonString());
}

// A missing file is an expected state and logs the warning alone. A file that is there but cannot
// be used logs one error as well. Both leave an empty map that can still be asked.
TEST_F(AssetBundleMapTest, AMapThatIsMissingOrDoesNotParseIsTheEmptyMapWithItsErrorText) {
    struct Case {
        const char* name;
        const char* text; // null: no map file
        const char* reason;
    };
    // The entry with just a hash is refused for its name: a missing name reads as empty, and an
    // empty name is not a bundle name.
    const Case cases[] = {
        {"no map", nullptr, nullptr},
        {"not JSON", "{\"assetBundles\": [", "parse error"},
        {"no list", R"({"bundles": []})", "no \"assetBundles\" list"},
        {"list of the wrong kind", R"({"assetBundles": {}})", "no \"assetBundles\" list"},
        {"a repeated name", R"({"assetBundles": [{"name": "a"}, {"name": "a"}]})", "listed twice"},
        {"an empty name", R"({"assetBundles": [{"hash": ""}]})", "is not a bundle name"},
        {"a name that leaves its folder", R"({"assetBundles": [{"name": "../a"}]})", "is not a bundle name"},
        {"a bad entry", R"({"assetBundles": [{"name": "a", "crc": "x"}]})", "\"crc\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts below are exact for each case, so lines left from the case before would spoil
        // them.
        ClearLogs();
        if (c.text)
            WriteMap(c.text);
        else
            RemoveMap();
        EXPECT_TRUE(AssetBundleMap::Instance().AssetBundleNamesToMetadata().empty());
        // With exactly one error line in all, the two counts below must both match that same line:
        // it carries the fixed text and the reason together.
        EXPECT_EQ(CountLogs(Engine::LogType::Error), c.text ? 1u : 0u);
        if (c.text) {
            EXPECT_EQ(CountLogs(Engine::LogType::Error,
                                "[AssetBundleMap] Could not parse file AssetBundleMap from resources."),
                      1u);
            EXPECT_EQ(CountLogs(Engine::LogType::Error, c.reason), 1u);
        }
        EXPECT_EQ(CountLogs(Engine::LogType::Warning, "[AssetBundleMap] Could not load map. Using default empty map."),
                  1u);
        // Some rows do list an "a". It must still be unknown, since one bad entry discards the
        // whole list and not just itself.
        EXPECT_EQ(AssetBundleMap::Instance().GetAdaptorType("a"), AssetBundleAdaptorType::Unknown);
    }
}

TEST_F(AssetBundleMapTest, ABundleIsCachedOnlyAtAHashTheCacheHolds) {
    WriteMap(TwoBundles);
    const Engine::Hash128 kite = *Engine::Hash128::Parse(KiteHash);
    const Engine::Hash128 older(1, 2);
    // The map knows kite's hash, but no file is there yet: being listed does not make a bundle
    // cached.
    EXPECT_FALSE(AssetBundleCache::IsAssetBundleCached("kite"));
    // Two versions are put where the cache would keep them, one at the map's hash and one at a
    // hash the map does not know. The content is no real bundle, so the answers rest on the file's
    // presence.
    for (const Engine::Hash128& hash : {kite, older}) {
        const std::string path = Engine::BundleCache::PathOf("kite", hash);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        Engine::Files::WriteReplace(path, "bytes");
    }
    EXPECT_TRUE(AssetBundleCache::IsAssetBundleCached("kite"));
    EXPECT_TRUE(AssetBundleCache::IsAssetBundleCached("kite", older));
    EXPECT_TRUE(AssetBundleCache::IsAssetBundleCached(*AssetBundleMap::Instance().GetAssetBundleMetadata("kite")));
    EXPECT_FALSE(AssetBundleCache::IsAssetBundleCached("kite", Engine::Hash128(3, 4)));
    // A zero hash does not stand for any version: the answer is no although two versions of kite
    // are there.
    EXPECT_FALSE(AssetBundleCache::IsAssetBundleCached("kite", Engine::Hash128()));
    // The map has no hash for "demo", and none at all for "sky".
    EXPECT_FALSE(AssetBundleCache::IsAssetBundleCached("demo"));
    EXPECT_FALSE(AssetBundleCache::IsAssetBundleCached("sky"));
}

// A content keeps its bundles' folders below its own folder: a folder's sidecar names the bundle its files (those
// of its subfolders too) go into, the nearest such folder wins, and a packer given no names packs every bundle.
TEST_F(AssetBundleMapTest, ThePackerGathersEachBundleFromTheFoldersThatNameIt) {
    Write("Game/Readme.txt", "in no bundle");
    // A folder's sidecar lies beside the folder, not in it: Scenes.meta speaks for Scenes.
    Write("Game/Scenes.meta", R"({"assetBundleName": "game_scenes"})");
    Write("Game/Scenes/Sky.scene", R"({"guid": "0000000000000000000000000000d002", "roots": []})");
    Write("Game/_Resources_.meta", R"({"assetBundleName": "game"})");
    Write("Game/_Resources_/Note.txt", "a note");
    Write("Game/_Resources_/Note.txt.meta", R"({"guid": "0000000000000000000000000000d003"})");
    // Deep has no sidecar, so its file goes to "game" with the folder above. Extra, named next,
    // has one of its own, and its file leaves "game".
    Write("Game/_Resources_/Deep/Far.txt", "far");
    Write("Game/_Resources_/Extra.meta", R"({"assetBundleName": "game_extra"})");
    Write("Game/_Resources_/Extra/Near.txt", "near");
    // No sidecar here: the bundle takes its name from the folder below Bundles.
    Write("Bundles/demo/Hello.txt", "hello");
    ASSERT_TRUE(Pack({}));

    std::vector<std::string> names;
    for (const auto& [name, metadata] : AssetBundleMap::Instance().AssetBundleNamesToMetadata())
        names.push_back(name);
    EXPECT_THAT(names, ElementsAre("demo", "game", "game_extra", "game_scenes"));
    // Loads a packed file, copies out its asset names and unloads it before returning. A file that
    // does not load gives "none", so it cannot be mistaken for an empty bundle.
    const auto assetsOf = [&](const std::string& name) {
        Engine::Asset<Engine::AssetBundle> bundle = Engine::AssetBundle::LoadFromFile((BundleFolder() / name).string());
        std::vector<std::string> assets = bundle ? bundle->GetAllAssetNames() : std::vector<std::string>{"none"};
        if (bundle) bundle->Unload(true);
        return assets;
    };
    EXPECT_THAT(assetsOf("game_scenes"), ElementsAre("Assets/Game/Scenes/Sky.scene"));
    // Neither the sidecar of Note.txt nor the file in Extra may appear here.
    EXPECT_THAT(assetsOf("game"),
                ElementsAre("Assets/Game/_Resources_/Deep/Far.txt", "Assets/Game/_Resources_/Note.txt"));
    EXPECT_THAT(assetsOf("game_extra"), ElementsAre("Assets/Game/_Resources_/Extra/Near.txt"));
    EXPECT_THAT(assetsOf("demo"), ElementsAre("Assets/Bundles/demo/Hello.txt"));

    // A sidecar that names no usable bundle stops the packer.
    Write("Game/Broken.meta", R"({"assetBundleName": "../up"})");
    // The sidecar gets a real folder to speak for. All other input is what the first Pack
    // accepted, so the failure comes from the name "../up".
    std::filesystem::create_directories(Root() / "Game/Broken");
    EXPECT_FALSE(Pack({}));
}

} // namespace
