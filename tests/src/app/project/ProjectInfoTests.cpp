/*
 * Checks how the project settings asset is loaded and how it answers questions about the contents
 * it lists. A test writes the content settings, then a project naming them by guid, and loads the
 * result through ProjectInfo::Instance(). A loaded asset is shared while it lives, so a test that
 * rewrites the file has to drop its pointer, unload unused assets and step before it loads again.
 */
#include "AppContentTypes.h"
#include "AssetBundleTest.h"

#include "src/app/project/ProjectInfo.h"

#include "engine/core/Format.h"
#include "engine/core/LogType.h"
#include "engine/data/Resources.h"

#include <string>
#include <vector>

namespace {

using PelkApp::Project::ProjectInfo;

class ProjectInfoTest : public Support::AssetBundleTest {
public:
    // The fields argument is raw JSON spliced into the settings. A content written here belongs to
    // the project only if WriteProject lists the same guid.
    void WriteContent(const std::string& name, const std::string& guid, const std::string& type,
                      const std::string& fields = "") {
        WriteSettings("Contents/" + name + ".settings", guid, type, fields);
    }

    // The project settings listing the contents by guid.
    void WriteProject(const std::vector<std::string>& guids, const std::string& more = "") {
        std::string list;
        // Doubled braces are literal braces to Format, so a guid becomes {"guid": "..."}. The
        // separator goes in only once the list has an entry, which keeps an empty list valid as
        // [].
        for (const std::string& guid : guids)
            list += (list.empty() ? "" : ", ") + Engine::Format(R"({{"guid": "{0}"}})", guid);
        // The extra text lands directly behind the closing bracket, so a caller has to begin it
        // with a comma.
        WriteSettings("Resources/ProjectInfo.settings", "000000000000000000000000000b0000",
                      "PelkApp.Project.ProjectInfo", "\"m_ContentInfo\": [" + list + "]" + more);
    }
};

constexpr const char* Flying = "000000000000000000000000000b0001";
constexpr const char* Variant = "000000000000000000000000000b0002";
constexpr const char* Puzzle = "000000000000000000000000000b0003";

TEST_F(ProjectInfoTest, OneContentIsStandaloneTwoAreComposite) {
    WriteContent("Flying", Flying, "AppTest.FlyingContent");
    WriteContent("Puzzle", Puzzle, "AppTest.PuzzleContent");
    struct Case {
        std::vector<std::string> contents;
        bool composite;
    };
    // No contents count as standalone. The repeated Flying makes three entries of two distinct
    // contents, which is composite by either count.
    for (const Case& c :
         {Case{{}, false}, Case{{Flying}, false}, Case{{Flying, Puzzle}, true}, Case{{Flying, Puzzle, Flying}, true}}) {
        WriteProject(c.contents);
        auto project = ProjectInfo::Instance();
        ASSERT_NE(project, nullptr);
        EXPECT_EQ(project->IsCompositeProject(), c.composite) << c.contents.size();
        EXPECT_EQ(project->IsStandaloneProject(), !c.composite) << c.contents.size();
        // Loaded assets are shared until released; the next case rewrites the file.
        project.reset();
        Engine::Resources::UnloadUnusedAssets();
        Step(2);
    }
}

TEST_F(ProjectInfoTest, ContentsAreFoundByTheirExactType) {
    WriteContent("Flying", Flying, "AppTest.FlyingContent", R"("m_ResourceAssetBundleName": "flying")");
    WriteContent("Variant", Variant, "AppTest.FlyingContentVariant");
    WriteContent("Puzzle", Puzzle, "AppTest.PuzzleContent");
    // Puzzle comes first although its file was written last, so the indexes 1 and 0 below follow
    // this list. Variant has a file but is not listed.
    WriteProject({Puzzle, Flying});
    auto project = ProjectInfo::Instance();
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(project->ContentInfo().size(), 2u);

    EXPECT_EQ(project->IndexOf(Engine::Type::Of<AppTest::FlyingContent>()), 1);
    EXPECT_EQ(project->IndexOf(Engine::Type::Of<AppTest::PuzzleContent>()), 0);
    auto flying = project->GetContentInfo<AppTest::FlyingContent>();
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->ResourceAssetBundleName(), "flying");
    // A subclass of a listed type, a base type and a type no content has.
    EXPECT_EQ(project->GetContentInfo<AppTest::FlyingContentVariant>(), nullptr);
    EXPECT_EQ(project->GetContentInfo<PelkApp::Content::ContentInfo>(), nullptr);
    EXPECT_EQ(project->IndexOf(nullptr), -1);

    // After the reset the lookup that gave 1 gives -1, and the project counts as standalone like
    // one without contents.
    project->Reset();
    EXPECT_EQ(project->IndexOf(Engine::Type::Of<AppTest::FlyingContent>()), -1);
    EXPECT_TRUE(project->IsStandaloneProject());
}

// A map entry of the bundle with the adaptor type.
std::string Bundle(const std::string& name, int adaptorType) {
    return Engine::Format(R"({{"name": "{0}", "hash": "000000000000000000000000000000a1", "crc": 0, "path": "",
                               "adaptorType": {1}}})",
                          name, adaptorType);
}

TEST_F(ProjectInfoTest, OnlyLocalResourcesUntilABundleIsFetchedOverTheNetwork) {
    WriteContent("Flying", Flying, "AppTest.FlyingContent",
                 R"("m_ResourceAssetBundleName": "flying", "m_SceneAssetBundleName": "flying-scenes")");
    WriteContent("Puzzle", Puzzle, "AppTest.PuzzleContent",
                 R"("m_ResourceAssetBundleName": "puzzle", "m_SceneAssetBundleName": "puzzle-scenes")");
    // Both resource bundles stay streamed, so a false answer comes from a scene bundle alone. The
    // remote one is in the second content for {1, 2} and in the first for {3, 1}, so looking at a
    // single content would not pass.
    struct Case {
        int flyingScenes;
        int puzzleScenes;
        bool local;
    };
    // Streamed 1, on demand 2, hosted 3, asset delivery 4 (neither local nor remote).
    for (const Case c : {Case{1, 1, true}, Case{1, 2, false}, Case{3, 1, false}, Case{4, 1, true}}) {
        WriteMap(R"({"assetBundles": [)" + Bundle("flying", 1) + ", " + Bundle("flying-scenes", c.flyingScenes) + ", " +
                 Bundle("puzzle", 1) + ", " + Bundle("puzzle-scenes", c.puzzleScenes) + "]}");
        WriteProject({Flying, Puzzle});
        auto project = ProjectInfo::Instance();
        ASSERT_NE(project, nullptr);
        EXPECT_EQ(project->IsOnlyUsingLocalResources(), c.local) << c.flyingScenes << "," << c.puzzleScenes;
        // The cache stores 1 for true and 0 for false; -1 means the question has not been asked
        // yet.
        EXPECT_EQ(project->IsOnlyUsingLocalResourcesCache(), c.local ? 1 : 0);
        // Cached: a new map does not change the answer of the same asset.
        WriteMap(R"({"assetBundles": [)" + Bundle("flying", c.local ? 3 : 1) + "]}");
        EXPECT_EQ(project->IsOnlyUsingLocalResources(), c.local);
        // Without the unload the next case would get this same asset back, together with its
        // cached answer.
        project.reset();
        Engine::Resources::UnloadUnusedAssets();
        Step(2);
    }
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);

    WriteProject({});
    EXPECT_TRUE(ProjectInfo::Instance()->IsOnlyUsingLocalResources()) << "no contents";
}

TEST_F(ProjectInfoTest, TheFieldsReadAsAuthored) {
    WriteProject({}, R"(, "m_MainScene": {"Guid": "title"}, "m_NavigateToErrorScene": {"Guid": "error"},
                      "m_ProjectAssetBundleNames": ["flying", "flying-scenes"])");
    auto project = ProjectInfo::Instance();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->MainScene().Guid(), "title");
    EXPECT_EQ(project->NavigateToErrorScene().Guid(), "error");
    // Fields absent from the file read as an empty guid or a null transition, without an error in
    // the log.
    EXPECT_EQ(project->NavigateToContentScene().Guid(), "");
    EXPECT_EQ(project->NavigateToContentTransition(), nullptr);
    EXPECT_EQ(project->AllProjectAssetBundleNames(), (std::vector<std::string>{"flying", "flying-scenes"}));
    EXPECT_EQ(project->IsOnlyUsingLocalResourcesCache(), -1);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(ProjectInfoTest, AMissingOrMistypedResourceIsNone) {
    EXPECT_EQ(ProjectInfo::Instance(), nullptr);
    WriteContent("Flying", Flying, "AppTest.FlyingContent");
    // The file is at the path the project is loaded from but holds another type, so the load has
    // to yield null and not a wrongly typed object.
    WriteSettings("Resources/ProjectInfo.settings", "000000000000000000000000000b0000", "AppTest.FlyingContent", "");
    EXPECT_EQ(ProjectInfo::Instance(), nullptr);
}

} // namespace
