/*
 * Checks when the flying scene shows its hints: after ten seconds without a touch one of two
 * buttons appears, chosen by whether the plane has rolled, and it goes away at the next touch or
 * when the flight ends. Time passes in stepped frames, and several waits stop five frames short of
 * the limit before crossing it. The scene state switches the hint controller on and off, while the
 * plane's height together with a held finger can retire it until the next flight.
 */
#include "GameTest.h"
#include "StillPlane.h"
#include "TouchSteps.h"

#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/HintController.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/ui/Button.h"
#include "src/touch/Touch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"

#include <memory>
#include <string>

namespace {

using Aerivo::Flying::FlyingSceneController;
using Aerivo::Flying::FlyingSceneState;
using Aerivo::Flying::HintController;
using Aerivo::Flying::PlaneController;
using Aerivo::Flying::PlaneControllerState;
using Aerivo::UI::Button;
using Engine::GameObject;

// Frames in a simulated second, as Step counts frames: 10 * Second - 5 is 595 frames, just short
// of the ten-second limit.
constexpr int Second = 60;

// The flying scene's root controller with the hint controller and its two hint buttons below it, and a flying
// plane at altitude 10 (no world); the trip starts in flight.
class HintTest : public GameTest::DeviceTest {
public:
    void SetUp() override {
        DeviceTest::SetUp();
        Engine::Screen::SetResolution(200, 100);
        GameObject* root = GameObject::Create("Flying");
        m_Scene = root->AddComponent<FlyingSceneController>();
        m_Left = MakeButton("Left", root);
        m_Right = MakeButton("Right", root);
        GameObject* hints = GameObject::Create("Hints");
        hints->GetTransform()->SetParent(root->GetTransform(), false);
        m_Hints = hints->AddComponent<HintController>();
        m_Hints->SetHints(m_Left, m_Right);
        GameObject* plane = GameObject::Create("Plane");
        plane->GetTransform()->SetPosition({0, 10, 0});
        m_Plane = plane->AddComponent<FlyingTest::StillPlane>();
        m_Plane->SetState(PlaneControllerState::Flying);
        // The objects get a frame before the scene enters flight, so the change to Flying reaches
        // components that have already run once.
        Step();
        m_Scene->SetState(FlyingSceneState::Flying);
    }

    static Button* MakeButton(const std::string& name, GameObject* parent) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetParent(parent->GetTransform(), false);
        GameObject::Create("Scale")->GetTransform()->SetParent(object->GetTransform(), false);
        Button* button = object->AddComponent<Button>();
        // Hidden from the start, so a button found Active later was shown during the test.
        button->HideImmediate();
        return button;
    }
    bool Shown(Button* button) { return button->State() == Button::ButtonState::Active; }

    FlyingSceneController* m_Scene = nullptr;
    HintController* m_Hints = nullptr;
    Button* m_Left = nullptr;
    Button* m_Right = nullptr;
    PlaneController* m_Plane = nullptr;
};

TEST_F(HintTest, AFingerOnTheScreenKeepsTheHintsAway) {
    // The finger rests for 900 frames, longer than the ten idle seconds, so a count that ignored a
    // resting finger would already show a hint.
    Support::PlayTouches(Host(), {{0, 0, "began", 50, 50}, {15 * Second, 0, "ended", 50, 50}});
    Step(15 * Second);
    EXPECT_FALSE(Shown(m_Right));
    EXPECT_FALSE(Shown(m_Left));
    Step(10 * Second - 5);
    EXPECT_FALSE(Shown(m_Right)) << "idle counts from the finger's last frame";
    Step(10);
    EXPECT_TRUE(Shown(m_Right));
}

TEST_F(HintTest, AfterTenIdleSecondsTheFacingSideShowsUntilTheNextTouch) {
    for (const bool rolled : {false, true}) {
        SCOPED_TRACE(rolled);
        // A plane that has rolled calls for the left button, one that has not for the right; the
        // two must not show together.
        m_Plane->SetHasRolled(rolled);
        Step(10 * Second - 5);
        EXPECT_FALSE(Shown(m_Right));
        Step(10);
        EXPECT_EQ(Shown(m_Left), rolled);
        EXPECT_EQ(Shown(m_Right), !rolled);
        Support::PlayTouches(Host(), {{0, 0, "began", 150, 20}, {1, 0, "ended", 150, 20}});
        Step(2);
        EXPECT_FALSE(Shown(m_Left));
        EXPECT_FALSE(Shown(m_Right));
        Step(Second);
    }
}

TEST_F(HintTest, HoldingThePlaneHighRetiresTheHintsForTheFlight) {
    // Height 71 with a finger on the plane retires the hints, while the next test shows that 60
    // with a finger or 80 without one does not. Both conditions have to hold at the same time.
    m_Plane->GetTransform()->SetPosition({0, 71, 0});
    m_Plane->SetTouch(std::make_shared<PelkTouch::Touch>());
    Step();
    EXPECT_FALSE(m_Hints->Enabled());
    m_Plane->SetTouch(nullptr);
    m_Plane->GetTransform()->SetPosition({0, 10, 0});
    // Twice the idle limit passes with both conditions gone, so the retirement has to outlast its
    // cause.
    Step(20 * Second);
    EXPECT_FALSE(Shown(m_Right)) << "even low and alone";

    m_Scene->SetState(FlyingSceneState::PlaneExitingPreMoments);
    m_Scene->SetState(FlyingSceneState::ShowingMoments);
    EXPECT_FALSE(m_Hints->Enabled());
    // The scene goes round through the hangar and the take-off; the hints, still off while the
    // moments are shown, are back once Flying is entered again.
    m_Scene->SetState(FlyingSceneState::InHangar);
    m_Scene->SetState(FlyingSceneState::PreparingToLoad);
    m_Scene->SetState(FlyingSceneState::AwaitingTakeOff);
    m_Scene->SetState(FlyingSceneState::Flying);
    EXPECT_TRUE(m_Hints->Enabled()) << "the next flight";
    Step(10 * Second + 5);
    EXPECT_TRUE(Shown(m_Right));
}

TEST_F(HintTest, HighWithoutAFingerOrHeldLowKeepsTheHints) {
    m_Plane->GetTransform()->SetPosition({0, 80, 0});
    Step(Second);
    m_Plane->GetTransform()->SetPosition({0, 60, 0});
    m_Plane->SetTouch(std::make_shared<PelkTouch::Touch>());
    Step(Second);
    EXPECT_TRUE(m_Hints->Enabled());
}

TEST_F(HintTest, LeavingTheFlightHidesTheHintsAndAMissingHintIsSkipped) {
    Step(10 * Second + 5);
    ASSERT_TRUE(Shown(m_Right));
    m_Scene->SetState(FlyingSceneState::PlaneExitingPreMoments);
    EXPECT_FALSE(Shown(m_Right));
    EXPECT_FALSE(m_Hints->Enabled());

    // The rolled plane calls for the left hint, which is now missing. The right one must not stand
    // in for it, and the null must not be used.
    m_Hints->SetHints(nullptr, m_Right);
    m_Plane->SetHasRolled(true);
    m_Scene->SetState(FlyingSceneState::ShowingMoments);
    m_Scene->SetState(FlyingSceneState::InHangar);
    m_Scene->SetState(FlyingSceneState::PreparingToLoad);
    m_Scene->SetState(FlyingSceneState::AwaitingTakeOff);
    m_Scene->SetState(FlyingSceneState::Flying);
    Step(10 * Second + 5);
    EXPECT_FALSE(Shown(m_Right));
}

} // namespace
