/*
 * Checks the moving parts of a plane one at a time: landing legs, propeller, afterburner, hover,
 * depth easing, shifting and the mirroring on a roll. The tests build small object trees in code,
 * set the plane's state by hand, step the engine by fixed frames and compare angles, positions and
 * times with worked-out values. The plane made last is kept in the fixture and legs are hung below
 * it, so the plane comes before its legs. A tree is complete before its first step, because a
 * propeller that lacks its plane or its animation is switched off by then.
 */
#include "AuthoredFields.h"
#include "EngineTest.h"
#include "StillPlane.h"

#include "src/game/flying/Afterburner.h"
#include "src/game/flying/HoverEffect.h"
#include "src/game/flying/LandingGear.h"
#include "src/game/flying/LerpZPosition.h"
#include "src/game/flying/PlaneRollObvserverToggleTransformsPositions.h"
#include "src/game/flying/Propellor.h"
#include "src/game/flying/Shiftable.h"
#include "src/game/flying/buffs/BuffController.h"
#include "src/mesh/MeshAnimation.h"
#include "src/mesh/MeshAnimationSource.h"
#include "src/mesh/MeshAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Aerivo::Flying::LandingGear;
using Aerivo::Flying::LandingGearState;
using Engine::GameObject;
using Engine::Vector3;
using FlyingTest::StillPlane;

// Length of one frame as a float. Events fall on whole frames, so a tolerance of 2 * Dt lets one
// come up to two frames early or late.
constexpr float Dt = static_cast<float>(Support::EngineTest::FrameDelta);

// Keeps the plane under test. MakeLeg and the tests use the pointer without a null check, so
// MakePlane has to run first.
class PlanePartsTest : public Support::EngineTest {
public:
    // A plane that stays as the test sets it, at the origin.
    StillPlane* MakePlane() {
        // The scene holds the object. A second call would leave the first plane standing there and
        // only move the pointer.
        plane = GameObject::Create("Plane")->AddComponent<StillPlane>();
        return plane;
    }
    // A child of the object, with a drawn 1 x 1 look when asked.
    static GameObject* Child(GameObject* parent, const std::string& name, bool drawn = false) {
        GameObject* child = GameObject::Create(name);
        child->GetTransform()->SetParent(parent->GetTransform(), false);
        // One triangle is look enough, since the tests ask whether its renderer is enabled and not
        // what it shows.
        if (drawn) {
            child->AddComponent<Engine::MeshFilter>()->SetSharedMesh(
                Engine::Mesh::Create({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}));
            child->AddComponent<Engine::MeshRenderer>();
        }
        return child;
    }
    // A leg below the plane at local depth z, with a look below it.
    LandingGear* MakeLeg(float z = 0.5f, const std::string& fields = "{}", bool drawn = true) {
        GameObject* leg = Child(plane->GetGameObject(), "Leg");
        // A depth away from zero is needed to see the mirroring: 0.5 becomes -0.5 on a rolled
        // plane, while a leg at 0 would read the same on both sides.
        leg->GetTransform()->SetLocalPosition({0, -0.5f, z});
        // The look is in place before the gear component is added, so the gear can find it from
        // its first moment.
        if (drawn) Child(leg, "Look", true);
        // The fields are JSON keyed by the component's member names; the default {} sets none of
        // them.
        return Support::AddAuthored<LandingGear>(leg, fields);
    }
    // Dereferences the leg's renderer, so it is asked only of legs that were made with a look.
    static bool Drawn(LandingGear* leg) { return leg->MeshRenderer()->Enabled(); }

    StillPlane* plane = nullptr;
};

// --- landing gear -------------------------------------------------------------------------------------------------

TEST_F(PlanePartsTest, ANewLegSwingsDownAndIsDrawnExceptWhileThePlaneRolls) {
    MakePlane();
    // A down angle of 10 instead of 0 shows that the target is read from the field and is not just
    // a zero left from the start.
    LandingGear* leg = MakeLeg(0.5f, R"({"m_AngleUp": 90, "m_AngleDown": 10})");
    // The state is unknown until the first step, which picks Down and its target angle.
    EXPECT_EQ(leg->State(), LandingGearState::Unknown);
    Step();
    EXPECT_EQ(leg->State(), LandingGearState::Down);
    EXPECT_FLOAT_EQ(leg->TargetAngle(), 10);
    // Sixty frames are one second, which is long enough here for the whole swing.
    Step(60);
    EXPECT_TRUE(leg->IsCompletelyDown());
    EXPECT_TRUE(Drawn(leg));

    // The two flags act separately: rolling hides the leg, and having rolled moves it from z 0.5
    // to -0.5. Below, only the rolling flag is taken back, so the leg shows again while the plane
    // stays rolled.
    plane->SetIsRolling(true);
    plane->SetHasRolled(true);
    Step();
    EXPECT_FALSE(Drawn(leg)) << "hidden during the roll";
    EXPECT_FLOAT_EQ(leg->Transform()->LocalPosition().z, -0.5f) << "on the near side of a rolled plane";
    plane->SetIsRolling(false);
    Step();
    EXPECT_TRUE(Drawn(leg)) << "a lowered leg keeps following the plane";
}

TEST_F(PlanePartsTest, ARaisedLegHidesOnceUpAndARaiseRestartsTheSwingAtOnce) {
    MakePlane();
    LandingGear* leg = MakeLeg(0.5f, R"({"m_AngleUp": 90, "m_AngleDown": 0})");
    Step();
    leg->Raise();
    EXPECT_EQ(leg->State(), LandingGearState::Up);
    int frames = 0;
    // The leg hides by itself when it is up, so the loop runs until then. The limit of 300 frames,
    // five seconds, keeps a leg that never hides from hanging the run; the check that it is not
    // drawn then fails.
    while (Drawn(leg) && frames < 300) {
        Step();
        ++frames;
    }
    EXPECT_GT(frames, 5) << "drawn while it swings";
    EXPECT_NEAR(leg->Angle(), 90, 1e-3f) << "set to the angle once within a tenth of a degree";
    // One more frame shows that the angle rests after the final jump and does not drift past 90 or
    // start again.
    Step();
    EXPECT_NEAR(leg->Angle(), 90, 1e-3f) << "and left there";
    EXPECT_TRUE(leg->IsCompletelyUp());
    EXPECT_FALSE(Drawn(leg));

    leg->Lower();
    EXPECT_TRUE(Drawn(leg)) << "shown as it starts down";
    // Three frames leave the leg in mid-swing. The two asserts make sure of it, as raising a leg
    // that is already at either end would not show a restart.
    Step(3);
    ASSERT_GT(leg->Angle(), 1);
    ASSERT_LT(leg->Angle(), 89);
    leg->Raise();
    EXPECT_FLOAT_EQ(leg->TargetAngle(), 90) << "headed back up at once";
    EXPECT_FALSE(leg->IsAlmostDown());
    // The second swing up starts from the angle reached, so a second is enough for it as well.
    Step(60);
    EXPECT_TRUE(leg->IsCompletelyUp());
}

TEST_F(PlanePartsTest, ALegWithoutALookStillSwings) {
    MakePlane();
    LandingGear* leg = MakeLeg(0.5f, R"({"m_AngleUp": 45})", false);
    Step();
    leg->Raise();
    Step(120);
    EXPECT_TRUE(leg->IsCompletelyUp());
    // A use of the absent renderer would be expected to show as a logged exception and not as a
    // wrong angle, so the log is counted too.
    EXPECT_EQ(CountLogs(Engine::LogType::Exception), 0u);
}

// --- propeller ----------------------------------------------------------------------------------------------------

// An animator of `frames` frames below the object.
PelkMesh::MeshAnimator* AddAnimation(GameObject* object, int frames) {
    // The frames share one mesh, because the propeller test compares frame indices and not shapes;
    // only the number of frames matters.
    const Engine::Asset<Engine::Mesh> mesh = Engine::Mesh::Create({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    auto animation = std::make_shared<PelkMesh::MeshAnimation>();
    animation->SetName("Spin");
    std::vector<PelkMesh::MeshAnimationFrame> list(static_cast<size_t>(frames));
    for (auto& frame : list)
        frame.SetMeshes({mesh});
    PelkMesh::MeshAnimationLayer layer;
    layer.SetMeshes({mesh});
    animation->SetFrames(list);
    animation->SetLayers({layer});
    // The propeller sets the frame from its own loop percentage, so this rate of 10 frames per
    // second does not enter the expected values.
    animation->SetFramesPerSecond(10);
    animation->SetVersion("Spin_v1");
    GameObject* child = PlanePartsTest::Child(object, "Spin");
    // The source gets its animation before the animator joins the object, so the animator does not
    // wake beside an empty source.
    child->AddComponent<PelkMesh::MeshAnimationSource>()->SetAnimation(animation);
    auto* animator = child->AddComponent<PelkMesh::MeshAnimator>();
    animator->SetIsLoop(true);
    return animator;
}

TEST_F(PlanePartsTest, ThePropellerLoopsTenTimesASecondUnderThrottleHalfAsFastMovingAndSpinsDownStanding) {
    MakePlane();
    auto* propeller = Child(plane->GetGameObject(), "Propeller")->AddComponent<Aerivo::Flying::Propellor>();
    // The animation arrives after the propeller but before the first step, which is early enough:
    // the propeller is still enabled afterwards.
    PelkMesh::MeshAnimator* animator = AddAnimation(propeller->GetGameObject(), 16);
    Step();
    ASSERT_TRUE(propeller->Enabled());
    struct Case {
        const char* name;
        bool throttle;
        Engine::Vector2 velocity;
        float speed;
    };
    // The order matters for what follows: the rolling case comes last and leaves the speed at 0.5,
    // from which the slowing down below is reckoned.
    for (const Case& c : {Case{"throttle", true, {0, 0}, 1.0f}, Case{"rolling", false, {0.2f, 0}, 0.5f}}) {
        SCOPED_TRACE(c.name);
        plane->SetIsThrottleOn(c.throttle);
        plane->SetActualVelocity(c.velocity);
        const float before = propeller->AnimationLoopPercent();
        Step();
        EXPECT_FLOAT_EQ(propeller->SpeedPercent(), c.speed);
        // Ten loops a second at full speed are 10 / 60, about 0.167 of a loop per frame, and half
        // of that when only moving. The remainder wraps the sum: 0.9 plus 0.167 reads 0.067 and
        // not 1.067.
        EXPECT_NEAR(propeller->AnimationLoopPercent(), std::fmod(before + 10 * c.speed * Dt, 1.0f), 1e-5f);
        EXPECT_EQ(animator->CurrentIndex(), animator->RatioToIndex(propeller->AnimationLoopPercent()));
        // With the step above this makes a full second, so the percentage wraps many times and has
        // to stay from 0 up to, but not including, 1.
        Step(59);
        EXPECT_GE(propeller->AnimationLoopPercent(), 0);
        EXPECT_LT(propeller->AnimationLoopPercent(), 1);
    }

    plane->SetActualVelocity({0.05f, 0}); // below the moving speed
    Step();
    // A standing propeller loses the share Dt of its speed in a frame, so 0.5 becomes 0.5 * 59 /
    // 60, about 0.492. At that rate 300 further frames leave about 0.003, well below the limit of
    // 0.01.
    EXPECT_FLOAT_EQ(propeller->SpeedPercent(), 0.5f * (1 - Dt));
    Step(300);
    EXPECT_LT(propeller->SpeedPercent(), 0.01f);
}

TEST_F(PlanePartsTest, APropellerWithoutAnAnimationOrAPlaneSwitchesOff) {
    // Each of the two propellers lacks exactly one thing: this one has an animation but no plane
    // above it, the other a plane but no animation. Either lack alone is enough to switch it off.
    auto* alone = GameObject::Create("Alone")->AddComponent<Aerivo::Flying::Propellor>();
    AddAnimation(alone->GetGameObject(), 4);
    MakePlane();
    auto* bare = Child(plane->GetGameObject(), "Bare")->AddComponent<Aerivo::Flying::Propellor>();
    Step();
    EXPECT_FALSE(alone->Enabled());
    EXPECT_FALSE(bare->Enabled());
}

// --- afterburner --------------------------------------------------------------------------------------------------

// Counts the buffs it is asked to apply.
class CountingBuffs : public Aerivo::Flying::Buffs::BuffController {
public:
    // Game time of each request, in order, from which the test reads the waits between buffs.
    std::vector<float> times;
    Aerivo::Flying::Buffs::IBuff* ApplyBuff(Aerivo::Flying::Buffs::IBuffable* target, Engine::Transform* source,
                                            const GameObject* prefab, const GameObject* group) override {
        EXPECT_EQ(source, target->Transform());
        (void)prefab;
        (void)group;
        times.push_back(Engine::Time::Time());
        // No buff is made, so the afterburner gets null back and has to carry on with its timing
        // regardless.
        return nullptr;
    }
};

TEST_F(PlanePartsTest, AFingerHeldClimbNearVerticalEarnsTheBuffAfterItsTimeAndAgainAfterTheReapplyTime) {
    // The afterburner is not handed this controller; being in the scene is enough for its requests
    // to arrive here.
    auto* buffs = GameObject::Create("Buffs")->AddComponent<CountingBuffs>();
    MakePlane();
    auto* afterburner = plane->GetGameObject()->AddComponent<Aerivo::Flying::Afterburner>();
    plane->SetIsInUse(true);
    struct Case {
        const char* name;
        float pitch;
        bool finger;
        bool buffed;
    };
    // One plane serves all the cases. The first two fail on one condition each, the angle or the
    // finger, and end with the climb time at zero, so the last case starts its count afresh.
    for (const Case& c : {Case{"too flat", 55, true, false}, Case{"no finger", 90, false, false},
                          Case{"steep, held", 70, true, true}}) {
        SCOPED_TRACE(c.name);
        buffs->times.clear();
        plane->GetTransform()->SetLocalEulerAngles({0, 0, c.pitch});
        plane->SetIsInUse(c.finger);
        const float start = Engine::Time::Time();
        // Five seconds hold three buffs, at about 1.75, 3.25 and 4.75 s; a fourth would be due at
        // 6.25 s.
        Step(60 * 5);
        if (!c.buffed) {
            EXPECT_TRUE(buffs->times.empty());
            EXPECT_EQ(afterburner->CurrentTimeAboveMinAngle(), 0);
            continue;
        }
        ASSERT_EQ(buffs->times.size(), 3u) << "at 1.75 s, then every 1.5 s";
        EXPECT_NEAR(buffs->times[0] - start, 1.75f, 2 * Dt);
        EXPECT_NEAR(buffs->times[1] - buffs->times[0], 1.5f, 2 * Dt);
        EXPECT_NEAR(buffs->times[2] - buffs->times[1], 1.5f, 2 * Dt);
        EXPECT_FLOAT_EQ(afterburner->LastBuffTime(), buffs->times.back());
    }
}

// --- hover, depth, shift and the roll observer --------------------------------------------------------------------

TEST_F(PlanePartsTest, TheHoverWaitsOnePeriodThenWobblesAlongUpByAFreshAmountEachPeriod) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetLocalEulerAngles({0, 0, 90}); // up is world -x
    GameObject* object = Child(parent, "Hover");
    object->GetTransform()->SetLocalPosition({1, 2, 3});
    // The frequency is two pi per second, so one period lasts one second, or 60 frames.
    auto* hover = Support::AddAuthored<Aerivo::Flying::HoverEffect>(object, R"({"m_Frequency": 6.2831853})");
    Step(30);
    EXPECT_EQ(object->GetTransform()->LocalPosition(), Vector3(1, 2, 3)) << "no amount in the first period";
    // Frame 61 lies just past the first period, when the first amount between 0.2 and 0.4 has been
    // picked. It is read here and still holds 15 frames later, within the same period.
    Step(31);
    const float amount = hover->CurrentHoverAmount();
    EXPECT_GE(amount, 0.2f);
    EXPECT_LE(amount, 0.4f);
    Step(15); // a quarter period on
    const Vector3 p = object->GetTransform()->LocalPosition();
    // The object's world up, (-1, 0, 0), is added to the local position as it is. So the local x
    // moves and the local y stays, where an up taken in the parent's space would have moved y.
    EXPECT_NEAR(p.x, 1 - amount * std::sin(hover->CurrentValue()), 1e-4f);
    EXPECT_NEAR(p.y, 2, 1e-4f);
    // Near the quarter period the sine is close to 1, so even the smallest amount moves the object
    // by nearly 0.2. This rules out passing with no movement at all.
    EXPECT_GT(std::fabs(p.x - 1), 0.1f);
}

TEST_F(PlanePartsTest, TheDepthEasesTowardItsValueAndXAndYStay) {
    GameObject* object = GameObject::Create("Ease");
    object->GetTransform()->SetPosition({4, 5, 10});
    Support::AddAuthored<Aerivo::Flying::LerpZPosition>(object, R"({"m_Ease": 2, "m_GoToZValue": 0})");
    Step();
    // One frame covers the share 2 * Dt of the way: 10 * (1 - 2 / 60) is about 9.667. The distance
    // shrinks by the same factor each frame, so it fades out without overshooting.
    EXPECT_NEAR(object->GetTransform()->Position().z, 10 * (1 - 2 * Dt), 1e-4f);
    Step(600);
    EXPECT_NEAR(object->GetTransform()->Position().z, 0, 1e-3f);
    EXPECT_EQ(object->GetTransform()->Position().x, 4);
    EXPECT_EQ(object->GetTransform()->Position().y, 5);
}

TEST_F(PlanePartsTest, AShiftableShiftsByTheDeltaAndAfterASuddenMoveByWhatItSuffered) {
    GameObject* parent = GameObject::Create("Parent");
    auto* shiftable = Child(parent, "Shiftable")->AddComponent<Aerivo::Flying::Shiftable>();
    Engine::Transform* transform = shiftable->GetTransform();
    transform->SetPosition({1, 1, 2});
    // The delta has no depth, so (1, 1, 2) becomes (4, 0, 2) with z left alone.
    shiftable->Shift({3, -1});
    EXPECT_EQ(transform->Position(), Vector3(4, 0, 2));
    // PreShift notes the position (4, 0). The parent then carries the child to (4, 5), and
    // PostShift adds the difference of (0, 5) once more, which gives (4, 10). Without the note
    // there would be nothing to measure the move against.
    shiftable->PreShift();
    parent->GetTransform()->SetPosition({0, 5, 0});
    shiftable->PostShift();
    EXPECT_EQ(shiftable->PreShiftPosition(), Engine::Vector2(4, 0));
    EXPECT_EQ(transform->Position(), Vector3(4, 10, 2)) << "moved by the parent, then shifted by as much";
}

TEST_F(PlanePartsTest, TwoEqualRollNoticesMirrorTheDirectChildrenOnce) {
    GameObject* object = GameObject::Create("Mirror");
    auto* observer = object->AddComponent<Aerivo::Flying::PlaneRollObvserverToggleTransformsPositions>();
    GameObject* front = Child(object, "Front");
    front->GetTransform()->SetLocalPosition({1, 2, -0.5f});
    GameObject* grandchild = Child(front, "Inner");
    grandchild->GetTransform()->SetLocalPosition({0, 0, 0.25f});
    observer->OnPlaneRolled(false);
    EXPECT_FLOAT_EQ(front->GetTransform()->LocalPosition().z, -0.5f) << "not rolled yet: nothing to mirror";
    // The second, equal notice must do nothing: mirroring twice would bring z back to -0.5 and
    // look as if no roll had been told.
    observer->OnPlaneRolled(true);
    observer->OnPlaneRolled(true);
    EXPECT_EQ(front->GetTransform()->LocalPosition(), Vector3(1, 2, 0.5f));
    EXPECT_FLOAT_EQ(grandchild->GetTransform()->LocalPosition().z, 0.25f) << "only direct children";
    EXPECT_TRUE(observer->Rolled());
    // A changed notice mirrors again, which restores the depth the child started with.
    observer->OnPlaneRolled(false);
    EXPECT_FLOAT_EQ(front->GetTransform()->LocalPosition().z, -0.5f);
}

} // namespace
