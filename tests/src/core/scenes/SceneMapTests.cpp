/*
 * Tests the map that links a scene's GUID with its asset path, bundle and scene path. The fixture
 * writes a settings file with two scenes, and the tests read it through static lookups, the loaded
 * instance and scene references, which hold a GUID and ask the map for the rest. Unknown keys give
 * empty answers, a missing map throws, and a duplicate key leaves a loaded map that finds nothing.
 * The conversion from asset path to scene path works on the string alone and is tested without a
 * map.
 */
#include "MapTest.h"

#include "src/core/scenes/SceneMap.h"
#include "src/core/scenes/SceneMapEditorAdaptor.h"

#include "engine/core/Exceptions.h"

#include <functional>
#include <unordered_set>

using PelkCore::Scenes::SceneMap;
using PelkCore::Scenes::SceneMapEditorAdaptor;
using PelkCore::Scenes::SceneMapMode;
using PelkCore::Scenes::SceneReference;

namespace {

// The same constants go into the written map and into the expectations, so the two cannot drift
// apart.
constexpr const char* IntroGuid = "0000000000000000000000000000a001";
constexpr const char* FlightGuid = "0000000000000000000000000000a002";

class SceneMapTest : public Support::MapTest {
public:
    void WriteMap() {
        // The raw string is cut open around each GUID. The first GUID is wrapped in std::string
        // because two character pointers cannot be added; from there on the sum is a std::string
        // and FlightGuid can be appended directly.
        WriteSettings("Resources/SceneMap.settings", "0000000000000000000000000000f001", "PelkCore.Scenes.SceneMap",
                      R"("Values": [
                          {"AssetPath": "Assets/Project/Scenes/Intro.scene", "Guid": ")" +
                          std::string(IntroGuid) + R"(", "AssetBundleName": ""},
                          {"AssetPath": "Assets/Bundles/flying/Flight.scene", "Guid": ")" +
                          FlightGuid + R"(", "AssetBundleName": "flying"}])");
    }
};

TEST(SceneMapPathTest, AssetPathToScenePathDropsTheExtensionAndTheFirstFolder) {
    struct Case {
        const char* assetPath;
        const char* scenePath;
    };
    // Only the last extension goes, so "Intro.final.scene" keeps ".final", and the dot in
    // "Scenes.v2" belongs to a folder and stays. A path without a folder has nothing left after
    // the first one is dropped and gives an empty string.
    const Case cases[] = {
        {"Assets/Project/Scenes/Intro.scene", "Project/Scenes/Intro"},
        {"Assets/Scenes/Intro", "Scenes/Intro"},
        {"Assets/Scenes.v2/Intro", "Scenes.v2/Intro"},
        {"Assets/Scenes/Intro.final.scene", "Scenes/Intro.final"},
        {"Intro.scene", ""},
        {"Intro", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SceneMap::AssetPathToScenePath(c.assetPath), c.scenePath) << c.assetPath;
}

TEST_F(SceneMapTest, LooksEntriesUpByGuidAndByAssetPathThroughOneIndex) {
    WriteMap();
    EXPECT_TRUE(SceneMap::Contains(IntroGuid));
    EXPECT_EQ(SceneMap::GetAssetPath(FlightGuid), "Assets/Bundles/flying/Flight.scene");
    EXPECT_EQ(SceneMap::GetAssetBundleName(FlightGuid), "flying");
    // The entry stores no scene path; it follows from the asset path by the conversion tested
    // above.
    EXPECT_EQ(SceneMap::GetScenePath(IntroGuid), "Project/Scenes/Intro");
    EXPECT_EQ(SceneMap::GetSceneReference("Assets/Project/Scenes/Intro.scene").Guid(), IntroGuid);

    // One index for both keys: each lookup also finds an entry by the other key.
    auto map = SceneMap::Instance();
    EXPECT_EQ(map->ValueForGuid("Assets/Project/Scenes/Intro.scene").m_Guid, IntroGuid);
    EXPECT_EQ(map->ValueForAssetPath(FlightGuid).m_AssetPath, "Assets/Bundles/flying/Flight.scene");
    EXPECT_TRUE(map->HasValueForAssetPath("Assets/Bundles/flying/Flight.scene"));
    // While a caller holds the map, asking again gives the same object and not a freshly loaded
    // one.
    EXPECT_EQ(SceneMap::Instance(), map);

    // What the map lacks gives empty answers, no error.
    const SceneReference missing = SceneMap::GetSceneReference("Assets/Nowhere.scene");
    EXPECT_TRUE(missing.Guid().empty());
    // The empty GUID of a failed lookup can be passed back in and is simply not found.
    EXPECT_FALSE(SceneMap::Contains(missing.Guid()));
    EXPECT_EQ(SceneMap::GetAssetPath("ffffffffffffffffffffffffffffffff"), "");
    EXPECT_EQ(SceneMap::GetScenePath("ffffffffffffffffffffffffffffffff"), "");
    EXPECT_EQ(map->ValueForGuid("nope"), PelkCore::Scenes::SceneMapValue());
    // Misses are ordinary answers and must leave no error in the log, unlike a missing or broken
    // map.
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(SceneMapTest, SceneReferencesReadTheMapAndActAsKeysByGuid) {
    WriteMap();
    const SceneReference flight(FlightGuid);
    EXPECT_EQ(flight.AssetPath(), "Assets/Bundles/flying/Flight.scene");
    // Only "Assets" and the extension are dropped; the bundle's folders remain part of the scene
    // path.
    EXPECT_EQ(flight.ScenePath(), "Bundles/flying/Flight");
    EXPECT_EQ(flight.AssetBundleName(), "flying");

    // The set needs hashing and equality to agree on the GUID: a reference obtained from the map
    // finds the one built from the constant.
    std::unordered_set<SceneReference> seen{SceneReference(IntroGuid), SceneReference(FlightGuid)};
    EXPECT_EQ(seen.count(SceneMap::GetSceneReference("Assets/Bundles/flying/Flight.scene")), 1u);
    EXPECT_EQ(seen.count(SceneReference("other")), 0u);
    SceneReference copy = flight;
    // Changing the copy must not reach the original, or the two would still compare equal.
    copy.SetGuid(IntroGuid);
    EXPECT_NE(copy, flight);
}

TEST_F(SceneMapTest, EveryLookupWithoutTheMapFailsWithTheSameText) {
    // No map is written, so each call has to fail with the same message, whether it starts from
    // the map or from a reference.
    const std::function<void()> calls[] = {
        [] { SceneMap::Instance(); },
        [] { SceneMap::Contains(IntroGuid); },
        [] { SceneMap::GetAssetPath(IntroGuid); },
        [] { SceneMap::GetAssetBundleName(IntroGuid); },
        [] { SceneMap::GetScenePath(IntroGuid); },
        [] { SceneMap::GetSceneReference("Assets/Project/Scenes/Intro.scene"); },
        [] { SceneReference(IntroGuid).ScenePath(); },
    };
    for (size_t i = 0; i < std::size(calls); ++i) {
        SCOPED_TRACE(i);
        try {
            calls[i]();
            // Reached when a call returns without throwing, which the catch below would not
            // notice.
            ADD_FAILURE() << "no exception";
        } catch (const Engine::InvalidOperationException& exception) {
            EXPECT_STREQ(exception.what(), "Could not load scene map.");
        }
    }
}

TEST_F(SceneMapTest, ADuplicateKeyLeavesTheMapWithoutAnIndexAndIsLogged) {
    WriteSettings(
        "Resources/SceneMap.settings", "0000000000000000000000000000f001", "PelkCore.Scenes.SceneMap",
        R"("Values": [{"AssetPath": "Assets/A.scene", "Guid": "g1"}, {"AssetPath": "Assets/B.scene", "Guid": "g1"}])");
    // The map loads but has no index, so even the first entry with this GUID is not found, and the
    // call answers false instead of throwing.
    EXPECT_FALSE(SceneMap::Contains("g1"));
    EXPECT_EQ(SceneMap::GetAssetPath("g1"), "");
    // Two lookups ran, yet there is one line: the failed index is reported once and not again on
    // each call.
    EXPECT_EQ(CountLogs(Engine::LogType::Exception, "\"g1\" is used twice"), 1u);
}

TEST_F(SceneMapTest, TheAppAnswersOnlyThroughThePlayerForm) {
    // A missing map throws the same exception type, so the map is written first to rule that out
    // as the cause below.
    WriteMap();
    EXPECT_EQ(SceneMap::Mode(), SceneMapMode::Player);
    EXPECT_THROW(SceneMap::SetMode(SceneMapMode::Editor), Engine::InvalidOperationException);
    EXPECT_THROW(SceneMapEditorAdaptor::Contains(IntroGuid), Engine::InvalidOperationException);
    EXPECT_THROW(SceneMapEditorAdaptor::GetSceneReference("Assets/A.scene"), Engine::InvalidOperationException);
}

} // namespace
