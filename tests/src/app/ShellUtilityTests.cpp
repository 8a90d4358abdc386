/*
 * Covers the small helpers of the shell: the loading spinner, the delayed call, the transform
 * controller, the touch prioritizer and the string lookup. Much of it is about absent parts, such
 * as a missing resource map, component or string table, and about whether that is logged or passes
 * quietly. The spinner tests write a resource map and a template that share one guid, and Create()
 * goes from the map to the template to a copy in the scene. The other tests build their objects in
 * code and read the result back from transforms, priorities or logs.
 */
#include "AppContentTypes.h"
#include "MapTest.h"

#include "src/app/CoroutineRunner.h"
#include "src/app/DepthGroupTouchAreaPrioritizer.h"
#include "src/app/ITransformEffect.h"
#include "src/app/LoadingSpinner.h"
#include "src/app/LocalizationUtil.h"
#include "src/app/TransformController.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorObserver.h"
#include "src/touch/TouchArea.h"
#include "src/utils/DepthGroup.h"
#include "src/utils/DepthGroupElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogType.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"

namespace AppTest {

// Offsets and scales its object's TransformController by set amounts.
class Nudge : public Engine::Behaviour, public PelkApp::ITransformEffect {
public:
    // The defaults are neutral: adding zero and multiplying by one leave the base values as they
    // are.
    Engine::Vector3 m_Offset{0.0f, 0.0f, 0.0f};
    Engine::Vector3 m_Factor{1.0f, 1.0f, 1.0f};

    Engine::Vector3 LocalPositionOffset() const override { return m_Offset; }
    Engine::Vector3 LocalScaleFactor() const override { return m_Factor; }
};

} // namespace AppTest

ENGINE_TYPE(AppTest::Nudge, "AppTest.Nudge") {
    type.Base<Engine::Behaviour>();
}

namespace {

using Engine::Vector3;
using PelkApp::LoadingSpinner;

// A complete spinner: the root carries the component, and its two children supply the animator
// with its observer and the text. The guid has to equal the one MapSpinner writes, because that is
// what ties the map entry to this template.
constexpr const char* SpinnerTemplate = R"({"guid": "b83dfc0a5ad994b9d9f343a791779993", "root": {
    "name": "Spinner", "components": [{"type": "PelkApp.LoadingSpinner"}],
    "children": [
        {"name": "Wheel", "components": [{"type": "PelkMesh.MeshAnimator"}, {"type": "PelkMesh.MeshAnimatorObserver"}]},
        {"name": "Percent", "components": [{"type": "Engine.UI.Text"}]}]}})";

class ShellUtilityTest : public Support::MapTest {
public:
    // The resource map places the spinner's template guid at the given resource path.
    void MapSpinner(const std::string& resourcePath) {
        // The path appears twice in the entry, once as the asset's full path with its extension
        // and once as the bare resource path. A caller therefore has to write its template below
        // Resources/ under the same name.
        WriteSettings("Resources/ResourceMap.settings", "00000000000000000000000000000f00",
                      "PelkCore.Resources.ResourceMap",
                      R"("m_Values": [{"AssetPath": "Assets/Resources/)" + resourcePath +
                          R"(.template", "Guid": "b83dfc0a5ad994b9d9f343a791779993", "ResourcePath": ")" +
                          resourcePath + R"("}])");
    }
};

TEST_F(ShellUtilityTest, TheSpinnerIsAnInactiveCopyOfItsTemplateThatShowsItsPercentage) {
    MapSpinner("PelkApp/LoadingSpinner");
    Write("Resources/PelkApp/LoadingSpinner.template", SpinnerTemplate);

    LoadingSpinner* spinner = LoadingSpinner::Create();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->GetGameObject()->Name(), "Spinner");
    EXPECT_FALSE(spinner->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(spinner->SkipIfProgressIsBeyond, 0.66f);
    ASSERT_NE(spinner->ProgressText(), nullptr);
    ASSERT_NE(spinner->Animator(), nullptr);
    EXPECT_TRUE(spinner->IsProgressTextEnabled());
    spinner->SetIsProgressTextEnabled(false);
    EXPECT_FALSE(spinner->ProgressText()->Enabled());

    int plays = 0;
    // The play delegate counts the starts of the animation, so the test can tell that showing the
    // spinner also starts its wheel, exactly once.
    spinner->Animator()->GetComponent<PelkMesh::MeshAnimatorObserver>()->SetPlayDelegate(
        [&](PelkMesh::MeshAnimator*) { ++plays; });
    // The transition hooks switch the spinner on and off: it becomes active when the old scene is
    // out and inactive when the new one is about to come in. Both accept null for the scene
    // controller and the transition.
    spinner->OnSceneDidTransitionOut(nullptr, nullptr);
    EXPECT_TRUE(spinner->GetGameObject()->ActiveSelf());
    EXPECT_EQ(plays, 1);
    Step();
    EXPECT_EQ(spinner->ProgressText()->GetText(), "") << "no progress function: the text is left alone";
    // The function returns a plain number and the spinner adds the percent sign. The text
    // component was disabled above and is still kept up to date.
    spinner->UpdateProgressImpl = [] { return 42; };
    Step();
    EXPECT_EQ(spinner->ProgressText()->GetText(), "42%");

    spinner->OnSceneWillTransitionIn(nullptr, nullptr);
    EXPECT_FALSE(spinner->GetGameObject()->ActiveSelf());
}

TEST_F(ShellUtilityTest, ASpinnerThatCannotBeMadeIsLoggedAndNull) {
    // No resource map at all: the loader's error is logged.
    EXPECT_EQ(LoadingSpinner::Create(), nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "Could not create adaptor: Could not load resource map."), 1u);

    // A template without a spinner leaves nothing behind.
    MapSpinner("PelkApp/NotASpinner");
    // Same guid as the map entry, so loading succeeds this time and Create() fails one stage
    // later, when it looks for the spinner in the copy.
    Write("Resources/PelkApp/NotASpinner.template",
          R"({"guid": "b83dfc0a5ad994b9d9f343a791779993", "root": {"name": "Plain"}})");
    ClearLogs();
    EXPECT_EQ(LoadingSpinner::Create(), nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "holds no LoadingSpinner"), 1u);
    // The copy is looked for a frame later, so one that is destroyed at the end of the frame
    // counts as gone.
    Step();
    EXPECT_EQ(Engine::GameObject::Find("Plain"), nullptr);
}

TEST_F(ShellUtilityTest, ASpinnerWithoutTextOrAnimatorStillWorks) {
    auto* spinner = Engine::GameObject::Create("Bare")->AddComponent<LoadingSpinner>();
    spinner->UpdateProgressImpl = [] { return 7; };
    EXPECT_FALSE(spinner->IsProgressTextEnabled());
    // Without a text there is nothing to switch on: the request is ignored and the getter keeps
    // answering false.
    spinner->SetIsProgressTextEnabled(true);
    EXPECT_FALSE(spinner->IsProgressTextEnabled());
    spinner->OnSceneDidTransitionOut(nullptr, nullptr);
    Step();
    EXPECT_TRUE(spinner->GetGameObject()->ActiveSelf());
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(ShellUtilityTest, DelayRunsAfterATenthOfASecondOfGameTime) {
    int calls = 0;
    Engine::TimeSettings settings = Engine::Time::GetSettings();
    settings.timeScale = 0.5f;
    Engine::Time::SetSettings(settings);
    PelkApp::CoroutineRunner::Delay([&] { ++calls; });
    // A null action is accepted; the log count below shows that it raises neither an error nor an
    // exception when its time comes.
    PelkApp::CoroutineRunner::Delay(nullptr);
    // 1/60 s frames at half speed: 0.1 s of game time takes 12 frames.
    Step(11);
    EXPECT_EQ(calls, 0);
    // The checks stand on both sides of the exact frame: 11 frames make 0.092 s of game time and
    // 13 make 0.108 s, so rounding at the twelfth can't tip the result.
    Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Exception), 0u);

    PelkApp::CoroutineRunner* runner = PelkApp::CoroutineRunner::Instance();
    EXPECT_EQ(runner->GetGameObject()->Name(), "CoroutineRunner");
    EXPECT_EQ(runner->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_EQ(PelkApp::CoroutineRunner::Instance(), runner);
    // Destroyed at once and not at the end of the frame, so the next Instance() already has to
    // notice that its runner is gone.
    Engine::Object::DestroyImmediate(runner->GetGameObject());
    EXPECT_NE(PelkApp::CoroutineRunner::Instance(), nullptr) << "made again once destroyed";
}

TEST_F(ShellUtilityTest, TheTransformTakesTheBaseValuesCombinedWithTheEffects) {
    Engine::GameObject* object = Engine::GameObject::Create("Kite");
    auto* controller = object->AddComponent<PelkApp::TransformController>();
    Engine::Transform* transform = object->GetTransform();

    // Equal to the stored base: the transform is not touched.
    transform->SetLocalPosition(Vector3(9, 9, 9));
    // The setter compares with the controller's own stored base, still (0, 0, 0), and not with the
    // transform. That is why the (9, 9, 9) written from outside survives.
    controller->SetLocalPosition(Vector3(0, 0, 0));
    EXPECT_EQ(transform->LocalPosition(), Vector3(9, 9, 9));

    controller->SetLocalPosition(Vector3(1, 2, 3));
    EXPECT_EQ(transform->LocalPosition(), Vector3(1, 2, 3)) << "no effects: exactly the base";
    EXPECT_EQ(transform->LocalScale(), Vector3(1, 1, 1));

    auto* a = object->AddComponent<AppTest::Nudge>();
    a->m_Offset = Vector3(1, 0, 0);
    a->m_Factor = Vector3(2, 1, 1);
    auto* b = object->AddComponent<AppTest::Nudge>();
    b->m_Offset = Vector3(0, -1, 0.5f);
    b->m_Factor = Vector3(1, 3, 0.5f);
    // The effects were collected, as an empty set, before a and b were added, so the scale is
    // still exactly the base. Whoever adds an effect later has to call RefreshEffects.
    controller->SetLocalScale(Vector3(2, 2, 2));
    EXPECT_EQ(transform->LocalScale(), Vector3(2, 2, 2)) << "effects are collected on first use only";

    controller->RefreshEffects();
    // Offsets add up and factors multiply: position (1, 2, 3) + (1, 0, 0) + (0, -1, 0.5) gives (2,
    // 1, 3.5), and scale (1, 1, 1) times (2, 1, 1) times (1, 3, 0.5) gives (2, 3, 0.5). The
    // position has picked up its offsets although just the scale is set here.
    controller->SetLocalScale(Vector3(1, 1, 1));
    EXPECT_EQ(transform->LocalPosition(), Vector3(2, 1, 3.5f));
    EXPECT_EQ(transform->LocalScale(), Vector3(2, 3, 0.5f));
    EXPECT_EQ(controller->LocalPosition(), Vector3(1, 2, 3)) << "the base keeps its value";
}

TEST_F(ShellUtilityTest, TouchPrioritiesFollowTheDepthOrderFromTheBasePriority) {
    Engine::GameObject* groupObject = Engine::GameObject::Create("Group");
    auto* group = groupObject->AddComponent<PelkUtils::DepthGroup>();
    group->Spacing = 1.0f;
    auto* prioritizer = groupObject->AddComponent<PelkApp::DepthGroupTouchAreaPrioritizer>();
    prioritizer->BasePriority = 20;

    std::vector<PelkTouch::TouchArea*> areas;
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* member = Engine::GameObject::Create("Member");
        areas.push_back(member->AddComponent<PelkTouch::TouchArea>());
        group->AddElement(member->AddComponent<PelkUtils::DepthGroupElement>());
    }
    // A member without a touch area is ignored.
    group->AddElement(Engine::GameObject::Create("Plain")->AddComponent<PelkUtils::DepthGroupElement>());
    // Priorities count up from BasePriority in the order the members were added: 20, 21, 22.
    EXPECT_EQ(areas[0]->Priority(), 20);
    EXPECT_EQ(areas[1]->Priority(), 21);
    EXPECT_EQ(areas[2]->Priority(), 22);

    // Disabled, it stops listening.
    prioritizer->SetEnabled(false);
    // The first member leaves while nobody listens, so areas[1] keeps its 21. After enabling, the
    // next CompactElements passes the new order on, and the two remaining areas move up to 20 and
    // 21.
    group->RemoveElement(group->Elements().front());
    group->CompactElements();
    EXPECT_EQ(areas[1]->Priority(), 21);
    prioritizer->SetEnabled(true);
    group->CompactElements();
    EXPECT_EQ(areas[1]->Priority(), 20);
    EXPECT_EQ(areas[2]->Priority(), 21);
}

TEST_F(ShellUtilityTest, ThePrioritizerWithoutADepthGroupDoesNothing) {
    auto* prioritizer = Engine::GameObject::Create("Alone")->AddComponent<PelkApp::DepthGroupTouchAreaPrioritizer>();
    prioritizer->SetEnabled(false);
    EXPECT_EQ(prioritizer->GetDepthGroup(), nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

class AppStringsTest : public Support::EngineTest {};

TEST_F(AppStringsTest, TheShellTableAnswersWithItsDefaultsAsFallback) {
    const std::string key = "NavigateToErrorSceneController.Error.Text.Default";
    const PelkLocalization::Locale french("fr-FR");
    // The default "x" differs from the table's texts, so getting it back would mean the key was
    // not found. The French text is checked just for that and its wording is left open.
    EXPECT_EQ(PelkApp::LocalizationUtil::GetString(key, "x", PelkLocalization::Locale("en-GB")),
              "Something went wrong. Please try again!");
    EXPECT_NE(PelkApp::LocalizationUtil::GetString(key, "x", french), "x");
    // An unknown key falls back to the given format, which still gets its arguments filled in.
    EXPECT_EQ(PelkApp::LocalizationUtil::GetStringFormat("Missing.Key", "{0} of {1}", 2, 3), "2 of 3");
    EXPECT_EQ(PelkApp::LocalizationUtil::Strings(), PelkApp::LocalizationUtil::Strings()) << "loaded once and kept";
}

class MissingAppStringsTest : public Support::MapTest {};

TEST_F(MissingAppStringsTest, WithoutTheTableTheDefaultsAnswer) {
    // Two lookups and one logged error: the failed load is reported once and not again with the
    // next string.
    EXPECT_EQ(PelkApp::LocalizationUtil::GetString("any", "fallback"), "fallback");
    EXPECT_EQ(PelkApp::LocalizationUtil::GetString("any", "again"), "again");
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "[LocalizationUtil] Could not load the string table"), 1u);
}

} // namespace
