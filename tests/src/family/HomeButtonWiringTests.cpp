/*
 * Checks that a home button in a family scene gets its action from the scene's root controller,
 * and that the action leads back to the project. The parameterised fixture adds the family scene
 * to the scene map, writes it with the controller named by the test parameter, and reaches it
 * through the title and the test content. A test must write the scene before EnterFamilyScene,
 * which starts the app and returns the button. The last test calls the click handlers directly
 * while the navigator already shows the project.
 */
#include "AppContentTypes.h"
#include "ProjectNavigatorTest.h"

#include "src/app/HomeButton.h"
#include "src/family/quastle/SkinnyAppSceneController.h"
#include "src/family/quenby/MainSceneController.h"

#include "engine/core/GameObject.h"
#include "engine/data/Type.h"

#include <string>

using AppTest::ProjectNavigator;
using AppTest::ProjectNavigatorState;
using PelkApp::HomeButton;

namespace {

// The scene map ties this Guid to Quenby.scene. The guid inside the scene file is a different one;
// navigation and the Current() checks go by the map's.
constexpr const char* QuenbyGuid = "0000000000000000000000000000f001";

// The test app, plus a scene of one of the family's apps outside the bundles: its root carries the app's root
// controller, with a home button below it (active or not).
class HomeButtonWiringTest : public AppTest::ProjectNavigatorTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ProjectNavigatorTest::SetUp();
        // Doubled braces are literal ones for Format; {0} to {5} take the Guids in the order given
        // below. The Quenby entry names no asset bundle, unlike the Flying one.
        WriteSettings("Resources/SceneMap.settings", "0000000000000000000000000000e0f0", "PelkCore.Scenes.SceneMap",
                      Engine::Format(R"("Values": [
            {{"AssetPath": "Assets/Project/Scenes/Title.scene", "Guid": "{0}"}},
            {{"AssetPath": "Assets/Project/Scenes/ToContent.scene", "Guid": "{1}"}},
            {{"AssetPath": "Assets/Project/Scenes/ToProject.scene", "Guid": "{2}"}},
            {{"AssetPath": "Assets/Project/Scenes/Error.scene", "Guid": "{3}"}},
            {{"AssetPath": "Assets/Game/Scenes/Flying.scene", "Guid": "{4}",
              "AssetBundleName": "flying-scenes"}},
            {{"AssetPath": "Assets/Family/Scenes/Quenby.scene", "Guid": "{5}"}}])",
                                     AppTest::TitleGuid, AppTest::ToContentGuid, AppTest::ToProjectGuid,
                                     AppTest::ErrorGuid, AppTest::FlyingGuid, QuenbyGuid));
    }
    void WriteFamilyScene(const std::string& controller, bool buttonActive) {
        Write("Family/Scenes/Quenby.scene",
              Engine::Format(R"({{"guid": "c00000000000000000000000000000f1", "roots": [{{"name": "QuenbyRoot",
            "components": [{{"type": "{0}"}}],
            "children": [{{"name": "Home", "active": {1}, "components": [{{"type": "PelkApp.HomeButton"}}]}}]}}]}})",
                             controller, buttonActive ? "true" : "false"));
    }
    // From the title into the test content, then (as the content's own scene change) to the family's scene.
    HomeButton* EnterFamilyScene() {
        StartApp();
        // These are EXPECTs because gtest's ASSERT macros need a function that returns void; the
        // tests assert on the returned button instead.
        EXPECT_TRUE(Navigator()->TryNavigateToContent(Flying()));
        EXPECT_TRUE(WaitUntilState(ProjectNavigatorState::Content));
        EXPECT_TRUE(
            Scenes()->TryNavigateToScene(AppTest::SceneReference(QuenbyGuid), nullptr, nullptr, nullptr, true, false));
        EXPECT_TRUE(StepUntil([] { return Current() == AppTest::SceneReference(QuenbyGuid) && Scenes()->IsReady(); }));
        // The argument true takes in inactive objects, which the inactive case needs. Any count
        // but one gives null, so a stray second button fails the test too.
        const auto buttons = Engine::Object::FindObjectsOfType<HomeButton>(true);
        return buttons.size() == 1 ? buttons[0] : nullptr;
    }
};

TEST_P(HomeButtonWiringTest, AnActiveHomeButtonLeadsBackToTheProject) {
    WriteFamilyScene(GetParam(), true);
    HomeButton* button = EnterFamilyScene();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->Action) << "wired when the scene came in";
    button->Action();
    // The state is checked with no frame in between: the action itself starts the navigation, and
    // only its end is waited for.
    EXPECT_EQ(Navigator()->State(), ProjectNavigatorState::NavigateToProject);
    ASSERT_TRUE(WaitUntilState(ProjectNavigatorState::Project));
    EXPECT_EQ(Current(), AppTest::SceneReference(AppTest::TitleGuid));
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_P(HomeButtonWiringTest, AnInactiveHomeButtonKeepsItsEarlierAction) {
    WriteFamilyScene(GetParam(), false);
    HomeButton* button = EnterFamilyScene();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->Action) << "nothing wired";
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

// Two tests by two controllers make four runs; the strings go into the scene file as type names.
INSTANTIATE_TEST_SUITE_P(Controllers, HomeButtonWiringTest,
                         testing::Values("Quenby.MainSceneController", "Quastle.SkinnyAppSceneController"));

class ProjectHomeTest : public AppTest::ProjectNavigatorTest {};

TEST_F(ProjectHomeTest, ARefusedWayBackIsLoggedNotThrown) {
    StartApp(); // showing the project: the navigator refuses to go back to it
    Engine::GameObject* root = Engine::GameObject::Create("Root");
    root->SetActive(false);
    auto* main = root->AddComponent<Quenby::MainSceneController>();
    auto* skinny = root->AddComponent<Quastle::SkinnyAppSceneController>();
    EXPECT_NO_THROW(main->OnHomeButtonClick());
    EXPECT_NO_THROW(skinny->OnHomeButtonClick());
    EXPECT_EQ(Navigator()->State(), ProjectNavigatorState::Project);
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "cannot go back to the project now (state Project)"), 2u);
}

} // namespace
