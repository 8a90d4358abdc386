/*
 * Writes a small app to disk and runs the project navigator through it. SetUp writes the maps and
 * scenes, packs the two contents into bundles, deletes their loose files and then writes the error
 * scene, spinners and settings; the packing has to come before the deleting. StartApp loads the
 * title and sets up the navigator, after which a test steps frames with StepUntil or
 * WaitUntilState and reads the navigator or the events that TraceEvents put in the call trace. The
 * guid constants tie the files together, and WriteContents and WriteProject can be called again to
 * replace their settings with other names.
 */
#pragma once

#include "AppLogContextWatch.h"
#include "AssetBundleTest.h"

#include "AppContentTypes.h"

#include "src/app/project/ProjectNavigator.h"
#include "src/navigation/SceneController.h"
#include "src/navigation/SceneNavigator.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/Format.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetDatabase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace AppTest {

using PelkApp::Project::ProjectNavigator;
using PelkApp::Project::ProjectNavigatorError;
using PelkApp::Project::ProjectNavigatorState;
using PelkCore::Scenes::SceneReference;
using PelkNavigation::SceneNavigator;

// The scene guids are those of the scene map's entries, by which the settings refer to scenes. The
// .scene files carry different guids of their own, beginning with c0.
constexpr const char* TitleGuid = "0000000000000000000000000000e001";
constexpr const char* ToContentGuid = "0000000000000000000000000000e002";
constexpr const char* ToProjectGuid = "0000000000000000000000000000e003";
constexpr const char* ErrorGuid = "0000000000000000000000000000e004";
constexpr const char* FlyingGuid = "0000000000000000000000000000e005";
constexpr const char* CloudsGuid = "0000000000000000000000000000e006";
// In a folder whose name begins like the content's: not one of its scenes.
constexpr const char* LookalikeGuid = "0000000000000000000000000000e007";
constexpr const char* PuzzleGuid = "0000000000000000000000000000e008";
// Unlike the scene guids, these and SpinnerGuid are written into the files themselves, and
// ProjectInfo refers to those files by them.
constexpr const char* FlyingContentGuid = "0000000000000000000000000000e101";
constexpr const char* PuzzleContentGuid = "0000000000000000000000000000e102";
constexpr const char* SpinnerGuid = "0000000000000000000000000000e201";

// A small app: a title scene, the two intermediate scenes, an error scene, two contents in streamed bundles laid out
// as the game's is ("Flying" in the folder Game: its two scenes in Game/Scenes, bundle "flying-scenes", its
// resources in Game/_Resources_, bundle "flying"; "Puzzle" likewise) and the project settings tying them together.
// The bundles' files are only reachable through the bundles.
class ProjectNavigatorTest : public Support::AssetBundleTest {
public:
    void SetUp() override {
        AssetBundleTest::SetUp();
        // Made before anything else is written or started, because TearDown asks it about the
        // whole test.
        m_ContextWatch = std::make_unique<Support::AppLogContextWatch>();
        // Engine::Format fills {0} to {7}, so literal braces are doubled here; the submodule map
        // below is passed unformatted and keeps single ones. Only the Flying, Clouds and Puzzle
        // entries name a bundle. Paths in the map begin with Assets/, while those given to Write
        // are relative to the root: Assets/Game/Scenes/Flying.scene is written as
        // Game/Scenes/Flying.
        WriteSettings("Resources/SceneMap.settings", "0000000000000000000000000000e0f0", "PelkCore.Scenes.SceneMap",
                      Engine::Format(R"("Values": [
            {{"AssetPath": "Assets/Project/Scenes/Title.scene", "Guid": "{0}"}},
            {{"AssetPath": "Assets/Project/Scenes/ToContent.scene", "Guid": "{1}"}},
            {{"AssetPath": "Assets/Project/Scenes/ToProject.scene", "Guid": "{2}"}},
            {{"AssetPath": "Assets/Project/Scenes/Error.scene", "Guid": "{3}"}},
            {{"AssetPath": "Assets/Game/Scenes/Flying.scene", "Guid": "{4}",
              "AssetBundleName": "flying-scenes"}},
            {{"AssetPath": "Assets/Game/Scenes/Clouds.scene", "Guid": "{5}",
              "AssetBundleName": "flying-scenes"}},
            {{"AssetPath": "Assets/GameExtra/Scenes/Sky.scene", "Guid": "{6}"}},
            {{"AssetPath": "Assets/Puzzle/Scenes/Puzzle.scene", "Guid": "{7}",
              "AssetBundleName": "puzzle-scenes"}}])",
                                     TitleGuid, ToContentGuid, ToProjectGuid, ErrorGuid, FlyingGuid, CloudsGuid,
                                     LookalikeGuid, PuzzleGuid));
        // Each SubmoduleType must equal the type in that content's settings file. The Flying
        // content sits in the folder Game, so its folder and its name differ. "Assets/Game" is
        // also the beginning of "Assets/GameExtra/Scenes/Sky.scene", so comparing bare prefixes
        // would count Sky among its scenes.
        WriteSettings("Resources/SubmoduleMap.settings", "0000000000000000000000000000e0f1",
                      "PelkCore.Submodules.SubmoduleMap", R"("Elements": [
            {"SubmoduleName": "Game", "SubmodulePath": "Assets/Game",
             "SubmoduleType": "AppTest.FlyingContent"},
            {"SubmoduleName": "Puzzle", "SubmodulePath": "Assets/Puzzle",
             "SubmoduleType": "AppTest.PuzzleContent"}])");
        WriteRoot("Project/Scenes/Title", "c0000000000000000000000000000001", "Title",
                  "PelkNavigation.SceneController");
        WriteRoot("Project/Scenes/ToContent", "c0000000000000000000000000000002", "ToContent",
                  "PelkApp.Project.NavigateToContentSceneController");
        WriteRoot("Project/Scenes/ToProject", "c0000000000000000000000000000003", "ToProject",
                  "PelkApp.Project.NavigateToProjectSceneController");
        WriteRoot("Game/Scenes/Flying", "c0000000000000000000000000000005", "Flying", "PelkNavigation.SceneController");
        WriteRoot("Game/Scenes/Clouds", "c0000000000000000000000000000006", "Clouds", "PelkNavigation.SceneController");
        WriteRoot("GameExtra/Scenes/Sky", "c0000000000000000000000000000007", "Sky", "PelkNavigation.SceneController");
        WriteRoot("Puzzle/Scenes/Puzzle", "c0000000000000000000000000000008", "Puzzle",
                  "PelkNavigation.SceneController");
        Write("Game/_Resources_/Weather.txt", "clear skies");
        Write("Puzzle/_Resources_/Pieces.txt", "twelve pieces");
        // The .meta file beside a folder names the bundle for that folder. The four names must
        // agree with the Pack call, the scene map and the content settings.
        Write("Game/Scenes.meta", R"({"assetBundleName": "flying-scenes"})");
        Write("Game/_Resources_.meta", R"({"assetBundleName": "flying"})");
        Write("Puzzle/Scenes.meta", R"({"assetBundleName": "puzzle-scenes"})");
        Write("Puzzle/_Resources_.meta", R"({"assetBundleName": "puzzle"})");
        // A failed pack leaves SetUp at this line. Googletest then skips the test body but still
        // runs TearDown, which uses m_ContextWatch, and that is already made by now.
        ASSERT_TRUE(Pack({"flying", "flying-scenes", "puzzle", "puzzle-scenes"}));
        // Only the folders go: their .meta files lie beside them and stay, and so does GameExtra,
        // whose Sky scene is in no bundle.
        for (const char* folder : {"Game/Scenes", "Game/_Resources_", "Puzzle/Scenes", "Puzzle/_Resources_"})
            std::filesystem::remove_all(Root() / folder);
        // Write re-reads the guid index by itself but a plain delete does not, so the root is set
        // again to drop the removed files.
        Engine::AssetDatabase::SetRoot(Root().string());
        // The refs 20, 30 and 40 point to the components with those ids among the children, so a
        // changed id has to be changed in both places.
        Write("Project/Scenes/Error.scene", R"({"guid": "c0000000000000000000000000000004", "roots": [{
            "name": "ErrorRoot", "components": [{"type": "PelkApp.Project.NavigateToErrorSceneController", "fields": {
                "m_TextHighlightColor": [1, 0, 0, 1], "m_CloseButton": {"ref": 20}, "m_RetryButton": {"ref": 30},
                "m_ErrorText": {"ref": 40}}}],
            "children": [
                {"name": "Close", "components": [{"type": "Engine.UI.Button", "id": 20}]},
                {"name": "Retry", "components": [{"type": "Engine.UI.Button", "id": 30}]},
                {"name": "Message", "components": [{"type": "Engine.UI.Text", "id": 40}]}]}]})");
        // The root name ContentSpinner, against DefaultSpinner in the app's own template, lets a
        // test tell which of the two is shown. Only this one has a Percent text.
        Write("Templates/Spinner.template", Engine::Format(R"({{"guid": "{0}", "root": {{"name": "ContentSpinner",
            "components": [{{"type": "PelkApp.LoadingSpinner"}}],
            "children": [{{"name": "Percent", "components": [{{"type": "Engine.UI.Text"}}]}}]}}}})",
                                                           SpinnerGuid));
        // The app's default spinner, used on the way back (the project names no template for it), and a skin for the
        // developer menu that the navigator's log messages bring up (their console group lives there).
        WriteSettings("Resources/ResourceMap.settings", "0000000000000000000000000000e0f2",
                      "PelkCore.Resources.ResourceMap", R"("m_Values": [{"AssetPath":
            "Assets/Resources/PelkApp/LoadingSpinner.template", "Guid": "b83dfc0a5ad994b9d9f343a791779993",
            "ResourcePath": "PelkApp/LoadingSpinner"}, {"AssetPath": "Assets/Resources/DevUISkin.settings",
            "Guid": "0000000000000000000000000000e0f4", "ResourcePath": "DevUISkin"}])");
        WriteSettings("Resources/DevUISkin.settings", "0000000000000000000000000000e0f4", "Engine.GUISkin", "");
        // The guid has to match the LoadingSpinner entry in the resource map above.
        Write("Resources/PelkApp/LoadingSpinner.template",
              R"({"guid": "b83dfc0a5ad994b9d9f343a791779993", "root": {"name": "DefaultSpinner",
                  "components": [{"type": "PelkApp.LoadingSpinner"}]}})");
        WriteContents("flying", "flying-scenes");
        WriteProject();
    }

    // Writes a scene with a single root that carries only the controller: the name "Flying" gives
    // the root "FlyingRoot". `scene` is a path under the root without its extension, and
    // `controller` is a full type name.
    void WriteRoot(const std::string& scene, const std::string& guid, const std::string& name,
                   const std::string& controller) {
        Write(scene + ".scene", Engine::Format(R"({{"guid": "{0}", "roots": [{{"name": "{1}Root",
            "components": [{{"type": "{2}"}}]}}]}})",
                                               guid, name, controller));
    }

    // The two contents with their settings records; the flying content's bundles are named as given.
    void WriteContents(const std::string& resourceBundle, const std::string& sceneBundle) {
        // Both contents refer to these three records by guid, so a value changed here changes for
        // Flying and Puzzle alike.
        WriteSettings("Contents/Dynamics.settings", "0000000000000000000000000000e301",
                      "PelkApp.Content.DynamicsManager",
                      R"("m_Gravity": [0, -20, 0], "m_SolverIterationCount": 12, "m_LayerCollisionMatrix":
                         [-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                          -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1])");
        WriteSettings("Contents/Physics2D.settings", "0000000000000000000000000000e302",
                      "PelkApp.Content.Physics2DSettings",
                      R"("m_Gravity": [0, -4], "m_VelocityIterations": 6, "m_LayerCollisionMatrix":
                         [-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                          -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1])");
        WriteSettings("Contents/Time.settings", "0000000000000000000000000000e303", "PelkApp.Content.TimeManager",
                      R"("m_TimeScale": 1.5, "m_FixedTimestep": 0.01)");
        // The arguments change only the names in the settings, not the packed bundles. Any name
        // other than "flying" or "flying-scenes" therefore makes the content ask for something
        // that SetUp did not pack for it.
        WriteSettings("Contents/Flying.settings", FlyingContentGuid, "AppTest.FlyingContent",
                      Engine::Format(R"("m_ResourceAssetBundleName": "{0}", "m_SceneAssetBundleName": "{1}",
                          "m_MainScene": {{"Guid": "{2}"}},
                          "m_DynamicsManager": {{"guid": "0000000000000000000000000000e301"}},
                          "m_Physics2DSettings": {{"guid": "0000000000000000000000000000e302"}},
                          "m_TimeManager": {{"guid": "0000000000000000000000000000e303"}})",
                                     resourceBundle, sceneBundle, FlyingGuid));
        // Puzzle keeps its packed bundle names whatever the arguments are, so a test that misnames
        // Flying's bundles still has one content with matching names.
        WriteSettings("Contents/Puzzle.settings", PuzzleContentGuid, "AppTest.PuzzleContent",
                      Engine::Format(R"("m_MainScene": {{"Guid": "{0}"}},
                          "m_DynamicsManager": {{"guid": "0000000000000000000000000000e301"}},
                          "m_Physics2DSettings": {{"guid": "0000000000000000000000000000e302"}},
                          "m_TimeManager": {{"guid": "0000000000000000000000000000e303"}},
                          "m_ResourceAssetBundleName": "puzzle", "m_SceneAssetBundleName": "puzzle-scenes")",
                                     PuzzleGuid));
    }

    void TearDown() override {
        // The base fixture is torn down while the watch still exists, so messages logged during
        // that shutdown are checked too. EXPECT_EQ does not return on failure, so the watch is
        // released either way.
        AssetBundleTest::TearDown();
        EXPECT_EQ(m_ContextWatch->Missing(), std::vector<std::string>{}) << "logged without the app's console group";
        m_ContextWatch.reset();
    }

    // The intermediate scenes may be named otherwise (one the scene map lacks is refused by the scene navigator).
    void WriteProject(const std::string& toContent = ToContentGuid, const std::string& toProject = ToProjectGuid) {
        // Replaces the whole file, so a scene that is not passed goes back to its default:
        // WriteProject(LookalikeGuid) changes the scene on the way to a content and leaves
        // ToProjectGuid for the way back. The title, the error scene and the order of the
        // contents, Flying before Puzzle, are fixed.
        WriteSettings("Resources/ProjectInfo.settings", "0000000000000000000000000000e0f3",
                      "PelkApp.Project.ProjectInfo",
                      Engine::Format(R"("m_ContentInfo": [{{"guid": "{0}"}}, {{"guid": "{1}"}}],
                          "m_MainScene": {{"Guid": "{2}"}}, "m_NavigateToContentScene": {{"Guid": "{3}"}},
                          "m_NavigateToContentLoadingSpinner": {{"guid": "{4}"}},
                          "m_NavigateToProjectScene": {{"Guid": "{5}"}}, "m_NavigateToErrorScene": {{"Guid": "{6}"}})",
                                     FlyingContentGuid, PuzzleContentGuid, TitleGuid, toContent, SpinnerGuid, toProject,
                                     ErrorGuid));
    }

    // The title as the app's first scene, touch dispatch, and the load-time set-up.
    void StartApp() {
        // Loaded before Init, so that the navigator is set up with a scene already requested. The
        // dispatcher's Instance() is called for its effect alone, and the Step at the end gives
        // the test one finished frame to start from.
        Engine::SceneManager::LoadScene("Project/Scenes/Title", Engine::LoadSceneMode::Single);
        PelkTouch::TouchDispatcher::Instance();
        ProjectNavigator::Init();
        Step();
    }

    // These ask for the instance on every call and keep no pointer. Being static, they can also be
    // used in lambdas that do not capture the fixture.
    static ProjectNavigator* Navigator() { return ProjectNavigator::Instance(); }
    static SceneNavigator* Scenes() { return SceneNavigator::Instance(); }
    static SceneReference Current() { return Scenes()->CurrentScene(); }

    static Engine::Asset<FlyingContent> Flying() {
        return Engine::AssetDatabase::LoadAssetAtPath<FlyingContent>("Assets/Contents/Flying.settings");
    }
    static Engine::Asset<PuzzleContent> Puzzle() {
        return Engine::AssetDatabase::LoadAssetAtPath<PuzzleContent>("Assets/Contents/Puzzle.settings");
    }

    // Steps until the predicate holds, calling `each` before every frame; false after `limit` frames.
    bool StepUntil(const std::function<bool()>& predicate, const std::function<void()>& each = {}, int limit = 240) {
        for (int frame = 0; frame < limit; ++frame) {
            // Tested before the frame, so a predicate that already holds returns true without a
            // step and without calling `each`.
            if (predicate()) return true;
            // The default `each` is an empty std::function, and calling that would throw.
            if (each) each();
            Step();
        }
        // The last step may have fulfilled the predicate, so it is tested once more: a limit of
        // 240 means up to 240 steps and 241 tests.
        return predicate();
    }

    bool WaitUntilState(ProjectNavigatorState state, const std::function<void()>& each = {}) {
        // The state and IsReady() must both hold in the same test, so reaching the state while not
        // yet ready keeps it stepping. It gives up after StepUntil's 240 frames and returns false,
        // so the caller should check the result.
        return StepUntil([state] { return Navigator()->State() == state && Navigator()->IsReady(); }, each);
    }

    // Records the navigator's twelve events into the call trace.
    static void TraceEvents(ProjectNavigator* navigator) {
        using Support::CallTrace;
        // A null content is written as "-", so an event without one still leaves a readable line,
        // such as "DidLoadAssetBundles(-,false)".
        const auto name = [](PelkApp::Content::ContentInfo* content) { return content ? content->Name() : "-"; };
        const auto content = [name](const char* event) {
            // Captured by value because the handlers run long after TraceEvents has returned;
            // references to its locals would dangle. `event` may stay a bare pointer since it is
            // given string literals, which live as long as the program.
            return [name, event](PelkApp::Content::ContentInfo* c) {
                CallTrace::Record(std::string(event) + "(" + name(c) + ")");
            };
        };
        const auto result = [name](const char* event) {
            return [name, event](PelkApp::Content::ContentInfo* c, bool ok) {
                CallTrace::Record(std::string(event) + "(" + name(c) + "," + (ok ? "true" : "false") + ")");
            };
        };
        const auto error = [name](const char* event) {
            return [name, event](PelkApp::Content::ContentInfo* c, const std::string& kind, const std::string& adaptor,
                                 const std::string& message) {
                // The message comes last because the parts are joined with plain commas and it may
                // contain some itself.
                CallTrace::Record(std::string(event) + "(" + name(c) + "," + kind + "," + adaptor + "," + message +
                                  ")");
            };
        };
        // Nothing here removes the handlers again, so call this once per navigator to avoid
        // recording events twice.
        navigator->DidNavigateToContent().Add(content("DidNavigateToContent"));
        navigator->WillNavigateToContent().Add(content("WillNavigateToContent"));
        navigator->WillExitFromContent().Add(content("WillExitFromContent"));
        navigator->DidExitFromContent().Add(content("DidExitFromContent"));
        navigator->DidNavigateToProject().Add(content("DidNavigateToProject"));
        navigator->WillNavigateToProject().Add(content("WillNavigateToProject"));
        navigator->DidNavigateToError().Add(error("DidNavigateToError"));
        navigator->WillNavigateToError().Add(error("WillNavigateToError"));
        // The trace names of these last four drop the NavigateToContent prefix, so expected traces
        // must use the short form, such as "WillLoadMainScene".
        navigator->NavigateToContentWillLoadAssetBundles().Add(content("WillLoadAssetBundles"));
        navigator->NavigateToContentDidLoadAssetBundles().Add(result("DidLoadAssetBundles"));
        navigator->NavigateToContentWillLoadMainScene().Add(content("WillLoadMainScene"));
        navigator->NavigateToContentDidLoadMainScene().Add(result("DidLoadMainScene"));
    }

private:
    // Held by pointer so that it can be made after the base SetUp and released in TearDown, rather
    // than living exactly as long as the fixture.
    std::unique_ptr<Support::AppLogContextWatch> m_ContextWatch;
};

} // namespace AppTest
