/*
 * Loads scenes by their framework paths through the scene manager and checks what came up: which
 * controller is present, what the error canvas says, how many listeners its buttons carry, and
 * that no errors were logged. Shared singletons carry state into a scene, so the locale and the
 * navigator's error are set before the load. Text and buttons are read after one frame step.
 */
#include "EngineTest.h"

#include "src/app/LoadingSpinner.h"
#include "src/app/project/NavigateToContentSceneController.h"
#include "src/app/project/NavigateToErrorSceneController.h"
#include "src/app/project/NavigateToProjectSceneController.h"
#include "src/app/project/ProjectNavigator.h"
#include "src/localization/Locale.h"
#include "src/navigation/SceneNavigator.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogType.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using PelkApp::Project::ProjectNavigator;
using PelkApp::Project::ProjectNavigatorError;

class ShippedScenesTest : public Support::EngineTest {};

TEST_F(ShippedScenesTest, TheErrorSceneExplainsInTheAppsTableAndWiresItsButtons) {
    PelkLocalization::Locale::SetCurrent(PelkLocalization::Locale("en"));
    // The navigator is a shared instance, so the error set here is still there when the scene
    // comes up and picks its message: OdrErrorNoWiFi leads to the WiFi sentence expected below.
    ProjectNavigator::Instance()->SetError(ProjectNavigatorError::OdrErrorNoWiFi);
    Engine::SceneManager::LoadScene("Framework/PelkApp/Scenes/NavigateToError", Engine::LoadSceneMode::Single);
    auto* controller = dynamic_cast<PelkApp::Project::NavigateToErrorSceneController*>(
        PelkNavigation::SceneNavigator::Instance()->CurrentSceneController());
    ASSERT_NE(controller, nullptr);
    Step();
    Engine::Transform* canvas = controller->GetTransform()->Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->Find("Message")->GetGameObject()->GetComponent<Engine::UI::Text>()->GetText(),
              "Please turn on WiFi to continue downloading!");
    // One listener each: with none the button would be dead, with two a click would act twice.
    for (const char* name : {"Retry", "Close"})
        EXPECT_EQ(canvas->Find(name)->GetGameObject()->GetComponent<Engine::UI::Button>()->OnClick().Count(), 1u)
            << name;
    EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Warning), 0u);
}

TEST_F(ShippedScenesTest, TheIntermediateScenesAndTheDefaultSpinnerLoad) {
    Engine::SceneManager::LoadScene("Framework/PelkApp/Scenes/NavigateToContent", Engine::LoadSceneMode::Single);
    EXPECT_NE(dynamic_cast<PelkApp::Project::NavigateToContentSceneController*>(
                  PelkNavigation::SceneNavigator::Instance()->CurrentSceneController()),
              nullptr);
    // Additive keeps the content scene loaded, so this controller is looked up by type and not as
    // the current one.
    Engine::SceneManager::LoadScene("Framework/PelkApp/Scenes/NavigateToProject", Engine::LoadSceneMode::Additive);
    EXPECT_NE(Engine::Object::FindObjectOfType<PelkApp::Project::NavigateToProjectSceneController>(true), nullptr);

    PelkApp::LoadingSpinner* spinner = PelkApp::LoadingSpinner::Create();
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->IsProgressTextEnabled());
    // The spinner pulls its progress from this callback, so it is set before the frame step; 42 is
    // shown as 42%.
    spinner->UpdateProgressImpl = [] { return 42; };
    spinner->GetGameObject()->SetActive(true);
    Step();
    EXPECT_EQ(spinner->ProgressText()->GetText(), "42%");
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

} // namespace
