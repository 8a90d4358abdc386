/*
 * Puts one or a few effect components on a template, applies the template to a plane or a plain
 * target, and reads the outcome from the applied buff, the buff controller or the plane. The
 * applied buff carries a copy of the template's effects, so settings are made before applying;
 * what is known only later, such as a caster or a flock, is handed to the live copy. Timed effects
 * are checked by stepping frames, sixty to the second. The spawn tests use a derived fixture,
 * whose plane has looks of a known size and an object to copy.
 */
#include "BuffTest.h"

#include "src/game/flying/CameraController.h"
#include "src/game/flying/IPlaneRollObvserver.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/buffs/BuffPlaneDisplacement.h"
#include "src/game/flying/buffs/BuffPlaneJitterEffect.h"
#include "src/game/flying/buffs/BuffTiltPlane.h"
#include "src/game/flying/buffs/CameraPullBackBuffEffect.h"
#include "src/game/flying/buffs/DistanceEndBuffEffect.h"
#include "src/game/flying/buffs/FlockBuffEffect.h"
#include "src/game/flying/buffs/PaintTrailBuffEffect.h"
#include "src/game/flying/buffs/RotateBuffEffect.h"
#include "src/game/flying/buffs/RotationBuffEffect.h"
#include "src/game/flying/buffs/SaveMomentEffect.h"
#include "src/game/flying/buffs/SpawnBuffEffect.h"
#include "src/game/flying/buffs/SpeedBuffEffect.h"
#include "src/game/flying/buffs/SpeedBuffRelativeDistanceFromObject.h"
#include "src/game/flying/buffs/TrailBuffEffect.h"
#include "src/game/flying/buffs/WeaponBuffEffect.h"
#include "src/game/interactive/Flock.h"
#include "src/game/moments/MomentTrigger.h"

#include "engine/core/LogType.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

namespace {

using namespace BuffTest;
using namespace Aerivo::Flying::Buffs;

// Helpers for the effect tests. Several tests call TearDown and then SetUp inside a loop to give
// each case a fresh world; the pair stays balanced, because gtest opened the first world and
// closes the last.
class BuffEffectsTest : public BuffTest::BuffTest {
public:
    // The plane is in flight and not held, so it can move by itself as frames pass; tests that
    // follow its world position over several frames call DisableFlight first. The sign of the
    // velocity's x is the way it faces, which decides the direction of a spin.
    PlaneController* MakePlane(Engine::Vector2 velocity = {-5, 0}) {
        auto* plane = Engine::GameObject::Create("Plane")->AddComponent<PlaneController>();
        plane->SetIsFlying(true);
        plane->SetActualVelocity(velocity);
        return plane;
    }
    // Returns the template's own component. Settings made on it reach the buffs applied
    // afterwards; a buff that already runs has its own copy, reached through On.
    template <class T> T* AddEffect(Engine::GameObject* prefab) { return prefab->AddComponent<T>(); }
    // The copy of effect kind T on the applied buff.
    template <class T> static T* On(IBuff* buff) { return buff->Transform()->GetGameObject()->GetComponent<T>(); }
    // A bare object to serve as a buff's source or caster. Its position is what counts and, for a
    // push, its up direction.
    static Engine::Transform* At(const std::string& name, Engine::Vector3 position) {
        Engine::Transform* transform = Engine::GameObject::Create(name)->GetTransform();
        transform->SetPosition(position);
        return transform;
    }
};

TEST_F(BuffEffectsTest, SpeedScalesThePlaneAndPushesItOnStartAndRefresh) {
    PlaneController* plane = MakePlane();
    Engine::GameObject* prefab = MakeTemplate("Speed");
    auto* speed = AddEffect<SpeedBuffEffect>(prefab);
    // The effect's 0.4 is added to the plain scale of 1, giving 1.4. The push of 10 is not set
    // here, so it is the effect's default, and the refresh adds it again.
    speed->SetSpeed(0.4f);
    Apply(plane, prefab);
    EXPECT_FLOAT_EQ(Controller()->GetSpeedScale(plane), 1.4f);
    EXPECT_FLOAT_EQ(plane->BonusSpeed(), 10);
    Apply(plane, prefab);
    EXPECT_FLOAT_EQ(plane->BonusSpeed(), 20) << "a refresh pushes again";

    // Another kind of target is buffed but not pushed.
    Target* balloon = MakeTarget("balloon");
    Apply(balloon, prefab);
    EXPECT_FLOAT_EQ(Controller()->GetSpeedScale(balloon), 1.4f);
}

TEST_F(BuffEffectsTest, TheTractorPullDependsOnTheSidewaysDistanceFromTheCaster) {
    struct Case {
        float planeX, boost, offset;
    };
    // The boosts fit 0.2 + 0.5 * (1 - distance / 10): 0.7 at no distance, 0.2 + 0.25 = 0.45 at 5,
    // and 0.2 - 0.5 = -0.3 at 20, so far beyond the radius the pull turns into a brake. The
    // offsets fit 30 * x / 10 held within 30 either way: 15 at 5, and -60 cut to -30 at -20.
    for (const Case& c : {Case{0, 0.7f, 0}, Case{5, 0.45f, 15}, Case{-20, -0.3f, -30}}) {
        SCOPED_TRACE(testing::Message() << "plane at x " << c.planeX);
        // The world of the last case is closed before a new one opens; a plane or a buff left over
        // from it would mix into this case.
        TearDown();
        SetUp();
        PlaneController* plane = MakePlane();
        plane->GetTransform()->SetPosition({c.planeX, 0, 0});
        Engine::GameObject* prefab = MakeTemplate("Beam");
        auto* pull = AddEffect<SpeedBuffRelativeDistanceFromObject>(prefab);
        pull->SetRadius(10);
        pull->SetSpeedBoostMin(0.2f);
        pull->SetSpeedBoostMax(0.5f);
        pull->SetInitialSpeedBoost(3);
        IBuff* buff = Apply(plane, prefab);
        auto* live = On<SpeedBuffRelativeDistanceFromObject>(buff);
        EXPECT_EQ(buff->SpeedBoost(), 0) << "nothing until a caster is set";
        EXPECT_EQ(buff->RotationOffset(), 0);
        // The caster hangs 4 units above, yet the plane at x 0 gets the full 0.7, so the height
        // takes no part in the distance.
        live->InitializeAndApply(At("UFO", {0, 4, 0}));
        EXPECT_NEAR(buff->SpeedBoost(), c.boost, 1e-5f);
        EXPECT_NEAR(Controller()->GetRotationOffset(plane), c.offset, 1e-4f);
        EXPECT_FLOAT_EQ(plane->BonusSpeed(), 3) << "a push on start";
        Apply(plane, prefab);
        EXPECT_FLOAT_EQ(plane->BonusSpeed(), 3) << "none on refresh";
    }
}

TEST_F(BuffEffectsTest, ARadiusOfZeroOrLessGivesNoPullAndNoTilt) {
    // The distance is measured in radii, so a radius of 0 would divide by zero and a negative one
    // would turn the signs around. Both have to leave the neutral values instead: a scale of
    // exactly 1 and an offset of exactly 0.
    for (float radius : {0.0f, -2.0f}) {
        SCOPED_TRACE(radius);
        TearDown();
        SetUp();
        PlaneController* plane = MakePlane();
        // Off centre by 3, because right under the source the tilt is 0 for any good radius and
        // the check would prove nothing.
        plane->GetTransform()->SetPosition({3, 0, 0});
        Engine::GameObject* beam = MakeTemplate("Beam");
        auto* pull = AddEffect<SpeedBuffRelativeDistanceFromObject>(beam);
        pull->SetRadius(radius);
        pull->SetSpeedBoostMax(0.5f);
        Engine::GameObject* tilt = MakeTemplate("Tilt");
        AddEffect<BuffTiltPlane>(tilt)->SetRadius(radius);
        IBuff* pulled = Apply(plane, beam);
        On<SpeedBuffRelativeDistanceFromObject>(pulled)->InitializeAndApply(At("UFO", {0, 4, 0}));
        Apply(plane, tilt, nullptr, At("Cloud", {0, 0, 0}));
        EXPECT_EQ(Controller()->GetSpeedScale(plane), 1.0f);
        EXPECT_EQ(Controller()->GetRotationOffset(plane), 0.0f);
    }
}

TEST_F(BuffEffectsTest, TiltGrowsWithTheDistanceFromTheSourceUpToTheAngle) {
    PlaneController* plane = MakePlane();
    Engine::GameObject* prefab = MakeTemplate("Tilt");
    auto* tilt = AddEffect<BuffTiltPlane>(prefab);
    // With a radius of 4 and the default angle of 30, the offset is 30 * (plane x - source x) / 4,
    // held within the angle. Near at -2 gives 15, Far at -8 would give 60 and is held at 30, and
    // Right at 1 gives -7.5. Near's height of 5 has no effect.
    tilt->SetRadius(4);
    EXPECT_EQ(tilt->Angle(), 30);
    IBuff* buff = Apply(plane, prefab, nullptr, At("Near", {-2, 5, 0}));
    EXPECT_FLOAT_EQ(buff->RotationOffset(), 15);
    Apply(plane, prefab, nullptr, At("Far", {-8, 0, 0}));
    EXPECT_FLOAT_EQ(buff->RotationOffset(), 30) << "the refresh moved the centre";
    // The source is changed directly, without a refresh and without a frame in between, and the
    // offset follows at once.
    buff->SetBuffSource(At("Right", {1, 0, 0}));
    EXPECT_FLOAT_EQ(buff->RotationOffset(), -7.5f);
    buff->SetBuffSource(nullptr);
    EXPECT_EQ(buff->RotationOffset(), 0);
}

TEST_F(BuffEffectsTest, RotationFollowsItsCurveOfTheGameTime) {
    PlaneController* plane = MakePlane();
    // Brings the game clock to half a second before the buff exists. The line from 0 to 40 then
    // gives 20, while a clock started with the buff would give about 0. The tolerance of 0.5 is
    // less than one frame, which is worth 40 / 60 = 0.67.
    Step(30);
    Engine::GameObject* prefab = MakeTemplate("Wobble");
    auto* rotation = AddEffect<RotationBuffEffect>(prefab);
    rotation->Rotation().SetStartWidth(0);
    rotation->Rotation().SetEndWidth(40); // linear in t over [0, 1]
    IBuff* buff = Apply(plane, prefab);
    EXPECT_NEAR(buff->RotationOffset(), 20, 0.5f) << "half a second since the game began, not since the buff";
}

TEST_F(BuffEffectsTest, TrailWeaponAndPaintSupplyTheirValuesAndPassRefreshesOn) {
    // A plain target is enough here, because it counts the calls it gets from the effects, such as
    // refreshTrails.
    Target* plane = MakeTarget();
    Engine::GameObject* trailObject = Engine::GameObject::Create("Smoke");
    auto* carried = trailObject->AddComponent<ProbeTrail>();
    Engine::GameObject* prefab = MakeTemplate("Smoke buff");
    auto* trail = AddEffect<TrailBuffEffect>(prefab);
    trail->Config().Prefab = Shared(trailObject);
    trail->Config().SetPriorty(2);
    trail->Config().IsActiveWhenThrottleOn = true;
    Engine::GameObject* bullet = Engine::GameObject::Create("Bullet");
    AddEffect<WeaponBuffEffect>(prefab)->SetAmmoPrefab(Shared(bullet));
    AddEffect<PaintTrailBuffEffect>(prefab);
    IBuff* buff = Apply(plane, prefab);
    ASSERT_NE(buff->TrailConfig(), nullptr);
    EXPECT_EQ(buff->TrailConfig()->Priorty(), 2);
    EXPECT_EQ(buff->AmmoPrefab().get(), bullet);

    // A refresh reaches the plane's trail only when this buff made it, and always re-attaches the paint.
    plane->trail = carried;
    Engine::GameObject* other = MakeTemplate("Other");
    // The target now has a trail that names no source buff, so this refresh leaves the trail alone
    // while the paint count still rises to 1.
    Apply(plane, prefab, nullptr);
    EXPECT_EQ(carried->refreshes, 0);
    EXPECT_EQ(plane->refreshTrails, 1);
    carried->SetTrailSourceBuff(buff);
    // The third argument is the running buff's template, which makes Other refresh that buff
    // instead of starting one of its own. The trail is handed Other, the template that caused the
    // refresh, and not the one the buff was made from.
    Apply(plane, other, prefab);
    EXPECT_EQ(carried->refreshes, 1);
    EXPECT_EQ(carried->refreshPrefab, other);
    EXPECT_EQ(plane->refreshTrails, 2);
}

TEST_F(BuffEffectsTest, CameraPullBackHoldsOneCountFromStartToEnd) {
    Target* plane = MakeTarget();
    Engine::GameObject* prefab = MakeTemplate("Pull back");
    AddEffect<CameraPullBackBuffEffect>(prefab);
    IBuff* orphan = Apply(plane, prefab);
    Controller()->RemoveBuff(orphan, plane); // no camera: no count, and nothing breaks

    // Created only now, so that the buff above ran its whole life without a camera. That buff is
    // gone already and cannot take a count off this one.
    auto* camera = Engine::GameObject::Create("Camera")->AddComponent<CameraController>();
    IBuff* buff = Apply(plane, prefab);
    Target* other = MakeTarget("other");
    // The same template on another target is a separate buff with a count of its own, so ending
    // one of the two leaves the camera with 1.
    IBuff* second = Apply(other, prefab);
    EXPECT_EQ(camera->PullBackModeCount(), 2);
    Controller()->RemoveBuff(buff, plane);
    EXPECT_EQ(camera->PullBackModeCount(), 1);
    // Clears the count while the second buff still holds one, so that a plain subtraction at its
    // end would give -1.
    camera->SetPullBackModeCount(0);
    Controller()->RemoveBuff(second, other);
    EXPECT_EQ(camera->PullBackModeCount(), 0) << "never below 0";
}

TEST_F(BuffEffectsTest, DistanceLimitEndsTheBuffOnTheFirstFramePastTheLimit) {
    PlaneController* plane = MakePlane();
    plane->DisableFlight(); // held, so that only the test moves it
    Engine::GameObject* prefab = MakeTemplate("Bubble");
    AddEffect<DistanceEndBuffEffect>(prefab);
    Engine::Transform* giver = At("Giver", {10, 0, 0});
    IBuff* buff = Apply(plane, prefab, nullptr, giver);
    giver->SetPosition({-100, 0, 0}); // read only when applied or refreshed
    // From the remembered centre at x 10 the plane is 35 - 10 = 25 away, which is the default
    // limit, and the buff goes on. Measured from the giver's new place the distance would be 135
    // and the buff would end.
    plane->GetTransform()->SetPosition({35, 0, 0});
    Step();
    EXPECT_TRUE(Alive(buff, plane)) << "exactly 25 is not past";
    // This refreshes the same buff with a new centre. The plane then goes 25.01 away from it, all
    // of it along y, and a single frame is enough to end the buff.
    Apply(plane, prefab, nullptr, At("Second giver", {60, 0, 0}));
    plane->GetTransform()->SetPosition({60, 25.01f, 0});
    Step();
    EXPECT_FALSE(Alive(buff, plane));
}

TEST_F(BuffEffectsTest, AFlockSlowsOverItsDecayTimeAndThenLetsThePlaneGo) {
    PlaneController* plane = MakePlane();
    auto* flock = Engine::GameObject::Create("Flock")->AddComponent<Aerivo::Interactive::Flock>();
    Engine::GameObject* prefab = MakeTemplate("Birds");
    AddEffect<FlockBuffEffect>(prefab)->SetDecaySpeedTime(4);
    // Read before the buff is applied, so that the times below count from the moment the decay
    // begins.
    const float start = Engine::Time::Time();
    IBuff* buff = Apply(plane, prefab, nullptr, flock->GetTransform());
    On<FlockBuffEffect>(buff)->SetFlock(flock);
    // Two of the four seconds leave half of the speed. The next two checks stand 0.05 s, or three
    // frames, on either side of the end at 4 s.
    StepTo(start + 2);
    EXPECT_NEAR(flock->MaxSpeedScale(), 0.5f, 0.01f);
    StepTo(start + 3.95f);
    EXPECT_TRUE(Alive(buff, plane));
    StepTo(start + 4.05f);
    EXPECT_FALSE(Alive(buff, plane));
    EXPECT_EQ(flock->MaxSpeedScale(), 0);

    // The end forgets the flock (the buff's object goes at the end of the frame).
    IBuff* again = Apply(plane, prefab, nullptr, flock->GetTransform());
    auto* ended = On<FlockBuffEffect>(again);
    ended->SetFlock(flock);
    Controller()->RemoveBuff(again, plane);
    EXPECT_EQ(ended->Flock(), nullptr);

    // Without a flock only the life ends it.
    IBuff* lone = Apply(plane, prefab);
    // Five seconds are more than the four of the decay, so an effect that counted down without a
    // flock would have ended the buff by now.
    Step(300);
    EXPECT_TRUE(Alive(lone, plane));
}

TEST_F(BuffEffectsTest, AMomentBuffSavesTheMomentOfItsTrigger) {
    PlaneController* plane = MakePlane();
    Engine::GameObject* prefab = MakeTemplate("Photo");
    AddEffect<SaveMomentEffect>(prefab);
    // The trigger sits beside the effect on the template, so the buff's copy has both. The log
    // names the copy, Photo(Clone), which shows that its own trigger was asked.
    prefab->AddComponent<Aerivo::Moments::MomentTrigger>();
    Apply(plane, prefab);
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "Broken: Photo(Clone)"), 1u) << "the trigger was asked, without a kind";
    // With no trigger there is nothing to ask, and the buff must start all the same.
    Engine::GameObject* bare = MakeTemplate("No trigger");
    AddEffect<SaveMomentEffect>(bare);
    EXPECT_NE(Apply(plane, bare), nullptr);
}

// Remembers the side it was told.
class RollWatcher : public Engine::Behaviour, public IPlaneRollObvserver {
public:
    // Counting the calls tells one report from several, which the last side alone would not show.
    int calls = 0;
    bool rolled = false;
    void OnPlaneRolled(bool hasRolled) override {
        ++calls;
        rolled = hasRolled;
    }
};

// Tests of spawned objects need a plane whose looks can be measured and a Hat to copy; both are
// built anew for each test.
class SpawnEffectTest : public BuffEffectsTest {
public:
    PlaneController* plane = nullptr;
    Engine::Transform* visuals = nullptr;
    Engine::GameObject* decoration = nullptr;

    void SetUp() override {
        // The base goes first, because the objects below are made in the world it sets up.
        BuffEffectsTest::SetUp();
        plane = MakePlane();
        plane->GetTransform()->SetPosition({5, 2, 0});
        visuals = Engine::GameObject::Create("Visuals")->GetTransform();
        visuals->SetParent(plane->GetTransform(), false);
        // Half a unit above the root, so an object placed on the root at (5, 2) cannot be mistaken
        // for one placed on the looks at (5, 2.5).
        visuals->SetLocalPosition({0, 0.5f, 0});
        plane->SetVisualsTransform(visuals);
        // Looks of 3 by 1.5 units.
        auto* body = Engine::GameObject::Create("Body");
        body->GetTransform()->SetParent(visuals, false);
        body->AddComponent<Engine::MeshFilter>()->SetSharedMesh(
            Engine::Mesh::Create({{-1.5f, -0.75f, 0}, {1.5f, -0.75f, 0}, {1.5f, 0.75f, 0}}, {0, 1, 2}));
        body->AddComponent<Engine::MeshRenderer>();
        decoration = Engine::GameObject::Create("Hat");
        // A scale of 2 matches neither the looks nor the default size of 1, so each scaling mode
        // leaves a different result. The hat has no mesh, so hats already on the plane do not add
        // to its measured looks.
        decoration->GetTransform()->SetLocalScale({2, 2, 2});
        decoration->AddComponent<RollWatcher>();
    }
    // Returns the template's component, so a test can change more settings before it applies the
    // buff, or between two buffs.
    SpawnBuffEffect* MakeSpawn(Engine::GameObject* prefab, SpawnBuffEffect::ScaleMode mode) {
        auto* spawn = AddEffect<SpawnBuffEffect>(prefab);
        spawn->SetPrefab(Shared(decoration));
        spawn->SetScalingMode(mode);
        return spawn;
    }
};

TEST_F(SpawnEffectTest, TheObjectIsSizedByModeAndPlacedOnThePlane) {
    struct Case {
        SpawnBuffEffect::ScaleMode mode;
        Engine::Vector3 scale;
    };
    // Rolled before any hat exists, so a hat cannot have heard of the change and has to be told
    // when it is spawned.
    plane->SetHasRolled(true);
    // ParentBounds takes the width 1.5 + 1.5 = 3 and the height 0.75 + 0.75 = 1.5 from the looks;
    // the mesh is flat, and z comes out as 1. None keeps the hat's own 2, and Specific uses its
    // default size of 1.
    for (const Case& c :
         {Case{SpawnBuffEffect::ScaleMode::ParentBounds, {3, 1.5f, 1}},
          Case{SpawnBuffEffect::ScaleMode::None, {2, 2, 2}}, Case{SpawnBuffEffect::ScaleMode::Specific, {1, 1, 1}}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // A new template for each mode, so that each one starts a buff and spawns a hat, where a
        // shared template would only refresh the first buff.
        Engine::GameObject* prefab = MakeTemplate("Hat buff " + std::to_string(static_cast<int>(c.mode)));
        MakeSpawn(prefab, c.mode);
        IBuff* buff = Apply(plane, prefab);
        const auto& spawned = On<SpawnBuffEffect>(buff)->SpawnedObjects();
        // The list can be absent as well as empty, so its presence is tested before its size.
        ASSERT_TRUE(spawned && spawned->size() == 1u);
        Engine::Transform* hat = (*spawned)[0]->GetTransform();
        EXPECT_EQ(hat->Parent(), plane->GetTransform());
        EXPECT_EQ(hat->Position(), Engine::Vector3(5, 2, 0));
        const Engine::Vector3 scale = hat->LocalScale();
        EXPECT_NEAR(scale.x, c.scale.x, 1e-5f);
        EXPECT_NEAR(scale.y, c.scale.y, 1e-5f);
        EXPECT_NEAR(scale.z, c.scale.z, 1e-5f);
        auto* watcher = hat->GetGameObject()->GetComponent<RollWatcher>();
        EXPECT_EQ(watcher->calls, 1);
        EXPECT_TRUE(watcher->rolled) << "matched to the plane's roll";
    }
    EXPECT_TRUE(SpawnBuffEffect::DisableSpecificScale(SpawnBuffEffect::ScaleMode::ParentBounds));
    EXPECT_FALSE(SpawnBuffEffect::DisableSpecificScale(SpawnBuffEffect::ScaleMode::Specific));
}

TEST_F(SpawnEffectTest, ReAddedObjectsAreAllRemovedAtTheEnd) {
    Engine::GameObject* prefab = MakeTemplate("Balloons");
    SpawnBuffEffect* spawn = MakeSpawn(prefab, SpawnBuffEffect::ScaleMode::Specific);
    // One object at the start and one more for each of the two refreshes make the three expected
    // below.
    spawn->SetReAddEffectOnSpawn(true);
    spawn->SetAttachToPlaneRootTransform(false);
    IBuff* buff = Apply(plane, prefab);
    Apply(plane, prefab);
    Apply(plane, prefab);
    const auto& spawned = On<SpawnBuffEffect>(buff)->SpawnedObjects();
    ASSERT_TRUE(spawned && spawned->size() == 3u);
    EXPECT_EQ((*spawned)[2]->GetTransform()->Parent(), visuals) << "on the looks when not on the plane's root";
    // A copy of the references, because the list belongs to the effect and goes with the buff. A
    // reference turns false when its object is destroyed, which is checked after a frame has
    // passed.
    const std::vector<Engine::Ref<Engine::GameObject>> objects = *spawned;
    Controller()->RemoveBuff(buff, plane);
    Step();
    for (const auto& object : objects)
        EXPECT_FALSE(object);

    // Kept when not asked to remove them, and nothing is spawned without a template.
    spawn->SetRemoveWhenBuffEnds(false);
    IBuff* kept = Apply(plane, prefab);
    EXPECT_FALSE(On<SpawnBuffEffect>(kept)->SpawnedObjects());
    Controller()->RemoveBuff(kept, plane);
    Step();
    // The three earlier hats are destroyed, so a clone found now can only be the one that was
    // kept.
    EXPECT_NE(Engine::GameObject::Find("Hat(Clone)"), nullptr);
    Engine::GameObject* empty = MakeTemplate("Empty");
    AddEffect<SpawnBuffEffect>(empty);
    EXPECT_FALSE(On<SpawnBuffEffect>(Apply(plane, empty))->SpawnedObjects());
}

TEST_F(BuffEffectsTest, ASpinTurnsThePlaneTwiceByItsFacingWithItsFlightHeld) {
    struct Case {
        float velocityX, turned;
    };
    // Facing left turns the plane counter-clockwise by 720 degrees and facing right clockwise by
    // as much. That is two turns at 360 degrees a second, so two seconds in all.
    for (const Case& c : {Case{-5, 720}, Case{5, -720}}) {
        SCOPED_TRACE(c.velocityX);
        TearDown();
        SetUp();
        PlaneController* plane = MakePlane({c.velocityX, 0});
        Engine::GameObject* prefab = MakeTemplate("Spin");
        AddEffect<RotateBuffEffect>(prefab);
        const float start = Engine::Time::Time();
        IBuff* buff = Apply(plane, prefab);
        auto* spin = On<RotateBuffEffect>(buff);
        EXPECT_TRUE(plane->IsFlightDisabled());
        // Fifteen frames are a quarter of a second, and 360 * 0.25 = 90 degrees.
        Step(15);
        // A quarter turn: counter-clockwise takes the plane's up to -x.
        EXPECT_NEAR(plane->GetTransform()->Up().x, c.turned > 0 ? -1 : 1, 1e-3f);
        Step(45);
        EXPECT_NEAR(plane->GetTransform()->Up().y, 1, 1e-3f) << "one full turn after 1 s";
        EXPECT_NEAR(spin->RotatedAmount(), c.turned / 2, 0.1f);
        // Gives up at 3 s, so that a spin without an end fails the time check below instead of
        // hanging the test.
        while (Alive(buff, plane) && Engine::Time::Time() < start + 3)
            Step();
        EXPECT_NEAR(Engine::Time::Time() - start, 2, 1.5 / 60);
        // The last frame may miss the full turn by one step of 360 / 60 = 6 degrees, hence a limit
        // just above 6.
        EXPECT_LT(Engine::Vector3::Angle(plane->GetTransform()->Up(), Engine::Vector3::Up()), 6.1f) << "two full turns";
        EXPECT_FALSE(plane->IsFlightDisabled());
    }
}

TEST_F(BuffEffectsTest, ASecondSpinOfAnotherGroupEndsAtOnceAndLetsThePlaneFly) {
    PlaneController* plane = MakePlane();
    Engine::GameObject* first = MakeTemplate("Spin");
    AddEffect<RotateBuffEffect>(first);
    // Another template makes this spin a buff of its own beside the first, where the same one
    // would refresh it.
    Engine::GameObject* second = MakeTemplate("Other spin");
    AddEffect<RotateBuffEffect>(second);
    IBuff* running = Apply(plane, first);
    Step(10);
    // The first spin already holds the plane's flight. A spin that finds the flight disabled ends
    // inside Apply, before any frame passes, and its end enables the flight although the first
    // spin still runs.
    IBuff* late = Apply(plane, second);
    EXPECT_FALSE(Alive(late, plane));
    EXPECT_FALSE(plane->IsFlightDisabled()) << "its end let the plane fly again";
    // The flight is enabled again at this point, so the turning that follows does not depend on it
    // being held.
    const float before = On<RotateBuffEffect>(running)->RotatedAmount();
    Step(10);
    EXPECT_GT(On<RotateBuffEffect>(running)->RotatedAmount(), before) << "the running spin goes on turning";
}

TEST_F(BuffEffectsTest, APushMovesTheTargetAlongTheSourcesUp) {
    for (bool sideways : {true, false}) {
        SCOPED_TRACE(sideways);
        TearDown();
        SetUp();
        PlaneController* plane = MakePlane();
        plane->DisableFlight(); // held, so that only the push moves it
        Engine::Transform* wind = At("Wind", {0, 0, 0});
        // Turning by -90 degrees takes up from (0, 1) to (1, 0), so the push has no y part. With
        // the x axis switched off nothing of it is left, and the plane stays at 0.
        wind->SetEulerAngles({0, 0, -90}); // up points along +x
        Engine::GameObject* prefab = MakeTemplate("Gust");
        auto* push = AddEffect<BuffPlaneDisplacement>(prefab);
        push->SetXAxisForceEnabled(sideways);
        Apply(plane, prefab, nullptr, wind);
        // After one second the default push has carried the plane 5 units.
        Step(60);
        const Engine::Vector3 position = plane->GetTransform()->Position();
        EXPECT_NEAR(position.x, sideways ? 5 : 0, 0.01f);
        EXPECT_NEAR(position.y, 0, 0.01f);
    }
}

TEST_F(BuffEffectsTest, AShakeNeverGoesUpwardAndStopsAfterItsTime) {
    PlaneController* plane = MakePlane();
    Engine::Transform* visuals = Engine::GameObject::Create("Visuals")->GetTransform();
    // The shake moves the looks inside the plane, so their local position shows it undisturbed by
    // the plane's own flight.
    visuals->SetParent(plane->GetTransform(), false);
    plane->SetVisualsTransform(visuals);
    Engine::GameObject* prefab = MakeTemplate("Bump");
    AddEffect<BuffPlaneJitterEffect>(prefab);
    IBuff* buff = Apply(plane, prefab);
    auto* jitter = On<BuffPlaneJitterEffect>(buff);
    bool moved = false;
    // Eighteen frames are 0.3 s. In each frame the offset is either zero or 0.1 long and does not
    // point upward; moved keeps the test from passing on zeros alone.
    for (int frame = 0; frame < 18; ++frame) {
        Step();
        const Engine::Vector3 offset = visuals->LocalPosition();
        EXPECT_LE(offset.y, 0.0f);
        EXPECT_TRUE(offset == Engine::Vector3::Zero() || std::fabs(offset.Magnitude() - 0.1f) < 1e-5f);
        moved = moved || offset != Engine::Vector3::Zero();
    }
    EXPECT_TRUE(moved);
    const Engine::Vector3 last = visuals->LocalPosition();
    Step(30);
    EXPECT_EQ(visuals->LocalPosition(), last) << "the last offset stays after the jitter time";
    EXPECT_GT(jitter->CurrentValue(), 0);
    Apply(plane, prefab);
    EXPECT_EQ(jitter->CurrentTime(), 0) << "a refresh shakes again";
    // The end of the buff is what puts the looks back in place; the end of the jitter time leaves
    // them where they were last.
    Controller()->RemoveBuff(buff, plane);
    EXPECT_EQ(visuals->LocalPosition(), Engine::Vector3::Zero());
}

} // namespace
