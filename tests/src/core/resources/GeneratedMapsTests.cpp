/*
 * Checks the scene, resource and submodule maps that the build's map tool generates. One test
 * walks the maps in the repository and compares each scene and resource entry with the GUID the
 * asset database gives for the same path. The other writes a small asset tree under the fixture's
 * root, runs the tool on it as a separate process and then queries the maps. The map lookups take
 * no root argument, so each test first points the asset database at the tree it means to ask
 * about.
 */
#include "MapTest.h"

#include "src/audio/SubmoduleInfo.h"
#include "src/core/resources/ResourceMap.h"
#include "src/core/scenes/SceneMap.h"
#include "src/core/submodules/SubmoduleMap.h"

#include "engine/data/AssetStore.h"
#include "engine/data/Files.h"
#include "engine/data/Resources.h"

#include <cstdlib>
#include <filesystem>

using PelkCore::Resources::ResourceMap;
using PelkCore::Scenes::SceneMap;
using PelkCore::Submodules::SubmoduleMap;

namespace {

// The build's map tool: <build>/tools/asset_maps; test executables live in <build>/tests.
std::filesystem::path MapTool() {
    // The link /proc/self/exe exists on Linux and names the running executable, so the result does
    // not depend on the working directory. The first parent_path drops the file name and the
    // second drops the tests folder: <build>/tests/x becomes <build>. canonical throws if the link
    // cannot be resolved.
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "tools" / "asset_maps";
}

class GeneratedMapsTest : public Support::MapTest {};

// The maps the build wrote into the repository's assets/ agree with the content as the engine reads it.
TEST_F(GeneratedMapsTest, TheRepositoryMapsMatchItsContent) {
    // Both sides of the comparisons below, the map entries and the GUIDs read by path, have to
    // come from the same tree.
    Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
    for (const auto& value : SceneMap::Instance()->Values()) {
        SCOPED_TRACE(value.m_AssetPath);
        EXPECT_EQ(Engine::AssetDatabase::AssetPathToGuid(value.m_AssetPath), value.m_Guid);
    }
    auto resources = ResourceMap::Instance();
    // An empty map would let the loop below pass without comparing anything. The scene loop has no
    // such check, so a repository without listed scenes is accepted.
    EXPECT_FALSE(resources->Values().empty());
    for (const auto& value : resources->Values()) {
        SCOPED_TRACE(value.m_AssetPath);
        EXPECT_EQ(Engine::AssetDatabase::AssetPathToGuid(value.m_AssetPath), value.m_Guid);
        // Built-in resources load by their path; a content's resources load from its bundle.
        if (!value.m_ResourcePath.empty() && value.m_AssetBundleName.empty()) {
            EXPECT_TRUE(Engine::Resources::Load(value.m_ResourcePath));
        }
    }
    // Each name is completed to a registered type name, for instance "PelkCore.SubmoduleInfo". A
    // submodule that is not in this list is not checked here.
    const char* markers[] = {"PelkCore",     "PelkApp",   "PelkAudio", "PelkLayout", "PelkUtils",
                             "PelkPlatform", "PelkPhoto", "PelkBiz",   "PelkBuild"};
    for (const char* name : markers) {
        SCOPED_TRACE(name);
        const Engine::Type* type = Engine::Type::Find(std::string(name) + ".SubmoduleInfo");
        // The type is used as a key in the next two lines, so a name that is not registered ends
        // the test instead of passing null on.
        ASSERT_TRUE(type);
        EXPECT_TRUE(SubmoduleMap::Contains(type));
        EXPECT_TRUE(std::filesystem::is_directory(SubmoduleMap::GetAbsoluteSubmodulePath(type)));
    }
    // A map can report trouble in the log while its lookups still return, as with a duplicate key,
    // so the log has to be empty as well.
    EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Exception), 0u);
}

TEST_F(GeneratedMapsTest, TheToolListsScenesBundlesResourcePathsAndMarkersFromTheTree) {
    // The GUIDs end in c001 to c007, one for each asset, so an answer below can be traced to the
    // one file that carries it.
    Write("Scenes/Intro.scene", R"({"guid": "0000000000000000000000000000c001", "roots": []})");
    Write("Bundles/flying/Scenes/Flight.scene", R"({"guid": "0000000000000000000000000000c002", "roots": []})");
    Write("Bundles/flying/Notes.txt", "bundled");
    Write("Bundles/flying/Notes.txt.meta", R"({"guid": "0000000000000000000000000000c003"})");
    // A content's own folders name their bundles in their sidecars.
    Write("Game/Scenes.meta", R"({"assetBundleName": "game_scenes"})");
    Write("Game/Scenes/Level.scene", R"({"guid": "0000000000000000000000000000c006", "roots": []})");
    Write("Game/_Resources_.meta", R"({"assetBundleName": "game"})");
    Write("Game/_Resources_/Tiles/Tile.txt", "a tile");
    Write("Game/_Resources_/Tiles/Tile.txt.meta", R"({"guid": "0000000000000000000000000000c007"})");
    Write("Resources/Texts/Hello.txt", "hello");
    Write("Resources/Texts/Hello.txt.meta", R"({"guid": "0000000000000000000000000000c004"})");
    // It gets no sidecar and so has no GUID, which has to keep it out of the map even though it
    // lies in a Resources folder.
    Write("Resources/NoGuid.txt", "not listed");
    // The type named in this settings file makes it a marker: its folder, Game/Audio, becomes the
    // submodule's path.
    Write("Game/Audio/Game.settings",
          R"({"guid": "0000000000000000000000000000c005", "type": "PelkAudio.SubmoduleInfo"})");
    // The same command serves three runs: one that writes the maps, one that must change nothing
    // and one that must fail.
    const std::string command = MapTool().string() + " " + Root().string();
    // Everything below reads what the tool wrote, so a failed run ends the test here.
    ASSERT_EQ(std::system(command.c_str()), 0) << "build the asset_maps target first";
    Engine::AssetDatabase::SetRoot(Root().string());

    EXPECT_EQ(SceneMap::GetScenePath("0000000000000000000000000000c001"), "Scenes/Intro");
    EXPECT_EQ(SceneMap::GetAssetBundleName("0000000000000000000000000000c002"), "flying");
    EXPECT_EQ(SceneMap::GetSceneReference("Assets/Bundles/flying/Scenes/Flight.scene").Guid(),
              "0000000000000000000000000000c002");
    EXPECT_EQ(SceneMap::GetAssetBundleName("0000000000000000000000000000c006"), "game_scenes");
    EXPECT_EQ(SceneMap::GetScenePath("0000000000000000000000000000c006"), "Game/Scenes/Level");
    // Three .scene files were written: c001, c002 and c006. The settings and text files must not
    // be counted.
    EXPECT_EQ(SceneMap::Instance()->Values().size(), 3u);

    // The part up to and including the Resources folder is dropped, and so is the extension:
    // Assets/Resources/Texts/Hello.txt becomes Texts/Hello.
    EXPECT_EQ(ResourceMap::GetResourcePath("0000000000000000000000000000c004"), "Texts/Hello");
    EXPECT_EQ(ResourceMap::GetAssetBundleName("0000000000000000000000000000c003"), "flying");
    // A bundled file outside a resource folder has a bundle name but no resource path.
    EXPECT_EQ(ResourceMap::GetResourcePath("0000000000000000000000000000c003"), "");
    // The bundle name stands in the sidecar of _Resources_, above the Tiles folder, so it reaches
    // files in nested folders too.
    EXPECT_EQ(ResourceMap::GetAssetBundleName("0000000000000000000000000000c007"), "game");
    EXPECT_EQ(ResourceMap::GetAssetPath("0000000000000000000000000000c007"), "Assets/Game/_Resources_/Tiles/Tile.txt");
    // Named below the content's resource folder, as the content's own resources are looked up.
    EXPECT_EQ(ResourceMap::GetResourcePath("0000000000000000000000000000c007"), "Tiles/Tile");
    EXPECT_FALSE(ResourceMap::Instance()->HasValueForAssetPath("Assets/Resources/NoGuid.txt"));
    // The tool writes its map into a Resources folder, and the map must not list itself.
    EXPECT_FALSE(ResourceMap::Instance()->HasValueForAssetPath("Assets/Resources/ResourceMap.settings"));

    EXPECT_EQ(SubmoduleMap::GetSubmodulePath<PelkAudio::SubmoduleInfo>(), "Assets/Game/Audio");
    EXPECT_EQ(SubmoduleMap::GetSubmoduleName<PelkAudio::SubmoduleInfo>(), "Game");
    // No click.wav was written: the type is found from the folder in the path, not from the file.
    EXPECT_EQ(SubmoduleMap::GetSubmoduleType("Assets/Game/Audio/click.wav"),
              Engine::Type::Of<PelkAudio::SubmoduleInfo>());

    // A second run over the same tree writes nothing.
    const auto written = std::filesystem::last_write_time(Root() / "Resources/ResourceMap.settings");
    const std::string before = Engine::Files::Read((Root() / "Resources/ResourceMap.settings").string()).value_or("");
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The time shows a rewrite with equal bytes, and the contents show a change that falls within
    // one tick of the file clock.
    EXPECT_EQ(std::filesystem::last_write_time(Root() / "Resources/ResourceMap.settings"), written);
    EXPECT_EQ(Engine::Files::Read((Root() / "Resources/ResourceMap.settings").string()).value_or(""), before);

    // A folder sidecar without a usable bundle name fails the run.
    Write("Game/Scenes.meta", R"({"assetBundleName": 7})");
    // The expected error message is kept out of the test output; the redirection leaves the exit
    // status as it is.
    EXPECT_NE(std::system((command + " 2>/dev/null").c_str()), 0);
}

} // namespace
