/*
 * Drives a BubblePlaneController and a plane through capture, hold, pop, launch, time-out and tap,
 * checking both after a set number of frames. The fixture starts the plane out of the bubble's
 * reach; tests then set its position outright and step frames so that the contact is noticed.
 * WatchedBubble writes into the fixture's PopNotes, which outlive the bubble. Tests with several
 * cases rebuild the scene for each one.
 */
#include "InteractiveTest.h"
#include "TouchSteps.h"

#include "src/game/flying/CameraController.h"
#include "src/game/flying/buffs/Buff.h"
#include "src/game/flying/buffs/BuffController.h"

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

#include "src/game/interactive/BubblePlaneController.h"

#include <vector>

namespace {

using namespace InteractiveTest;
using Aerivo::Flying::PlaneControllerState;
using Aerivo::Interactive::BubblePlaneController;
using BubbleState = BubblePlaneController::BubblePlaneControllerState;

// The plane's state and scale when a bubble's pop hook ran (kept by the test: the bubble goes soon after).
struct PopNotes {
    std::vector<PlaneControllerState> planeStates;
    std::vector<float> planeScales;
};

class WatchedBubble : public BubblePlaneController {
public:
    PopNotes* notes = nullptr;

protected:
    // Reads the plane before calling the base hook, so the notes show how the controller had left
    // it on entry. The current plane and notes must both be set, as neither is checked for null.
    void OnPop() override {
        auto* plane = PlaneController::Current();
        notes->planeStates.push_back(plane->State());
        notes->planeScales.push_back(plane->GetTransform()->LocalScale().x);
        BubblePlaneController::OnPop();
    }
};

// A bubble at the origin with a 2 x 2 trigger and a scale child; the plane flies at altitude 50.
class BubbleTest : public InteractiveTest::InteractiveTest {
public:
    // Turns false once the bubble is destroyed, which lets tests ask whether it still exists.
    Engine::Ref<WatchedBubble> bubble;
    PopNotes popped;

    void SetUp() override {
        InteractiveTest::SetUp();
        plane->SetIsFlying(true);
        plane->GetTransform()->SetPosition({-20, 50, 0});
        GameObject* object = MakeTriggerObject("Bubble");
        object->GetTransform()->SetPosition({0, 50, 0});
        GameObject* scale = GameObject::Create("Scale");
        scale->GetTransform()->SetParent(object->GetTransform(), false);
        bubble = object->AddComponent<WatchedBubble>();
        bubble->SetScaleTransform(scale->GetTransform());
        // Cases call SetUp again on the same fixture, so old notes must go: the pop at altitude
        // 101 would otherwise find two entries, one left from the pop at 4.
        popped = {};
        bubble->notes = &popped;
        bubble->SetDriftWhenIdle(false);
        Step();
    }
    void Capture() {
        FlyTo(0);
        plane->GetTransform()->SetPosition({0, 50, 0});
    }
    void FlyTo(float x) {
        plane->GetTransform()->SetPosition({x, 50, 0});
        Step(2);
    }
};

TEST_F(BubbleTest, AFlyingPlaneIsCapturedAndAHeldOneRefused) {
    for (bool heldElsewhere : {false, true}) {
        // The framework has run SetUp before the body and runs TearDown after it, so each pass
        // closes the open scene first and the last one leaves its scene open.
        TearDown();
        SetUp();
        if (heldElsewhere) {
            ASSERT_TRUE(plane->DisableFlight());
        }
        FlyTo(0);
        EXPECT_EQ(bubble->State(), heldElsewhere ? BubbleState::Idle : BubbleState::AbsorbPlane) << heldElsewhere;
        EXPECT_EQ(bubble->Plane(), heldElsewhere ? nullptr : plane) << heldElsewhere;
        // The cull callback is empty unless the bubble holds a plane, so it is tested as a bool
        // here and called only in the capturing case.
        EXPECT_EQ(static_cast<bool>(bubble->CanBeDistanceCulled()), !heldElsewhere) << heldElsewhere;
        if (!heldElsewhere) {
            EXPECT_FALSE(bubble->CanBeDistanceCulled()(0.0f)) << "a holding bubble is never culled";
        }
    }
}

TEST_F(BubbleTest, AContainedPlaneIsLetGoOnlyAtTheAltitudeLimitsWhenTheBubbleHasNoDuration) {
    struct Case {
        float altitude;
        bool pops;
    };
    for (const Case& c : std::vector<Case>{{50, false}, {4, true}, {101, true}}) {
        TearDown();
        SetUp();
        // Zero means no time limit, which leaves the altitude as the cause of a pop.
        bubble->SetDuration(0);
        bubble->SetGravityScale(0);
        Capture();
        Step(70);
        ASSERT_TRUE(bubble) << c.altitude;
        ASSERT_EQ(bubble->State(), BubbleState::ContainPlane) << "one second after the capture";
        plane->GetTransform()->SetPosition({0, c.altitude, 0});
        // A pop is due on the very next frame; the other case waits 600 frames, ten seconds at 60
        // per second, to show that time alone does not end the hold.
        Step(c.pops ? 1 : 600);
        if (c.pops) {
            ASSERT_EQ(popped.planeStates.size(), 1u) << c.altitude;
            EXPECT_EQ(popped.planeStates[0], PlaneControllerState::Flying) << "restored before the pop hook";
            EXPECT_EQ(popped.planeScales[0], 1.0f);
            Step();
            EXPECT_FALSE(bubble) << "destroyed once its sounds and particles are over";
        } else {
            ASSERT_TRUE(bubble) << "never times out";
            EXPECT_EQ(bubble->State(), BubbleState::ContainPlane);
            EXPECT_EQ(plane->State(), PlaneControllerState::FlightDisabled);
        }
    }
}

TEST_F(BubbleTest, TheBuffIsOnThePlaneFromTheCaptureToThePop) {
    using Aerivo::Flying::Buffs::BuffController;
    for (bool withBuff : {true, false}) {
        TearDown();
        SetUp();
        GameObject* buff = GameObject::Create("Bubble Buff");
        // Parked far from the plane and the bubble, so the buff can reach the plane only by way of
        // the bubble.
        buff->GetTransform()->SetPosition({1000, 1000, 0});
        buff->AddComponent<Aerivo::Flying::Buffs::Buff>();
        if (withBuff) bubble->SetBuff(Shared(buff));
        BuffController* buffs = BuffController::Instance();
        ASSERT_NE(buffs, nullptr);
        Capture();
        const std::vector<Aerivo::Flying::Buffs::IBuff*> held = buffs->BuffsOf(plane);
        ASSERT_EQ(held.size(), withBuff ? 1u : 0u);
        EXPECT_EQ(bubble->CurrentAppliedBuff(), withBuff ? held.front() : nullptr);
        if (withBuff) {
            EXPECT_EQ(held.front()->BuffSource(), bubble->GetTransform()) << "given by the bubble";
        }
        Step(30);
        EXPECT_EQ(buffs->BuffsOf(plane).size(), held.size()) << withBuff << ": kept while held";
        // No frame is stepped before the checks, so the buff must come off inside this call.
        bubble->SetState(BubbleState::Pop);
        EXPECT_TRUE(buffs->BuffsOf(plane).empty()) << withBuff << ": taken off by the pop";
        EXPECT_EQ(bubble->CurrentAppliedBuff(), nullptr);
    }
}

TEST_F(BubbleTest, AnIdleBubbleTimesOutOnlyWithADuration) {
    for (float duration : {4.0f, 0.0f}) {
        TearDown();
        SetUp();
        bubble->SetDuration(duration);
        // 245 frames are about 4.08 s, just past the 4 s duration.
        Step(4 * 60 + 5);
        EXPECT_EQ(bubble && bubble->State() == BubbleState::Idle, duration == 0.0f) << duration;
    }
}

TEST_F(BubbleTest, ALaunchedBubbleSettlesWhereItStopsOrPopsAboveTheSky) {
    struct Case {
        Engine::Vector2 velocity;
        BubbleState settles;
    };
    for (const Case& c : std::vector<Case>{{{1, 0.5f}, BubbleState::Idle}, {{0, 200}, BubbleState::Pop}}) {
        TearDown();
        SetUp();
        bubble->Launch(c.velocity);
        EXPECT_EQ(bubble->State(), BubbleState::Launched);
        int frames = 0;
        // The bubble is tested first because a pop may destroy it between frames. The limit of 600
        // frames makes a bubble that never settles fail the checks below instead of hanging the
        // test.
        while (bubble && bubble->State() == BubbleState::Launched && frames++ < 600)
            Step();
        if (c.settles == BubbleState::Pop) {
            EXPECT_TRUE(!bubble || bubble->State() == BubbleState::Pop);
        } else {
            ASSERT_TRUE(bubble);
            EXPECT_EQ(bubble->State(), c.settles);
        }
    }
}

class StillCamera : public Aerivo::Flying::CameraController {
protected:
    void LateUpdate() override {}
};

TEST_F(BubbleTest, ATapOnTheBubblePopsItATapBesideItDoesNot) {
    struct Case {
        const char* name;
        float x;
        bool pops;
    };
    for (const Case& c : std::vector<Case>{{"on it", 0.5f, true}, {"beside it", 3.0f, false}}) {
        TearDown();
        SetUp();
        // A flight camera over the bubble: 200 x 100 pixels, ten per unit.
        Engine::Screen::SetResolution(200, 100);
        GameObject* eye = GameObject::Create("Flight Camera");
        eye->GetTransform()->SetPosition({0, 50, -10});
        auto* camera = eye->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetEnabled(false);
        eye->AddComponent<StillCamera>();
        Step();
        // The bubble's centre is at pixel 100, so 0.5 gives 105, on the bubble, and 3 gives 130,
        // outside the one-unit half width of its trigger.
        const float x = 100 + 10 * c.x;
        Support::PlayTouches(Host(), {{0, 1, "Began", x, 50}, {1, 1, "Ended", x, 50}});
        Step(3);
        EXPECT_EQ(!bubble || bubble->State() == BubbleState::Pop, c.pops) << c.name;
    }
}

} // namespace
