/*
 * Checks when a plane flying upside down rolls over, what happens during the roll and how the
 * quick turnaround uses it. MakePlane builds a plane with a separate transform for its looks, adds
 * a roll animation and seats on request, steps once and then puts the plane in flight. A holder
 * component keeps the pitch fixed while frames are stepped until a roll starts. A listener below
 * the looks writes the notices of the roll, with the angle at that moment, into the fixture's
 * list, so that one comparison covers both their order and the state they saw.
 */
#include "EngineTest.h"

#include "src/game/flying/IPlaneRollObvserver.h"
#include "src/game/flying/IShiftable.h"
#include "src/game/flying/Passenger.h"
#include "src/game/flying/PassengerSeat.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/buffs/BuffController.h"
#include "src/mesh/MeshAnimation.h"
#include "src/mesh/MeshAnimationSource.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/touch/Touch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Aerivo::Flying::PassengerSeat;
using Aerivo::Flying::PlaneController;
using Aerivo::Flying::PlaneControllerState;
using Engine::GameObject;

// One frame's length as a float; time checks allow two of these, since a roll starts and ends on
// whole frames.
constexpr float Dt = static_cast<float>(Support::EngineTest::FrameDelta);

// How far the transform is turned about its local x axis, 0 to 180 degrees.
float AngleAboutX(const Engine::Transform* transform) {
    // The turned up vector gives the angle: at 30 degrees it is (0, cos 30, sin 30), and atan2
    // returns 30. The absolute value drops the direction of the turn, so 180 and -180 read the
    // same even when rounding flips the sign of z.
    const Engine::Vector3 up = transform->LocalRotation() * Engine::Vector3::Up();
    return std::fabs(std::atan2(up.z, up.y) * Engine::Mathf::Rad2Deg);
}

// Holds the plane's pitch before the plane steps, as a finger that keeps it there would.
class PitchHolder : public Engine::Behaviour {
public:
    // 180 is level flight upside down, the attitude in which the roll time counts.
    float pitch = 180;
    // A lower order runs earlier in the frame, so the plane with its default order sees the held
    // pitch. Running later, the holder would leave the plane a pitch it had changed itself.
    int ExecutionOrder() const override { return -10; }

protected:
    void Update() override { GetTransform()->SetLocalEulerAngles({0, 0, pitch}); }
};

// Writes what it is told, with the roll transform's x angle at that moment, into the shared list.
class Listener : public Engine::Behaviour,
                 public Aerivo::Flying::IShiftable,
                 public Aerivo::Flying::IPlaneRollObvserver {
public:
    // Both pointers are borrowed from the test and have to be set before the first notice, as Note
    // uses them unchecked. MakePlane does so right after adding the component.
    std::vector<std::string>* told = nullptr;
    Engine::Transform* roll = nullptr;
    void PreShift() override { Note("PreShift"); }
    void PostShift() override { Note("PostShift"); }
    void Shift(Engine::Vector2) override { Note("Shift"); }
    void OnPlaneRolled(bool hasRolled) override { Note(hasRolled ? "Rolled true" : "Rolled false"); }

private:
    void Note(const std::string& what) {
        // The angle is rounded to whole degrees so that float noise cannot change the text that
        // the tests compare.
        told->push_back(what + " at " + std::to_string(static_cast<int>(std::round(AngleAboutX(roll)))));
    }
};

// Doubles every speed.
class DoubleSpeed : public Aerivo::Flying::Buffs::BuffController {
public:
    // The target is ignored, so the factor of 2 holds for whoever asks.
    float GetSpeedScale(Aerivo::Flying::Buffs::IBuffable*) override { return 2; }
};

// Holds the plane, the transform of its looks and the list of notices. A further MakePlane call
// replaces the first two but does not clear the list.
class PlaneRollTest : public Support::EngineTest {
public:
    // A flying plane at altitude 20 with a roll transform; with `rollFrames`, a "Roll" animation of that many
    // frames at 10 per second beside an idle loop; with `seats`, that many seats.
    PlaneController* MakePlane(int rollFrames = 0, int seats = 0) {
        GameObject* object = GameObject::Create("Plane");
        object->GetTransform()->SetPosition({0, 20, 0});
        plane = object->AddComponent<PlaneController>();
        GameObject* rollObject = Child(object, "Roll");
        roll = rollObject->GetTransform();
        plane->SetVisualsTransform(roll);
        // The listener sits below the looks and is not registered anywhere, so the plane has to
        // find it in its own hierarchy.
        auto* listener = Child(rollObject, "Listener")->AddComponent<Listener>();
        listener->told = &told;
        listener->roll = roll;
        // Without frames no animation objects are made at all, which sends the plane down its
        // other path: turning the looks smoothly.
        if (rollFrames > 0) {
            GameObject* visuals = Child(rollObject, "Visuals");
            AddAnimation(visuals, "Idle", 4, true);
            AddAnimation(visuals, "Roll", rollFrames, false);
            visuals->AddComponent<PelkMesh::MeshAnimatorMultiplexer>(); // finds the animators when it wakes
        }
        for (int i = 0; i < seats; ++i)
            Child(object, "Seat")->AddComponent<PassengerSeat>();
        // The plane's own start runs in this step. State and ceiling are set afterwards, so that
        // the start cannot overwrite them.
        Step();
        plane->SetFlightCeiling(plane->MaxAltitude());
        plane->SetState(PlaneControllerState::Flying);
        return plane;
    }
    static GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* child = GameObject::Create(name);
        child->GetTransform()->SetParent(parent->GetTransform(), false);
        return child;
    }
    static void AddAnimation(GameObject* parent, const std::string& name, int frames, bool loop) {
        const Engine::Asset<Engine::Mesh> mesh = Engine::Mesh::Create({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
        auto animation = std::make_shared<PelkMesh::MeshAnimation>();
        animation->SetName(name);
        std::vector<PelkMesh::MeshAnimationFrame> list(static_cast<size_t>(frames));
        for (auto& frame : list)
            frame.SetMeshes({mesh});
        PelkMesh::MeshAnimationLayer layer;
        layer.SetMeshes({mesh});
        animation->SetFrames(list);
        animation->SetLayers({layer});
        animation->SetFramesPerSecond(10);
        animation->SetVersion(name + "_v1");
        GameObject* child = Child(parent, name);
        child->AddComponent<PelkMesh::MeshAnimationSource>()->SetAnimation(animation);
        child->AddComponent<PelkMesh::MeshAnimator>()->SetIsLoop(loop);
    }
    // The holder is returned so that a test can change the pitch in mid-flight; it takes effect on
    // the next step.
    PitchHolder* HoldPitch(float pitch) {
        auto* holder = plane->GetGameObject()->AddComponent<PitchHolder>();
        holder->pitch = pitch;
        return holder;
    }
    // Seconds stepped until a roll starts, or -1 after the limit.
    float SecondsUntilRoll(float limit) {
        const float start = Engine::Time::Time();
        // A plane that is already rolling gives 0, which is why callers assert a result above 0.
        // The limit is checked before stepping, so the wait can run about a frame over before -1
        // is returned.
        while (!plane->IsRolling()) {
            if (Engine::Time::Time() - start > limit) return -1;
            Step();
        }
        return Engine::Time::Time() - start;
    }
    float RollAngle() const { return AngleAboutX(roll); }
    std::vector<float> SeatScales() const {
        std::vector<float> scales;
        // The scales come in hierarchy order, so an index means the same seat from one call to the
        // next as long as the tree is not changed.
        for (PassengerSeat* seat : plane->GetComponentsInChildren<PassengerSeat>())
            scales.push_back(seat->GetTransform()->LocalScale().y);
        return scales;
    }

    PlaneController* plane = nullptr;
    Engine::Transform* roll = nullptr;
    std::vector<std::string> told;
};

// --- the roll check -----------------------------------------------------------------------------------------------

TEST_F(PlaneRollTest, UpsideDownNearLevelThePlaneRollsAfterTwoSecondsOrHalfASecondWithAStillFinger) {
    struct Case {
        const char* name;
        float pitch;
        bool stillFinger;
        float after; // -1: no roll
    };
    // The upside-down cases differ in their distance from level: none at 180, 35 degrees at 145
    // and 80 degrees at 100. The wait grows from two seconds to four and then to no roll at all,
    // and the limit of six seconds leaves room for the longest wait.
    for (const Case& c :
         {Case{"level, no finger", 180, false, 2.0f}, Case{"level, a still finger", 180, true, 0.5f},
          Case{"35 degrees from level", 145, false, 4.0f}, Case{"within 20 degrees of vertical", 100, false, -1},
          Case{"the right way up", 0, false, -1}}) {
        SCOPED_TRACE(c.name);
        MakePlane();
        HoldPitch(c.pitch);
        // A touch that is made here and not moved again counts as a still finger, which cuts the
        // two seconds to half a second.
        if (c.stillFinger) plane->SetTouch(std::make_shared<PelkTouch::Touch>());
        const float seconds = SecondsUntilRoll(6);
        if (c.after < 0) {
            EXPECT_EQ(seconds, -1);
        } else {
            EXPECT_NEAR(seconds, c.after, 2 * Dt);
        }
        // The next case makes a new plane, so this one goes at once, together with its pitch
        // holder and its listener.
        GameObject::DestroyImmediate(plane->GetGameObject());
    }
}

TEST_F(PlaneRollTest, LeavingTheNearLevelBandStartsTheTimeAgainAndARollingPlaneCountsNone) {
    MakePlane();
    PitchHolder* holder = HoldPitch(180);
    // Ninety frames are 1.5 s, short of the two seconds at which the roll would start.
    Step(90);
    EXPECT_NEAR(plane->UpsideDownFlightTime(), 1.5f, 2 * Dt);
    holder->pitch = 100;
    Step();
    EXPECT_EQ(plane->UpsideDownFlightTime(), 0);
    // -180 is the same attitude as 180 and has to count as level too. Had the earlier 1.5 s been
    // kept, the roll would come after only half a second.
    holder->pitch = -180;
    EXPECT_NEAR(SecondsUntilRoll(5), 2.0f, 2 * Dt) << "a full two seconds again";
    Step();
    EXPECT_EQ(plane->UpsideDownFlightTime(), 0) << "no time counts during the roll";
}

TEST_F(PlaneRollTest, RollStatusTurnsTheLooksAtOnceAndItsOwnValueChangesNothing) {
    MakePlane();
    plane->SetRollStatus(true);
    EXPECT_TRUE(plane->RollStatus());
    EXPECT_NEAR(RollAngle(), 180, 1e-3f);
    // The looks are turned to 30 by hand as a marker. Setting the same status again must leave
    // them there; had it written the rotation again, the angle would read 180.
    roll->SetLocalEulerAngles({30, 0, 0});
    plane->SetRollStatus(true);
    EXPECT_NEAR(RollAngle(), 30, 1e-3f);
    plane->SetRollStatus(false);
    EXPECT_NEAR(RollAngle(), 0, 1e-3f);
    EXPECT_TRUE(told.empty()) << "no roll, nobody told";
}

// --- the roll -----------------------------------------------------------------------------------------------------

TEST_F(PlaneRollTest, WithoutARollAnimationTheLooksTurnOverHalfASecondTellingNobody) {
    MakePlane(0, 1);
    HoldPitch(180);
    ASSERT_GT(SecondsUntilRoll(3), 0);
    float last = RollAngle();
    // The count starts at 1 because the step that ended the wait above already ran a frame of the
    // roll.
    int frames = 1;
    while (plane->IsRolling() && frames < 100) {
        Step();
        ++frames;
        // The turn may go only one way while it runs. The frame that ends the roll is left out
        // here and covered by the check for 180 below.
        if (plane->IsRolling()) {
            EXPECT_GE(RollAngle(), last - 1e-3f);
        }
        last = RollAngle();
    }
    EXPECT_NEAR(frames * Dt, 0.5f, 2 * Dt);
    EXPECT_NEAR(RollAngle(), 180, 1e-3f);
    EXPECT_TRUE(plane->HasRolled());
    EXPECT_EQ(SeatScales(), std::vector<float>{1}) << "the seats stay as they are";
    EXPECT_TRUE(told.empty());
}

TEST_F(PlaneRollTest, WithARollAnimationTheSeatsGoFlatTheLooksJumpBetweenShiftsAndTheSeatsGrowBack) {
    // Five frames at 10 per second last half a second.
    MakePlane(5, 2); // half a second of roll
    HoldPitch(180);
    ASSERT_GT(SecondsUntilRoll(3), 0);
    // The frame that starts the roll already halves the seats once. Four more give 1/4, 1/8, 1/16
    // and 1/32, and the frame after that sets them to 0. Powers of two are exact in floats, so
    // plain equality works.
    EXPECT_EQ(SeatScales(), (std::vector<float>{0.5f, 0.5f}));
    Step(4);
    EXPECT_EQ(SeatScales(), (std::vector<float>{1.0f / 32, 1.0f / 32})) << "five halvings";
    Step();
    EXPECT_EQ(SeatScales(), (std::vector<float>{0, 0})) << "flat while the animation plays";
    EXPECT_NEAR(RollAngle(), 0, 1e-3f);
    EXPECT_TRUE(told.empty());

    // The animation ends; the looks jump to the other side, wrapped in the shifts, and the observers hear of it.
    int frames = 0;
    while (told.empty() && frames < 120) {
        // Checked before the step, so the seats are known to be flat up to the frame in which the
        // looks jump.
        EXPECT_EQ(SeatScales(), (std::vector<float>{0, 0}));
        Step();
        ++frames;
    }
    // The angles prove the order: PreShift still sees the old side, PostShift the new one, and the
    // observers hear of the roll last. Things that note their position before the jump can so make
    // up for it afterwards.
    EXPECT_EQ(told, (std::vector<std::string>{"PreShift at 0", "PostShift at 180", "Rolled true at 180"}));
    EXPECT_TRUE(plane->IsRolling()) << "until the seats are back";
    // The observers have been told already, but the plane's own flag changes only when the seats
    // are back.
    EXPECT_FALSE(plane->HasRolled());

    // Each seat waits up to half a second, then doubles five times from 1/32 and is reset to 1.
    std::vector<std::vector<float>> seen;
    frames = 0;
    while (plane->IsRolling() && frames < 120) {
        Step();
        ++frames;
        // Recorded after the step, so the frame that ends the roll is included and the final scale
        // of 1 is among the samples.
        seen.push_back(SeatScales());
    }
    // The longest wait of half a second, plus five doublings at one per frame, which is 5 / 60 or
    // 1 / 12 s, plus two frames of tolerance.
    EXPECT_LE(frames * Dt, 0.5f + 1.0f / 12 + 2 * Dt);
    EXPECT_TRUE(plane->HasRolled());
    EXPECT_EQ(SeatScales(), (std::vector<float>{1, 1}));
    for (size_t seat = 0; seat < 2; ++seat) {
        std::vector<float> steps;
        // Leaves out the zeros at the start and then keeps a scale only when it differs from the
        // last one kept: 0, 0, 1/16, 1/8, 1/8 becomes 1/16, 1/8. So the random wait does not
        // matter, only the order of the sizes. The list starts at 1/16 because 1/32 is doubled
        // before a frame ends with it.
        for (const std::vector<float>& scales : seen)
            if (steps.empty() ? scales[seat] > 0 : scales[seat] != steps.back()) steps.push_back(scales[seat]);
        EXPECT_EQ(steps, (std::vector<float>{1.0f / 16, 1.0f / 8, 0.25f, 0.5f, 1})) << "seat " << seat;
    }
}

// --- the quick turnaround -----------------------------------------------------------------------------------------

TEST_F(PlaneRollTest, AQuickTurnaroundTurnsOnTheSpotAndFliesOnAtTheBuffScaledSpeed) {
    GameObject::Create("Buffs")->AddComponent<DoubleSpeed>();
    MakePlane();
    plane->SetTouch(std::make_shared<PelkTouch::Touch>()); // a finger keeps the speed the turnaround leaves
    plane->GetTransform()->SetLocalEulerAngles({0, 0, 10});
    // Asserted first, since the final speed below is built on a speed that already carries the
    // factor of 2.
    ASSERT_FLOAT_EQ(plane->TargetSpeed(), 2 * plane->BaseFlightSpeed());
    const Engine::Vector2 at = plane->Position();
    // Entering the state starts the roll and stops the plane within this call; the two checks that
    // follow need no step.
    plane->SetState(PlaneControllerState::QuickTurnaround);
    EXPECT_TRUE(plane->IsRolling()) << "it rolls as it turns";
    EXPECT_EQ(plane->TargetSpeed(), 0);
    int frames = 0;
    while (plane->State() == PlaneControllerState::QuickTurnaround && frames < 100) {
        Step();
        ++frames;
        EXPECT_EQ(plane->Position(), at) << "on the spot";
    }
    EXPECT_NEAR(frames * Dt, 0.5f, 2 * Dt);
    EXPECT_EQ(plane->State(), PlaneControllerState::Flying);
    // 10 degrees turned by 180 is 190, which is the same as -170. DeltaAngle compares the two
    // whichever way the angle is stored.
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(plane->GetTransform()->LocalEulerAngles().z, -170), 0, 1e-3f);
    // The speed from before the turn already held the factor of 2, and it is applied again on
    // leaving: four times the base speed, so a base of 10 would give 40.
    EXPECT_FLOAT_EQ(plane->TargetSpeed(), 2 * 2 * plane->BaseFlightSpeed()) << "the scaled speed, scaled again";
    // The turn and the roll both take half a second but need not end on the same frame; a few more
    // frames let the roll finish.
    Step(5);
    EXPECT_TRUE(plane->HasRolled());
}

TEST_F(PlaneRollTest, ATurnaroundDuringARollStartsNoSecondRoll) {
    MakePlane();
    // Only the flag is set, so nothing is there to turn the looks. Should the turnaround start a
    // roll of its own, the looks would turn and the plane would count as rolled.
    plane->SetIsRolling(true); // a roll runs
    plane->SetState(PlaneControllerState::QuickTurnaround);
    // One second is twice the length of the turnaround, enough for a wrongly started roll to
    // finish as well.
    Step(60);
    EXPECT_EQ(plane->State(), PlaneControllerState::Flying);
    EXPECT_FALSE(plane->HasRolled());
    EXPECT_NEAR(RollAngle(), 0, 1e-3f);
}

} // namespace
