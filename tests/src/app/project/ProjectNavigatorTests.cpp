/*
 * Drives the project navigator into a content, back to the project, from one content to another,
 * and through quitting and refusals. A navigation takes many engine steps, so a test requests it
 * and then steps until the wanted state is reached, often with a callback that watches scenes,
 * touch and spinner on the way. The navigator's events and the contents' own hooks write to one
 * shared call trace, which is cleared before the part under test and taken afterwards to check the
 * order. Engine settings are global, so tests compare them with values read before the app or the
 * call under test could change them.
 */
#include "ProjectNavigatorTest.h"

#include "src/app/LoadingSpinner.h"
#include "src/app/content/DynamicsManager.h"
#include "src/app/content/Physics2DSettings.h"
#include "src/app/content/TimeManager.h"

#include "engine/bundles/AssetBundle.h"
#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/LogType.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/data/StoredSettings.h"
#include "engine/data/Type.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace AppTest {
namespace {

using Strings = std::vector<std::string>;
namespace Screen = Engine::Screen;

TEST_F(ProjectNavigatorTest, TheLoadTimeSetUpCapturesTheDefaultsAndStartsInTheProject) {
    EXPECT_EQ(ProjectNavigator::Existing(), nullptr);
    // The time scale is changed before the app starts. Reading 0.5 back from the default time
    // manager then shows that the defaults are captured from the live engine settings during
    // set-up and are not fixed values.
    Engine::TimeSettings time = Engine::Time::GetSettings();
    time.timeScale = 0.5f;
    Engine::Time::SetSettings(time);
    StartApp();

    ProjectNavigator* navigator = ProjectNavigator::Existing();
    ASSERT_NE(navigator, nullptr);
    EXPECT_EQ(navigator->State(), ProjectNavigatorState::Project);
    EXPECT_TRUE(navigator->IsReady());
    EXPECT_EQ(navigator->ContentInfo(), nullptr);
    EXPECT_EQ(navigator->Error(), ProjectNavigatorError::None);
    ASSERT_NE(navigator->GetProgressReport(), nullptr);
    // A count of -1 marks a report with no loads to follow. The report object exists even when
    // idle, so callers can read it without a navigation under way.
    EXPECT_EQ(navigator->GetProgressReport()->Count(), -1);
    EXPECT_EQ(navigator->GetGameObject()->Name(), "ProjectNavigator");
    // Objects in this scene outlive scene loads, which the navigator needs because it replaces the
    // scenes around itself.
    EXPECT_EQ(navigator->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
    ASSERT_NE(PelkApp::Content::TimeManager::DefaultTimeManager(), nullptr);
    EXPECT_FLOAT_EQ(PelkApp::Content::TimeManager::DefaultTimeManager()->TimeScale(), 0.5f);
    EXPECT_NE(PelkApp::Content::DynamicsManager::DefaultDynamicsManager(), nullptr);
    EXPECT_NE(PelkApp::Content::Physics2DSettings::DefaultPhysics2DSettings(), nullptr);
    EXPECT_TRUE(navigator->DownloadViaWiFiOnly());
    Engine::StoredSettings::SetInt(ProjectNavigator::DownloadViaWiFiOnlyKey, 2);
    EXPECT_FALSE(navigator->DownloadViaWiFiOnly()) << "only the value 1 limits downloads";
    navigator->SetDownloadViaWiFiOnly(true);
    EXPECT_EQ(Engine::StoredSettings::GetInt(ProjectNavigator::DownloadViaWiFiOnlyKey), 1);
}

TEST_F(ProjectNavigatorTest, TheNavigatorIsMadeAgainWheneverItIsMissing) {
    ProjectNavigator* first = ProjectNavigator::Instance();
    EXPECT_EQ(ProjectNavigator::Instance(), first);
    // With its object destroyed the navigator is no longer found by Existing(), so the next
    // Instance() has to build a new one.
    Engine::Object::DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(ProjectNavigator::Existing(), nullptr);
    Engine::Application::Quit();
    Step();
    // Asserted first, because otherwise the call below might only repeat the ordinary case of a
    // missing navigator.
    ASSERT_TRUE(Engine::Application::IsQuitting());
    EXPECT_NE(ProjectNavigator::Instance(), nullptr) << "also while quitting";
}

TEST_F(ProjectNavigatorTest, IntoAContentWithTouchOffItsSettingsPushedAndTheEventsInOrder) {
    StartApp();
    ProjectNavigator* navigator = Navigator();
    TraceEvents(navigator);
    // Drops whatever start-up recorded, so the full comparison at the end sees this navigation
    // alone.
    Support::CallTrace::Clear();
    PelkTouch::TouchDispatcher* touch = PelkTouch::TouchDispatcher::Existing();
    ASSERT_TRUE(touch->Enabled());

    // No step runs between this call and the three checks after it, so the state, the busy flag
    // and touch have to change inside the call itself.
    navigator->NavigateToContent(Flying());
    EXPECT_EQ(navigator->State(), ProjectNavigatorState::NavigateToContent);
    EXPECT_TRUE(navigator->IsBusy());
    EXPECT_FALSE(touch->Enabled()) << "off from the first step";

    // Touch stays off until the last scene change begins; the spinner's percentage follows the loads.
    std::vector<SceneReference> targets;
    bool touchWhileLoading = false;
    bool sawSpinner = false;
    // The first list collects percentages while the report has no count yet, the second while the
    // load with index 2 is running.
    std::vector<int> beforeBundles, duringMainScene;
    std::vector<std::string> texts;
    ASSERT_TRUE(WaitUntilState(ProjectNavigatorState::Content, [&] {
        // The callback runs again and again during one scene change, so a target is added only
        // when it differs from the last one. Two changes then leave exactly two entries.
        if (Scenes()->IsBusy() && (targets.empty() || !(targets.back() == Scenes()->TargetScene())))
            targets.push_back(Scenes()->TargetScene());
        // Touch may return once the target is the content's main scene; before that, finding it
        // enabled is an error.
        if (!(Scenes()->TargetScene() == SceneReference(FlyingGuid)) && touch->Enabled()) touchWhileLoading = true;
        // Passing true also finds a spinner on an inactive object, so whether it is switched on is
        // tested separately.
        auto* spinner = navigator->GetComponentInChildren<PelkApp::LoadingSpinner>(true);
        if (!spinner) return;
        // The engine adds "(Clone)" to the name of an instantiated copy. The name thus tells the
        // project's own spinner from the DefaultSpinner used on the way back.
        sawSpinner |=
            spinner->GetGameObject()->ActiveSelf() && spinner->GetGameObject()->Name() == "ContentSpinner(Clone)";
        const auto& report = *navigator->GetProgressReport();
        if (report.Count() == -1) beforeBundles.push_back(spinner->UpdateProgressImpl());
        if (report.Index() == 2) duringMainScene.push_back(spinner->UpdateProgressImpl());
        const std::string text = spinner->ProgressText()->GetText();
        // Repeats in a row are dropped, which turns the list into a history of what the display
        // showed and lets the sort check below detect a step backwards.
        if (!text.empty() && (texts.empty() || texts.back() != text)) texts.push_back(text);
    }));
    EXPECT_FALSE(touchWhileLoading);
    EXPECT_TRUE(touch->Enabled());
    EXPECT_EQ(targets, (std::vector<SceneReference>{SceneReference(ToContentGuid), SceneReference(FlyingGuid)}));
    EXPECT_EQ(Current(), SceneReference(FlyingGuid));
    EXPECT_TRUE(sawSpinner) << "the project's spinner shows while the intermediate scene is up";
    ASSERT_FALSE(beforeBundles.empty());
    EXPECT_EQ(*std::max_element(beforeBundles.begin(), beforeBundles.end()), 0);
    ASSERT_FALSE(duringMainScene.empty());
    // When index 2 runs, the loads 0 and 1 are behind it. Two thirds rounded down is 66, the least
    // the spinner may show from then on.
    EXPECT_GE(*std::min_element(duringMainScene.begin(), duringMainScene.end()), 66);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "0%");
    // The numbers have to be compared, not the strings: as text "100%" sorts before "66%".
    // std::stoi stops at the percent sign, so "66%" is read as 66.
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a) < std::stoi(b);
    })) << "the text never goes back";
    // The spinner may still exist at the moment the state changes, so its removal is checked one
    // step later.
    Step();
    EXPECT_EQ(navigator->GetComponentInChildren<PelkApp::LoadingSpinner>(true), nullptr)
        << "and is gone once the content came in";

    EXPECT_EQ(navigator->ContentInfo(), Flying());
    EXPECT_EQ(navigator->GetProgressReport()->Count(), -1) << "reset at the end";
    ASSERT_NE(navigator->ResourceAssetBundle(), nullptr);
    ASSERT_NE(navigator->SceneAssetBundle(), nullptr);
    EXPECT_EQ(navigator->SceneAssetBundle()->AssetBundleName(), "flying-scenes");
    EXPECT_EQ(navigator->ResourceAssetBundle()->ReferenceCount(), 1) << "the navigator's own retain";
    EXPECT_TRUE(navigator->ResourceAssetBundle()->GetAssetBundle());
    // The content's settings reach three places: 3D physics, 2D physics and time. The test of the
    // way back checks that time and 3D physics return to their defaults.
    EXPECT_EQ(Engine::Physics::GetSettings().gravity, Engine::Vector3(0, -20, 0));
    EXPECT_EQ(Engine::Physics::GetSettings().defaultSolverIterations, 12);
    EXPECT_EQ(Engine::Physics2D::GetSettings().velocityIterations, 6);
    EXPECT_FLOAT_EQ(Engine::Time::GetSettings().timeScale, 1.5f);
    EXPECT_FLOAT_EQ(Engine::Time::GetSettings().fixedDeltaTime, 0.01f);
    // WillActivate runs before the bundles are loaded, DidActivate after them but before the main
    // scene. Work that needs a bundled asset therefore fits DidActivate and not WillActivate.
    EXPECT_EQ(Support::CallTrace::Take(), (Strings{
                                              "WillNavigateToContent(Flying)",
                                              "Flying.WillActivate",
                                              "WillLoadAssetBundles(Flying)",
                                              "DidLoadAssetBundles(Flying,true)",
                                              "Flying.DidActivate",
                                              "WillLoadMainScene(Flying)",
                                              "DidLoadMainScene(Flying,true)",
                                              "DidNavigateToContent(Flying)",
                                          }));
    EXPECT_EQ(CountLogs(Engine::LogType::Log,
                        "ProjectNavigator-> Completed finding or creating reference to asset bundle: flying-scenes"),
              1u);
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "Querying For Content Resource Availability"), 0u)
        << "streamed bundles need no availability check";
    EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Exception), 0u);
}

// The scene navigator refuses an intermediate scene it cannot show: the spinner made for it, which would otherwise
// show over the next scene, goes with its three handlers, and the navigation still arrives.
TEST_F(ProjectNavigatorTest, ARefusedIntermediateSceneTakesTheSpinnerAndItsHandlersAway) {
    constexpr const char* Unmapped = "0000000000000000000000000000e0ee";
    for (const bool intoContent : {true, false}) {
        SCOPED_TRACE(intoContent ? "into the content" : "back to the project");
        // The framework calls SetUp and TearDown once around the whole body. Tearing down first
        // and setting up again gives each direction a fresh start and keeps the calls paired,
        // since the framework's final TearDown closes the second round.
        TearDown();
        SetUp();
        // Just the intermediate scene of the direction under test is unmapped. In the second round
        // the way into the content stays intact, so the test can get there normally before it
        // tries the way back.
        WriteProject(intoContent ? Unmapped : ToContentGuid, intoContent ? ToProjectGuid : Unmapped);
        StartApp();
        ProjectNavigator* navigator = Navigator();
        if (!intoContent) {
            navigator->NavigateToContent(Flying());
            ASSERT_TRUE(WaitUntilState(ProjectNavigatorState::Content));
            Step();
        }
        // Comparing the number of handlers on each of the three events is enough: one left behind
        // by the refused scene would raise its count by one.
        const auto handlers = [] {
            return std::vector<size_t>{Scenes()->OnSceneDidTransitionOut().Count(),
                                       Scenes()->OnSceneDidTransitionIn().Count(),
                                       Scenes()->OnSceneWillTransitionIn().Count()};
        };
        // Taken right before the navigation under test, so handlers that are registered for other
        // reasons are part of the baseline.
        const std::vector<size_t> before = handlers();
        // Clears earlier messages, so the single warning expected below belongs to this
        // navigation.
        ClearLogs();
        bool spinnerShown = false;
        // A spinner may exist for a while as long as it is not visible, hence the check of the
        // whole hierarchy's active state and not of mere existence.
        const auto watchSpinner = [&] {
            if (auto* spinner = navigator->GetComponentInChildren<PelkApp::LoadingSpinner>(true))
                spinnerShown |= spinner->GetGameObject()->ActiveInHierarchy();
        };
        if (intoContent) {
            navigator->NavigateToContent(Flying());
            ASSERT_TRUE(WaitUntilState(ProjectNavigatorState::Content, watchSpinner));
            EXPECT_EQ(Current(), SceneReference(FlyingGuid));
        } else {
            navigator->NavigateToProject();
            ASSERT_TRUE(WaitUntilState(ProjectNavigatorState::Project, watchSpinner));
            EXPECT_EQ(Current(), SceneReference(TitleGuid));
        }
        Step();
        EXPECT_FALSE(spinnerShown);
        EXPECT_EQ(navigator->GetComponentInChildren<PelkApp::LoadingSpinner>(true), nullptr);
        EXPECT_EQ(handlers(), before);
        EXPECT_EQ(CountLogs(Engine::LogType::Warning, "SceneNavigator : NavigateToScene \"\" aborted"), 1u)
            << "the unmapped intermediate scene";
    }
}

TEST_F(ProjectNavigatorTest, BackToTheProjectTheContentIsReleasedAndItsScenesUnloadedByFolder) {
    // Read before the app starts, because these are the values set-up captures. Once Flying is
    // active the engine holds the content's settings instead.
    const Engine::TimeSettings defaults = Engine::Time::GetSettings();
    const Engine::PhysicsSettings defaults3D = Engine::Physics::GetSettings();
    StartApp();
    ProjectNavigator* navigator = Navigator();
    navigator->NavigateToContent(Flying());
    ASSERT_TRUE(WaitUntilState(ProjectNavigatorState::Content));
    // Two more scenes: one of the content's folder and one of a folder whose name only begins the same way.
    Scenes()->LoadScene(SceneReference(CloudsGuid));
    Scenes()->LoadScene(SceneReference(LookalikeGuid));
    ASSERT_TRUE(StepUntil([] {
        return Scenes()->SceneIsLoaded(SceneReference(CloudsGuid)) &&
               Scenes()->SceneIsLoaded(SceneReference(LookalikeGuid));
    }));
    // Changed while the content is active. The flag still holds at the end because the saved
    // rotation flags are dropped on leaving and not written back.
    Screen::SetAutorotateToPortrait(true);
    TraceEvents(navigator);
    Support::CallTrace::Clear();

    PelkTouch::TouchDispatcher* touch = PelkTouch::TouchDispatcher::Existing();
    navigator->NavigateToProject();
    EXPECT_EQ(navigator->State(), ProjectNavigatorState::NavigateToProject);
    EXPECT_FALSE(touch->Enabled());
    bool sawDefaultSpinner = false;
    ASSERT_TRUE(WaitUntilState(ProjectNavigatorState::Project, [&] {
        // The spinner on the way back is a different one from that on the way in: it is called
        // DefaultSpinner and its percentage text is off.
        if (auto* spinner = navigator->GetComponentInChildren<PelkApp::LoadingSpinner>(true))
            sawDefaultSpinner |=
                spinner->GetGameObject()->Name() == "DefaultSpinner" && !spinner->IsProgressTextEnabled();
    }));
    EXPECT_TRUE(sawDefaultSpinner);
    EXPECT_TRUE(touch->Enabled());
    EXPECT_EQ(Current(), SceneReference(TitleGuid));
    EXPECT_EQ(navigator->ContentInfo(), nullptr);
    // This scene was loaded by the test and not by the navigator, so it goes only because leaving
    // a content unloads the scenes of its folder. The folder has to match as a whole name:
    // GameExtra begins with Game, and a plain prefix comparison would unload the lookalike scene
    // too.
    EXPECT_FALSE(Scenes()->SceneIsLoaded(SceneReference(CloudsGuid)));
    EXPECT_FALSE(Scenes()->SceneIsLoaded(SceneReference(FlyingGuid)));
    EXPECT_TRUE(Scenes()->SceneIsLoaded(SceneReference(LookalikeGuid))) << "GameExtra is not Game";
    EXPECT_EQ(Engine::Time::GetSettings(), defaults);
    EXPECT_EQ(Engine::Physics::GetSettings(), defaults3D);
    EXPECT_TRUE(Screen::AutorotateToPortrait()) << "leaving a content normally drops the saved flags";
    EXPECT_EQ(navigator->ResourceAssetBundle(), nullptr);
    EXPECT_EQ(navigator->SceneAssetBundle(), nullptr);
    // The reference registry and the engine's own list are checked separately, since dropping a
    // reference does not by itself prove that the bundle was unloaded.
    EXPECT_TRUE(PelkCore::AssetBundles::AssetBundleReference::References().empty());
    EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty()) << "both bundles unloaded";
    EXPECT_FALSE(navigator->ScreenAutoRotationQueue().has_value());
    // The calls nest: deactivation lies inside the exit from the content, and the exit inside the
    // navigation. The last event still names Flying, although ContentInfo() is null once the
    // project is reached.
    EXPECT_EQ(Support::CallTrace::Take(), (Strings{
                                              "WillNavigateToProject(Flying)",
                                              "WillExitFromContent(Flying)",
                                              "Flying.WillDeactivate",
                                              "Flying.DidDeactivate",
                                              "DidExitFromContent(Flying)",
                                              "DidNavigateToProject(Flying)",
                                          }));
}

// Modules that do not link the app shell (the playset's home button) find the navigator and go back by name.
TEST_F(ProjectNavigatorTest, ByNameTheNavigatorIsFoundAndTakesTheAppBackFromAContent) {
    StartApp();
    ProjectNavigator* navigator = Navigator();
    navigator->NavigateToContent(Flying());
    ASSERT_TRUE(WaitUntilState(ProjectNavigatorState::Content));
    // The type, the property and the methods are looked up by these exact strings. Renaming one of
    // them breaks callers at run time, with no compile error to point it out.
    const Engine::Type* type = Engine::Type::Find("PelkApp.Project.ProjectNavigator");
    ASSERT_NE(type, nullptr);
    Engine::Object* found = type->GetStaticProperty("Instance");
    ASSERT_EQ(found, navigator);
    EXPECT_TRUE(type->InvokeBool(*found, "CanNavigateToProject"));
    EXPECT_TRUE(type->Invoke(*found, "NavigateToProject"));
    EXPECT_EQ(navigator->State(), ProjectNavigatorState::NavigateToProject);
    EXPECT_FALSE(type->InvokeBool(*found, "CanNavigateToProject")) << "busy";
    ASSERT_TRUE(WaitUntilState(ProjectNavigatorState::Project));
    EXPECT_FALSE(type->InvokeBool(*found, "CanNavigateToProject")) << "already in the project";
    // The refusal of the method itself reaches the caller.
    EXPECT_THROW(type->Invoke(*found, "NavigateToProject"), Engine::InvalidOperationException);
}

TEST_F(ProjectNavigatorTest, QuittingStopsTheNavigationAndReleasesTheBundles) {
    StartApp();
    ProjectNavigator* navigator = Navigator();
    navigator->NavigateToContent(Flying());
    // Waiting for the scene bundle makes the quit arrive in the middle of a navigation that
    // already holds bundles to release.
    ASSERT_TRUE(StepUntil([navigator] { return navigator->SceneAssetBundle() != nullptr; }));
    // A weak pointer observes the reference without owning it; a shared one here would itself keep
    // the object alive.
    const std::weak_ptr<PelkCore::AssetBundles::AssetBundleReference> resource = navigator->ResourceAssetBundle();
    Engine::Application::Quit();
    Step(3);
    EXPECT_EQ(navigator->ResourceAssetBundle(), nullptr);
    EXPECT_EQ(navigator->SceneAssetBundle(), nullptr);
    EXPECT_FALSE(navigator->GetCoroutineHelper().IsRunningCoroutine("NavigateToContent"));
    // Either the object is gone, or something still holds it but it has been disposed. The lock is
    // reached only if the pointer has not expired, so it can be dereferenced.
    EXPECT_TRUE(resource.expired() || resource.lock()->IsDisposed());
}

TEST_F(ProjectNavigatorTest, RefusalsThrowTheirMessagesWhileTheTryFormsAnswerFalse) {
    StartApp();
    ProjectNavigator* navigator = Navigator();
    const std::string flying = Flying()->ToString();

    // From the project: no way back to it, and nothing while the scene navigator is busy.
    EXPECT_FALSE(navigator->CanNavigateToProject());
    EXPECT_FALSE(navigator->TryNavigateToProject());
    // A plain try block is used because the message is compared as well; ADD_FAILURE reports the
    // case where nothing is thrown.
    try {
        navigator->NavigateToProject();
        ADD_FAILURE() << "no exception";
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot navigate to project. Is Ready? True | Current State: Project | Content Info: null");
    }
    // Starting a scene change directly makes the scene navigator busy while the project navigator
    // stays in the Project state. That is why the message below combines "Is Ready? False" with
    // "Current State: Project".
    Scenes()->NavigateToScene(SceneReference(ToContentGuid), nullptr, nullptr, nullptr, false, false);
    ASSERT_TRUE(Scenes()->IsBusy());
    EXPECT_FALSE(navigator->TryNavigateToContent(Flying()));
    EXPECT_EQ(navigator->State(), ProjectNavigatorState::Project);
    try {
        navigator->NavigateToContent(Flying());
        ADD_FAILURE() << "no exception";
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot navigate to content. Is Ready? False | Current State: Project | "
                                         "Content Info: " +
                                             flying);
    }
    // The scene change has to finish first, or the following requests would be refused for being
    // busy and not for the reason under test.
    ASSERT_TRUE(StepUntil([] { return Scenes()->IsReady(); }));
    EXPECT_FALSE(navigator->CanNavigateToContent(nullptr)) << "no content to go to";

    // In a content: the same content, or another without authorization, is refused.
    ASSERT_TRUE(navigator->TryNavigateToContent(Flying()));
    // Authorization permits leaving a content, but it does not interrupt a navigation that is
    // under way.
    EXPECT_FALSE(navigator->TryNavigateToContent(Puzzle(), true)) << "busy while it navigates";
    ASSERT_TRUE(WaitUntilState(ProjectNavigatorState::Content));
    struct Case {
        bool puzzle;
        bool authorized;
        bool allowed;
    };
    // All four combinations are tried. Authorization opens the way to another content but not to
    // the one already active, so Puzzle with authorization is the single allowed case.
    for (const Case c :
         {Case{false, false, false}, Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        // Puzzle() is converted explicitly so that both branches of the conditional agree on the
        // base content type.
        const Engine::Asset<PelkApp::Content::ContentInfo> target =
            c.puzzle ? Engine::Asset<PelkApp::Content::ContentInfo>(Puzzle()) : Flying();
        EXPECT_EQ(navigator->CanNavigateToContent(target, c.authorized), c.allowed) << c.puzzle << c.authorized;
    }
    EXPECT_TRUE(navigator->CanNavigateToProject());

    // Authorized, the current content is left (its hooks, its scenes) before the next one activates.
    TraceEvents(navigator);
    Support::CallTrace::Clear();
    ASSERT_TRUE(navigator->TryNavigateToContent(Puzzle(), true));
    // Content is both the state before and the state awaited. The wait does not end at once
    // because a successful request has already moved the navigator to NavigateToContent.
    ASSERT_TRUE(WaitUntilState(ProjectNavigatorState::Content));
    EXPECT_EQ(navigator->ContentInfo(), Puzzle());
    EXPECT_EQ(Current(), SceneReference(PuzzleGuid));
    EXPECT_FALSE(Scenes()->SceneIsLoaded(SceneReference(FlyingGuid)));
    const Strings trace = Support::CallTrace::Take();
    // Asserted before the slice is built, because begin() + 6 on a shorter trace would run past
    // its end. Later entries are left out, as the order of entering a content is covered by an
    // earlier test.
    ASSERT_GE(trace.size(), 6u);
    EXPECT_EQ(Strings(trace.begin(), trace.begin() + 6),
              (Strings{"WillNavigateToContent(Puzzle)", "WillExitFromContent(Flying)", "Flying.WillDeactivate",
                       "Flying.DidDeactivate", "DidExitFromContent(Flying)", "Puzzle.WillActivate"}));
}

TEST_F(ProjectNavigatorTest, MissingProjectSettingsOrRecordsAreLoggedAndHandled) {
    StartApp();
    ProjectNavigator* navigator = Navigator();
    // Removing the file is not enough while the project asset is still loaded. The root is set
    // again, unused assets are unloaded and steps are run, and the assertion confirms that
    // Instance() really finds nothing before the refusals are tried.
    std::filesystem::remove(Root() / "Resources/ProjectInfo.settings");
    Engine::AssetDatabase::SetRoot(Root().string());
    Engine::Resources::UnloadUnusedAssets();
    Step(2);
    ASSERT_EQ(PelkApp::Project::ProjectInfo::Instance(), nullptr);

    // Missing project settings are the exception among the refusals: even NavigateToContent logs
    // an error instead of throwing. One error from each form makes the two counted below.
    EXPECT_FALSE(navigator->TryNavigateToContent(Flying()));
    EXPECT_NO_THROW(navigator->NavigateToContent(Flying()));
    EXPECT_EQ(navigator->State(), ProjectNavigatorState::Project);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "ProjectNavigator-> No project settings"), 2u);

    // A content without records pushes nothing and says so.
    WriteSettings("Contents/Bare.settings", "0000000000000000000000000000e1ff", "AppTest.FlyingContent", "");
    const auto bare = Engine::AssetDatabase::LoadAssetAtPath<FlyingContent>("Assets/Contents/Bare.settings");
    const Engine::PhysicsSettings before = Engine::Physics::GetSettings();
    // A content without records logs one error for each missing record, three in all, and leaves
    // the engine's values alone. The null content in the next call is reported once with a message
    // of its own, so it does not add to the three.
    ProjectNavigator::ApplyContentSettings(bare.get());
    ProjectNavigator::ApplyContentSettings(nullptr);
    EXPECT_EQ(Engine::Physics::GetSettings(), before);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "record; the engine keeps its current settings"), 3u);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "ApplyContentSettings was given no content"), 1u);
}

// Builds on the plain engine fixture, and its test does not start the app, so no defaults are
// captured before they are asked for.
class NoSetUpTest : public Support::EngineTest {};

TEST_F(NoSetUpTest, DefaultsThatWereNeverCapturedAreLoggedNotPushed) {
    const Engine::TimeSettings before = Engine::Time::GetSettings();
    // Each of the three defaults (time, 3D physics and 2D physics) is missing here and gives one
    // error. The current time settings have to survive the call unchanged.
    ProjectNavigator::ApplyDefaultSettings();
    EXPECT_EQ(Engine::Time::GetSettings(), before);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "the load-time set-up did not run"), 3u);
}

} // namespace
} // namespace AppTest
