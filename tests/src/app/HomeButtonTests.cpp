/*
 * Drives the home button through its states with simulated fingers and frames. Make builds the
 * object tree that the button expects and wakes it; Down, Up, Tap and Wait then feed input and
 * time, and the tests read the state, the icons, the touch areas and the count of fired actions. A
 * first tap arms the button and a second one fires it, while a tap that comes too soon, a long
 * wait or a finger elsewhere disarms it. Further tests cover hiding, delayed showing, the limits
 * by project type and setting the action by name.
 */
#include "ShellTest.h"

#include "src/app/HomeButton.h"
#include "src/layout/Artboard.h"
#include "src/touch/TouchArea.h"
#include "src/touch/TouchAreaObserver.h"
#include "src/utils/BounceScaleBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/data/Type.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using PelkApp::HomeButton;
using States = PelkApp::HomeButton::States;

// A home button in the middle of the screen (64 pixels wide) under an artboard with its camera, built part by
// part before the button component wakes. The artboard lays out in points from its top left corner.
class HomeButtonTest : public Support::MapTest {
public:
    void SetUp() override {
        MapTest::SetUp();
        Engine::Screen::SetDpi(160);
    }

    // The root stays inactive while its children and components are added, so the button wakes
    // with all its parts in place. The configure callback runs before that, which lets a test
    // choose fields that are read on waking. Action is assigned after configure, so a test that
    // needs another action must replace it on the returned button.
    HomeButton* Make(const std::function<void(HomeButton&)>& configure = {}) {
        GameObject* root = GameObject::Create("HomeButton");
        root->SetActive(false);
        GameObject* artboard = Child(root, "Artboard");
        artboard->AddComponent<PelkLayout::Artboard>();
        GameObject* cameraObject = Child(artboard, "Camera");
        cameraObject->GetTransform()->SetLocalPosition({0, 0, -10});
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        GameObject* meshes = Child(artboard, "Meshes");
        // The bounces start disabled, so finding one enabled later shows that the button switched
        // it on.
        for (const char* icon : {"Confirm", "Home"})
            Child(meshes, icon)->AddComponent<PelkUtils::BounceScaleBehaviour>()->SetEnabled(false);
        // As authored: the confirm icon waits hidden.
        meshes->GetTransform()->Find("Confirm")->GetGameObject()->SetActive(false);
        GameObject* button = Child(artboard, "Button");
        // The artboard's y axis points up from its top left corner, so -320 here is the touch
        // position y = 320 used by Down and Up.
        button->GetTransform()->SetLocalPosition({568, -320, 0});
        auto* area = button->AddComponent<PelkTouch::TouchArea>();
        area->SetCamera(camera);
        area->SetUseRendererBounds(false);
        // These are half sizes: the area covers x from 536 to 600 and y from 288 to 352, which
        // leaves the finger at (100, 100) well outside.
        area->SetExtents({32, 32});
        area->SetPriority(50);
        button->AddComponent<PelkTouch::TouchAreaObserver>();
        HomeButton* home = root->AddComponent<HomeButton>();
        if (configure) configure(*home);
        home->Action = [this] { ++m_Fired; };
        root->SetActive(true);
        return home;
    }

    static GameObject* Child(GameObject* parent, const char* name) {
        GameObject* child = GameObject::Create(name);
        child->GetTransform()->SetParent(parent->GetTransform(), false);
        return child;
    }

    // Each finger event is followed by a frame, so press and release are handled in separate
    // frames and a tap takes two.
    void Down(Engine::Vector2 at = {568, 320}) {
        Engine::InputSubsystem::Current().FingerDown(0, at);
        Step();
    }
    void Up(Engine::Vector2 at = {568, 320}) {
        Engine::InputSubsystem::Current().FingerUp(0, at);
        Step();
    }
    void Tap() {
        Down();
        Up();
    }
    // Turns seconds into whole frames at 60 per second, rounded to the nearest: 0.067 gives 4,
    // 0.467 gives 28 and 3.1 gives 186.
    void Wait(float seconds) { Step(static_cast<int>(std::lround(seconds * 60))); }

    int m_Fired = 0;
};

// One move of the child's: a tap on the button, a wait (seconds), a drag that ends on the button, a finger
// put down (and lifted) far from it.
struct Move {
    enum Kind { Tap, Wait, Drag, DownElsewhere } kind;
    // Read for the Wait kind; the other kinds leave it at zero.
    float seconds = 0;
};

// The state and the number of fired actions are those expected after the last move, not after each
// one.
struct GestureCase {
    const char* name;
    std::vector<Move> moves;
    States state;
    int fired;
};

class HomeButtonGestureTest : public HomeButtonTest, public ::testing::WithParamInterface<GestureCase> {};

// Worked timings: a wait of 0.067 s is 4 frames, and with the 2 of the second tap the taps end 6
// frames, a tenth of a second, apart, which disarms. A wait of 0.467 s is 28 frames, so they end
// 30 frames, half a second, apart, which fires.
TEST_P(HomeButtonGestureTest, TapsArmFireAndDisarm) {
    HomeButton* home = Make();
    Step();
    ASSERT_EQ(home->State(), States::Showing);
    for (const Move& move : GetParam().moves) {
        switch (move.kind) {
            case Move::Tap:
                Tap();
                break;
            case Move::Wait:
                Wait(move.seconds);
                break;
            case Move::Drag:
                Down();
                // The finger leaves the area and comes back to its centre before lifting. The
                // release position is thus the same as a tap's, and it is the movement that must
                // keep the drag from counting.
                for (int x : {600, 650, 700, 650, 568}) {
                    Engine::InputSubsystem::Current().FingerMove(0, {static_cast<float>(x), 320});
                    Step();
                }
                Up();
                break;
            case Move::DownElsewhere:
                Down({100, 100});
                Up({100, 100});
                break;
        }
    }
    EXPECT_EQ(home->State(), GetParam().state);
    EXPECT_EQ(m_Fired, GetParam().fired);
    // The icon and both touch areas follow from the state: the confirm icon shows while armed or
    // fired, the button stops taking touches once fired, and the dismiss area listens while armed.
    EXPECT_EQ(home->ConfirmIcon()->ActiveSelf(),
              GetParam().state == States::Armed || GetParam().state == States::Fired);
    EXPECT_EQ(home->ButtonTouchArea()->Enabled(), GetParam().state != States::Fired);
    EXPECT_EQ(home->DismissArea()->Enabled(), GetParam().state == States::Armed);
}

// Taps are 2 frames (down, up); a wait of w seconds puts the next tap's end w + 2 frames after the last.
INSTANTIATE_TEST_SUITE_P(
    Gestures, HomeButtonGestureTest,
    ::testing::Values(
        GestureCase{"OneTapArms", {{Move::Tap}}, States::Armed, 0},
        GestureCase{"TapsATenthApartDisarm", {{Move::Tap}, {Move::Wait, 0.067f}, {Move::Tap}}, States::Showing, 0},
        GestureCase{"TapsHalfASecondApartFireOnce", {{Move::Tap}, {Move::Wait, 0.467f}, {Move::Tap}}, States::Fired, 1},
        GestureCase{"AFiredButtonTakesNoMoreTaps",
                    {{Move::Tap}, {Move::Wait, 0.5f}, {Move::Tap}, {Move::Wait, 0.5f}, {Move::Tap}},
                    States::Fired,
                    1},
        GestureCase{"ThreeSecondsUnattendedDisarm", {{Move::Tap}, {Move::Wait, 3.1f}}, States::Showing, 0},
        GestureCase{"ADragDoesNothing", {{Move::Drag}}, States::Showing, 0},
        GestureCase{"ADragWhileArmedDoesNotFire", {{Move::Tap}, {Move::Wait, 0.5f}, {Move::Drag}}, States::Armed, 0},
        GestureCase{
            "AFingerElsewhereDisarms", {{Move::Tap}, {Move::Wait, 0.3f}, {Move::DownElsewhere}}, States::Showing, 0}),
    [](const ::testing::TestParamInfo<GestureCase>& param) { return std::string(param.param.name); });

TEST_F(HomeButtonTest, DisarmingByTimeBouncesTheHomeIcon) {
    HomeButton* home = Make();
    Step();
    Tap();
    EXPECT_FALSE(home->HomeIcon()->ActiveSelf());
    // 186 frames, just past the three seconds after which an unattended button disarms.
    Wait(3.1f);
    EXPECT_EQ(home->State(), States::Showing);
    EXPECT_TRUE(home->HomeIcon()->ActiveSelf());
    EXPECT_TRUE(home->HomeIcon()->GetComponent<PelkUtils::BounceScaleBehaviour>()->Enabled());
}

TEST_F(HomeButtonTest, SkippingTheArmedPhaseFiresAtOnceAndNoActionIsAWarning) {
    HomeButton* home = Make([](HomeButton& button) { button.SkipArmedPhase = true; });
    // Done after Make, which installs the counting action itself. The button still reaches Fired
    // without an action and logs one warning.
    home->Action = nullptr;
    Step();
    Tap();
    EXPECT_EQ(home->State(), States::Fired);
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, HomeButton::NoActionWarning), 1u);
    EXPECT_FALSE(home->ButtonTouchArea()->Enabled());
}

TEST_F(HomeButtonTest, StartedHiddenItShowsItselfAfterTheDelay) {
    HomeButton* home = Make([](HomeButton& button) {
        button.StartHidden = true;
        button.AutoShow = true;
        button.AutoShowDelay = 0.5f;
    });
    // Read without a Step, so the hidden state must already be set while the button wakes.
    EXPECT_EQ(home->State(), States::Hidden);
    EXPECT_FALSE(home->HomeIcon()->ActiveSelf());
    EXPECT_FALSE(home->ButtonTouchArea()->Enabled());
    // 24 frames are short of the 30 that the half-second delay takes; the 12 added below bring the
    // total to 36 and pass it.
    Wait(0.4f);
    EXPECT_EQ(home->State(), States::Hidden);
    Wait(0.2f);
    EXPECT_EQ(home->State(), States::Showing);
    EXPECT_TRUE(home->HomeIcon()->ActiveSelf());
    EXPECT_TRUE(home->ButtonTouchArea()->Enabled());
    Tap();
    EXPECT_EQ(home->State(), States::Armed);
}

TEST_F(HomeButtonTest, HidingShrinksTheHomeIconAndShowComesBackOnlyFromHiddenOrArmed) {
    HomeButton* home = Make();
    Step();
    home->Hide();
    EXPECT_EQ(home->State(), States::Hiding);
    // Taken after Hide and used as the base, so the check does not depend on the icon's starting
    // size. The expected 0.36 is 0.6 times 0.6, one factor for each of the two frames.
    const float before = home->HomeIcon()->GetTransform()->LocalScale().x;
    Step(2);
    EXPECT_NEAR(home->HomeIcon()->GetTransform()->LocalScale().x, before * 0.36f, 1e-4f);
    // Show is ignored while the button is still shrinking. HideImmediate ends the shrinking, and
    // the same call then works.
    home->Show();
    EXPECT_EQ(home->State(), States::Hiding);
    home->HideImmediate();
    home->Show();
    EXPECT_EQ(home->State(), States::Showing);
}

// Contents is the number written to the project settings, with -1 meaning that no settings file is
// written. The three flags go into the button's fields of the same meaning.
struct ProjectCase {
    int contents;
    bool byType, inComposite, inStandalone;
    bool shown;
};

TEST_F(HomeButtonTest, TheProjectsKindDecidesWhenRestrictedByIt) {
    // Without project settings the project counts as standalone.
    for (const ProjectCase& c : {ProjectCase{1, false, false, false, true}, ProjectCase{1, true, true, false, false},
                                 ProjectCase{1, true, false, true, true}, ProjectCase{3, true, true, false, true},
                                 ProjectCase{3, true, false, true, false}, ProjectCase{0, true, false, true, true},
                                 ProjectCase{-1, true, false, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.contents << " contents, " << c.byType << c.inComposite << c.inStandalone);
        std::filesystem::remove(Root() / "Resources/ProjectInfo.settings");
        // Removing the file is not enough if the store still holds the settings loaded for the
        // previous case, so they are released as well.
        Engine::AssetStore::Get().UnloadUnused();
        if (c.contents >= 0) ShellTest::ShellFixture::WriteProjectInfo(*this, c.contents);
        HomeButton* home = Make([&](HomeButton& button) {
            button.EnableByProjectType = c.byType;
            button.EnableInCompositeProject = c.inComposite;
            button.EnableInStandaloneProject = c.inStandalone;
        });
        EXPECT_EQ(home->CanDisplayInCurrentProject(), c.shown);
        EXPECT_EQ(home->State(), c.shown ? States::Showing : States::Hidden);
        Engine::Object::DestroyImmediate(home->GetGameObject());
    }
}

TEST_F(HomeButtonTest, ARestrictionByProjectTypeKeepsItHidden) {
    HomeButton* home = Make([](HomeButton& button) { button.EnableByProjectType = true; });
    Step();
    EXPECT_FALSE(home->CanDisplayInCurrentProject());
    EXPECT_EQ(home->State(), States::Hidden);
    home->Show();
    // Neither a direct nor a delayed request overrides the restriction; the three frames give the
    // zero delay time to run out.
    home->ShowAfterDelay(0);
    Step(3);
    EXPECT_EQ(home->State(), States::Hidden);
    Tap();
    EXPECT_EQ(m_Fired, 0);
}

// Modules that do not link the app shell (the playset) wire the button by name: "Action" takes their callback and
// the button's tap fires it.
TEST_F(HomeButtonTest, TheActionSetByNameFires) {
    HomeButton* home = Make([](HomeButton& button) { button.SkipArmedPhase = true; });
    const Engine::Type* type = Engine::Type::Find("PelkApp.HomeButton");
    ASSERT_NE(type, nullptr);
    int clicks = 0;
    // Replaces the action that Make installed, which is why m_Fired stays at zero while the new
    // callback counts the tap.
    EXPECT_TRUE(type->SetProperty(*home, "Action", [&clicks] { ++clicks; }));
    Step();
    Tap();
    EXPECT_EQ(home->State(), States::Fired);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(m_Fired, 0);
}

} // namespace
