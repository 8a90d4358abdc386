/*
 * Drives a plane through its states, touches and motion, one simulated frame at a time. The
 * fixture sets up the screen, the flight camera and the flying scene before a plane is made, and
 * the plane must be stepped once to start before it can be put in flight. Touches are given as
 * pixels in a script tied to frame numbers, so the camera has to be in place before a world point
 * is converted. Many tests run a table of cases and call TearDown and SetUp for each, so that
 * speed, history and fingers of one case do not leak into the next. Unless a test passes its own
 * delta, a frame lasts 1/60 s.
 */
#include "AuthoredFields.h"
#include "EngineTest.h"
#include "TouchSteps.h"

#include "src/game/flying/CameraController.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/PlaneController.h"
#include "src/touch/ISingleTouchObserver.h"
#include "src/touch/TouchDispatcher.h"
#include "src/utils/GameObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/input/Screen.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Aerivo::Flying::FlyingSceneController;
using Aerivo::Flying::FlyingSceneState;
using Aerivo::Flying::PlaneController;
using Aerivo::Flying::PlaneControllerState;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// Claims every touch that reaches it at its priority, as the runway or a power-up would.
class GreedyObserver : public Engine::Behaviour, public PelkTouch::ISingleTouchObserver {
public:
    // Read when the component is enabled, so a change takes effect only after it has been disabled
    // and enabled again.
    int priority = 75;
    int claimed = 0;
    bool OnTouchBegan(PelkTouch::Touch&) override {
        ++claimed;
        return true;
    }
    void OnTouchMoved(PelkTouch::Touch&) override {}
    void OnTouchEnded(PelkTouch::Touch&) override {}
    void OnTouchCancelled(PelkTouch::Touch&) override {}

protected:
    void OnEnable() override { PelkTouch::TouchDispatcher::Instance()->Add(this, priority, true); }
    void OnDisable() override {
        // Existing may give null, and then there is no list to leave.
        if (auto* dispatcher = PelkTouch::TouchDispatcher::Existing()) dispatcher->Remove(this);
    }
};

// A 200 x 100 pixel screen and an orthographic flight camera 10 in front of depth 0 that follows the plane (ten pixels
// per unit); no world (ground 0, top of the sky 100); a flying scene; a plane with a 1 x 1 look and collider.
class PlaneTest : public Support::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetResolution(200, 100);
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->GetTransform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        // It is this component that makes the camera the flight camera. With a plain camera in the
        // same place the plane claims no touch, as a test below shows.
        cameraObject->AddComponent<Aerivo::Flying::CameraController>();
        scene = GameObject::Create("Scene")->AddComponent<FlyingSceneController>();
    }

    // The fields are JSON with the authored values of the controller. Collider and look are added
    // before the step because the plane measures its box when it starts.
    PlaneController* MakePlane(Vector2 at, const std::string& fields = "{}") {
        GameObject* object = GameObject::Create("Plane");
        object->GetTransform()->SetPosition({at.x, at.y, 0});
        plane = Support::AddAuthored<PlaneController>(object, fields);
        // A kinematic body is not moved by gravity or collisions, so the motion comes from the
        // controller and from what a test sets.
        object->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
        object->AddComponent<Engine::BoxCollider2D>()->SetSize({1, 1});
        GameObject* look = GameObject::Create("Look");
        look->GetTransform()->SetParent(object->GetTransform(), false);
        look->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::Create(
            {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}, {0, 1, 2, 0, 2, 3}));
        look->AddComponent<Engine::MeshRenderer>();
        Step(); // started: on the runway
        return plane;
    }
    // A plane in flight at `at`, its ceiling at the top of the sky, the camera on it.
    PlaneController* Flying(Vector2 at, const std::string& fields = "{}") {
        MakePlane(at, fields);
        // Starting has put the plane down on the ground, so its height is given again before the
        // flight begins.
        plane->GetTransform()->SetPosition({at.x, at.y, 0});
        plane->SetFlightCeiling(plane->MaxAltitude());
        plane->SetState(PlaneControllerState::Flying);
        Watch(at);
        Step(); // its box is measured at the end of each frame
        return plane;
    }
    // A plane that does not move: no speed in any state.
    PlaneController* Parked(Vector2 at) {
        return Flying(at, R"({"m_TakeOffSpeed": 0, "m_LandingSpeed": 0, "m_BaseFlightSpeed": 0,
                              "m_ActiveFlightSpeed": 0})");
    }
    void Watch(Vector2 at) { camera->GetTransform()->SetPosition({at.x, at.y, -10}); }
    // The pixel of a world point at depth 0.
    Vector2 Pixel(Vector2 world) const {
        // Holds only for where the camera stands now. With the camera at (0, 20), the point (5,
        // 22) lies 50 pixels right of the middle of the screen and 20 above it.
        const Vector3 p = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {p.x, p.y};
    }
    void Play(const std::vector<Support::TouchStep>& steps) { Support::PlayTouches(Host(), steps); }
    // One finger down at the world point in the frame after next, lifted `frames` later at `to`.
    void Touch(Vector2 from, Vector2 to, int frames = 1) {
        // Both pixels are fixed here, before the touch is played. If the camera moves in the
        // meantime, other world points lie under them.
        const Vector2 a = Pixel(from);
        const Vector2 b = Pixel(to);
        Play({{1, 1, "began", a.x, a.y}, {1 + frames, 1, "ended", b.x, b.y}});
    }
    // Brings the angle into the half turn either side of 0, so that 330 reads as -30 and can be
    // compared with a pitch below level.
    float Rotation() const { return Engine::Mathf::DeltaAngle(0, plane->GetTransform()->LocalEulerAngles().z); }
    void SetRotation(float degrees) { plane->GetTransform()->SetLocalEulerAngles({0, 0, degrees}); }

    Engine::Camera* camera = nullptr;
    FlyingSceneController* scene = nullptr;
    PlaneController* plane = nullptr;
};

// --- states -------------------------------------------------------------------------------------------------------

TEST_F(PlaneTest, StartStopsThePlaneOnTheGroundAndSendsTheSceneToLoading) {
    // Another state first, so that the change the plane causes when it starts can be seen.
    scene->SetState(FlyingSceneState::Flying);
    GameObject* object = GameObject::Create("Plane");
    object->GetTransform()->SetPosition({3, 7, 0});
    // With the gear 0.25 below the plane's origin, standing on ground 0 puts the origin at 0 +
    // 0.25. Altitude counts from the gear and is 0 there, and the height of 7 is given up.
    plane = Support::AddAuthored<PlaneController>(object, R"({"m_LandingGearOffsetY": -0.25})");
    EXPECT_EQ(plane->State(), PlaneControllerState::Unknown);
    Step();
    EXPECT_EQ(plane->State(), PlaneControllerState::Stopped);
    EXPECT_EQ(scene->State(), FlyingSceneState::PreparingToLoad);
    EXPECT_FLOAT_EQ(plane->Altitude(), 0);
    EXPECT_FLOAT_EQ(object->GetTransform()->Position().y, 0.25f) << "the gear's lowest point on the ground";
    EXPECT_EQ(plane->Velocity(), Vector2::Zero());
}

TEST_F(PlaneTest, SettingTheStateItHoldsChangesNothing) {
    Flying({0, 20});
    int changes = 0;
    scene->SetState(FlyingSceneState::Flying);
    scene->OnSceneStateDidChange().Add([&](FlyingSceneState, FlyingSceneState) { ++changes; });
    // This first change is a real one: it puts the plane on the ground and calls into the scene
    // once.
    plane->SetState(PlaneControllerState::Stopped);
    const float stamp = plane->StateStartTime();
    EXPECT_EQ(changes, 1);
    // Lifted by hand after the entry action has run. If setting the same state ran it again, the
    // plane would drop back to the ground, and the three frames in between would give it a new
    // time stamp.
    plane->GetTransform()->SetPosition({0, 20, 0});
    Step(3);
    plane->SetState(PlaneControllerState::Stopped);
    EXPECT_EQ(plane->StateStartTime(), stamp);
    EXPECT_EQ(changes, 1) << "no second call into the scene";
    EXPECT_FLOAT_EQ(plane->Altitude(), 20) << "no entry action";
}

TEST_F(PlaneTest, IdleLastsOneFrameBeforeTakingOff) {
    MakePlane({0, 0});
    plane->SetState(PlaneControllerState::Idle);
    // Entering idle opens the whole height from the ground to the top of the sky, before the
    // take-off of the next frame.
    EXPECT_FLOAT_EQ(plane->FlightCeiling(), 100);
    EXPECT_FLOAT_EQ(plane->FlightFloor(), 0);
    Step();
    EXPECT_EQ(plane->State(), PlaneControllerState::TakingOff);
}

TEST_F(PlaneTest, FlightIsHeldOnlyInTheAirAndVelocityIsWrittenOnlyWhileHeld) {
    MakePlane({0, 0});
    // The result tells whether the plane is now held by this call, so it is false both on the
    // runway and when the plane is held already. Enabling a plane that is not held succeeds and
    // leaves its state alone.
    EXPECT_FALSE(plane->DisableFlight()) << "on the runway";
    EXPECT_EQ(plane->State(), PlaneControllerState::Stopped);
    EXPECT_TRUE(plane->EnableFlight()) << "not held";
    EXPECT_EQ(plane->State(), PlaneControllerState::Stopped);

    plane->SetState(PlaneControllerState::Flying);
    plane->SetVelocity({-3, 4});
    EXPECT_NE(plane->Velocity(), Vector2(-3, 4)) << "the flight drives it";
    // From here on the velocity is the caller's: it is stored as given and survives the frames
    // until flight is enabled again.
    EXPECT_TRUE(plane->DisableFlight());
    EXPECT_FALSE(plane->DisableFlight()) << "already held";
    plane->SetVelocity({-3, 4});
    EXPECT_EQ(plane->Velocity(), Vector2(-3, 4));
    Step(5);
    EXPECT_EQ(plane->Velocity(), Vector2(-3, 4)) << "nothing else moves a held plane";
    EXPECT_TRUE(plane->EnableFlight());
    EXPECT_EQ(plane->State(), PlaneControllerState::Flying);
}

TEST_F(PlaneTest, TheSceneFollowsThePlaneOutAndWithoutASceneTheStatesStillChange) {
    Flying({0, 20});
    // The plane pushes the scene along: taxiing past the airport begins the exit, and arriving
    // shows the moments.
    scene->SetState(FlyingSceneState::Flying);
    plane->SetState(PlaneControllerState::TaxiingPastAirport);
    EXPECT_EQ(scene->State(), FlyingSceneState::PlaneExitingPreMoments);
    plane->SetState(PlaneControllerState::Arrived);
    EXPECT_EQ(scene->State(), FlyingSceneState::ShowingMoments);

    // A plane on its own, without a flying scene: every state is entered, none calls into a scene.
    GameObject::DestroyImmediate(scene->GetGameObject());
    for (PlaneControllerState state :
         {PlaneControllerState::Unknown, PlaneControllerState::Flying, PlaneControllerState::Landing,
          PlaneControllerState::TaxiingPastAirport, PlaneControllerState::Arrived, PlaneControllerState::Stopped}) {
        // Checked right after the change and again after a frame, because some states move on by
        // themselves in their update.
        plane->SetState(state);
        EXPECT_EQ(plane->State(), state);
        Step();
        // Without a runway under it a landing plane flies on.
        EXPECT_EQ(plane->State(), state == PlaneControllerState::Landing ? PlaneControllerState::Flying : state);
    }
    EXPECT_EQ(CountLogs(Engine::LogType::Exception), 0u);
}

TEST_F(PlaneTest, ATornadoStallsAFlyingPlaneUntilItsTimeOrALowAltitude) {
    struct Case {
        float altitude;
        float seconds;
        bool flying;
    };
    // The first two cases bracket the end of the stall at about 2 s. The third begins so low that
    // a single frame is enough to return to flight.
    for (const Case& c : {Case{50, 1.9f, false}, Case{50, 2.1f, true}, Case{14, 1.0f / 60, true}}) {
        SCOPED_TRACE(c.altitude);
        SCOPED_TRACE(c.seconds);
        // A fresh world for each case. The two calls must stay paired, as the test framework
        // itself tears down the last one.
        TearDown();
        SetUp();
        Flying({0, c.altitude});
        plane->OnTornadoEnter(nullptr);
        ASSERT_EQ(plane->State(), PlaneControllerState::Tornado);
        const float start = Engine::Time::Time();
        // The small allowance keeps rounding in the summed frame times from adding a frame. For
        // 1/60 s the loop then runs exactly once.
        while (Engine::Time::Time() - start < c.seconds - 1e-4f)
            Step();
        EXPECT_EQ(plane->State() == PlaneControllerState::Flying, c.flying);
    }
}

TEST_F(PlaneTest, TheStallDivesNoseFirstNoFasterThanTwiceTheActiveSpeed) {
    Flying({0, 80});
    plane->OnTornadoEnter(nullptr);
    // A sideways start, so the nose has to be brought down by the stall itself. The 100 frames
    // take about 1.67 s, less than the 2 s after which a stall ends.
    plane->SetActualVelocity({30, 0});
    for (int i = 0; i < 100; ++i) {
        Step();
        ASSERT_LE(plane->Velocity().Magnitude(), 2 * plane->ActiveFlightSpeed() + 1e-4f);
    }
    EXPECT_LT(Rotation(), -10);
}

TEST_F(PlaneTest, AShiftMovesThePlaneAndItsTaxiTarget) {
    MakePlane({2, 0});
    plane->SetTaxiingTargetPositionX(30);
    // A shift moves the world under the plane, so the taxi target must go along or the plane would
    // roll to the wrong place: 2 becomes 12 and 30 becomes 40.
    plane->Shift({10, 0});
    EXPECT_EQ(plane->Position(), Vector2(12, 0));
    EXPECT_FLOAT_EQ(plane->TaxiingTargetPositionX(), 40);
    // PreShift notes the position and PostShift measures the jump since then, here from (12, 0) to
    // (15, 1). That difference of (3, 1) is added once more to the plane, and its x of 3 to the
    // target, giving 43.
    plane->PreShift();
    plane->GetTransform()->SetPosition({15, 1, 0});
    plane->PostShift();
    EXPECT_EQ(plane->Position(), Vector2(18, 2)) << "the sudden move applied once more";
    EXPECT_FLOAT_EQ(plane->TaxiingTargetPositionX(), 43);
}

TEST_F(PlaneTest, PoolsForTrailsAndBulletsWaitBesideThePlane) {
    GameObject* spawner = GameObject::Create("Spawner");
    GameObject* trail = GameObject::Create("Trail");
    GameObject* idle = GameObject::Create("Idle Trail");
    GameObject* bullet = GameObject::Create("Bullet");
    GameObject* object = GameObject::Create("Plane");
    object->GetTransform()->SetParent(spawner->GetTransform(), false);
    plane = object->AddComponent<PlaneController>();
    // An alias of an empty shared pointer: it points at the object without owning it, so the scene
    // stays the one to destroy the prefab.
    const auto unowned = [](GameObject* prefab) { return Engine::Asset<GameObject>(std::shared_ptr<void>(), prefab); };
    plane->SetDefaultActiveTrailPrefab(unowned(trail));
    plane->SetDefaultInactiveTrailPrefab(unowned(idle));
    plane->SetBulletPrefab(unowned(bullet));
    // The pools are made when the plane starts, so the prefabs must be set before this step.
    Step();
    std::vector<std::pair<std::string, int>> pools;
    // The plane itself is a child of the spawner too and is passed over for having no pool. The
    // list keeps the order of the children, so the order in which the pools are made counts as
    // well.
    for (Engine::Transform* child : spawner->GetTransform()->Children())
        if (auto* pool = child->GetGameObject()->GetComponent<PelkUtils::GameObjectPool>())
            pools.emplace_back(child->GetGameObject()->Name(), pool->PoolSize());
    EXPECT_EQ(pools, (std::vector<std::pair<std::string, int>>{
                         {"Pool - Trail", 6}, {"Pool - Idle Trail", 2}, {"Pool - Bullet", 16}}));
    GameObject::DestroyImmediate(object);
    // The pools are siblings of the plane, not its children, so they do not go with it by
    // themselves. The step lets their removal take effect.
    Step();
    EXPECT_EQ(spawner->GetTransform()->ChildCount(), 0) << "the pools go with the plane";
}

TEST_F(PlaneTest, APlaneWithoutAParentKeepsNoPoolsButStillTakesItsTrailPoint) {
    GameObject* object = GameObject::Create("Plane");
    plane = object->AddComponent<PlaneController>();
    // A trail prefab is set, so the missing pool comes from the missing parent and not from having
    // nothing to pool.
    plane->SetDefaultActiveTrailPrefab(Engine::Asset<GameObject>(std::shared_ptr<void>(), GameObject::Create("Trail")));
    Engine::Transform* point = GameObject::Create("TrailPoint")->GetTransform();
    point->SetParent(object->GetTransform(), false);
    point->SetLocalPosition({-1, 0.5f, 0.25f});
    plane->SetTrailAttachTransform(point);
    Step();
    EXPECT_EQ(plane->DefaultThrottleOnTrailPool(), nullptr);
    EXPECT_EQ(plane->BaseTrailAttachOffset(), (Engine::Vector3{-1, 0.5f, 0.25f}));
}

// --- touches ------------------------------------------------------------------------------------------------------

TEST_F(PlaneTest, TheRunwayOrAPowerUpKeepsTheTouchesTheyClaimFarFromThePlane) {
    // Both priorities come before the plane for a touch far from it and after the plane for a
    // touch on it, so the plane must listen at two levels.
    for (int priority : {75, 15}) {
        SCOPED_TRACE(priority);
        TearDown();
        SetUp();
        Parked({0, 20});
        auto* other = GameObject::Create("Other")->AddComponent<GreedyObserver>();
        other->priority = priority;
        // The observer registered with its default of 75 as soon as it was added. Switching it off
        // and on registers it again with the priority of this case.
        other->SetEnabled(false);
        other->SetEnabled(true);
        // The point is 5 across and 2 up from the plane, far outside its 1 x 1 collider. The
        // finger stays down for three frames, so the three steps further down see it lifted before
        // the next one lands.
        Touch({5, 22}, {5, 22}, 3);
        Step();
        EXPECT_EQ(other->claimed, 1);
        EXPECT_FALSE(plane->IsTouched()) << "far from the plane";
        Step(3);
        Touch({0.2f, 20.2f}, {0.2f, 20.2f}, 3);
        Step();
        EXPECT_TRUE(plane->IsTouched()) << "on the plane it is the plane's";
        EXPECT_TRUE(plane->IsActiveTouchClose());
        EXPECT_EQ(other->claimed, 1);
        Step(3);
    }
}

TEST_F(PlaneTest, AFingerAnywhereSteersAFlyingPlaneAndOnlyAFlyingPlane) {
    struct Case {
        PlaneControllerState state;
        bool claimed;
    };
    // Flying is the one state in the table that claims a finger; on the ground, held or stalled,
    // the plane lets it pass.
    for (const Case& c :
         {Case{PlaneControllerState::Flying, true}, Case{PlaneControllerState::Stopped, false},
          Case{PlaneControllerState::TaxiingToPassengers, false}, Case{PlaneControllerState::QuickTurnaround, false},
          Case{PlaneControllerState::FlightDisabled, false}, Case{PlaneControllerState::Tornado, false},
          Case{PlaneControllerState::TaxiingToAirport, false}, Case{PlaneControllerState::TaxiingPastAirport, false}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        TearDown();
        SetUp();
        Parked({0, 20});
        plane->SetState(c.state);
        // Some states put the plane on the ground when entered, so it is brought back to the
        // height at which the touches below are aimed.
        plane->GetTransform()->SetPosition({0, 20, 0});
        Step();
        // Far from the plane, and on it (on the runway, beside the collider or on it: take-off is refused).
        for (Vector2 at : {Vector2(6, 23), Vector2(0.3f, 20)}) {
            Touch(at, at, 2);
            Step();
            EXPECT_EQ(plane->IsTouched(), c.claimed) << at.x;
            Step(3);
            EXPECT_FALSE(plane->IsTouched());
        }
    }
}

TEST_F(PlaneTest, ASecondFingerIsTakenWithoutChangingTheSteeringFinger) {
    Parked({0, 20});
    const Vector2 first = Pixel({4, 20});
    const Vector2 second = Pixel({-3, 21});
    Play({{0, 1, "began", first.x, first.y},
          {3, 2, "began", second.x, second.y},
          {5, 2, "ended", second.x, second.y},
          {12, 1, "ended", first.x, first.y}});
    // Frames 0 and 1, with the first finger down alone. The next six steps cover frames 2 to 7, in
    // which the second finger comes and goes, and the last eight reach the first finger's release
    // in frame 12.
    Step(2);
    PelkTouch::Touch* steering = plane->SteeringTouch();
    ASSERT_NE(steering, nullptr);
    Step(6);
    // The pointer itself is compared: were the second finger to take over, steering and throttle
    // would end with its release while the first is still down.
    EXPECT_EQ(plane->SteeringTouch(), steering) << "its release changed nothing";
    EXPECT_TRUE(plane->IsThrottleOn());
    EXPECT_FLOAT_EQ(plane->LastTouchEndedTime(), 0);
    Step(8);
    EXPECT_FALSE(plane->IsTouched());
    EXPECT_FALSE(plane->IsThrottleOn());
    EXPECT_GT(plane->LastTouchEndedTime(), 0);
}

TEST_F(PlaneTest, WithoutAFlightCameraNoTouchIsClaimed) {
    Parked({0, 20});
    // Converted while the flight camera still exists, because the fixture's camera pointer is not
    // valid after it is destroyed. The plain camera is put in the same place, so a missing view of
    // the plane is not the reason for the refusal.
    const Vector2 on = Pixel({0, 20});
    GameObject::DestroyImmediate(camera->GetGameObject());
    GameObject* cameraObject = GameObject::Create("Plain camera");
    cameraObject->GetTransform()->SetPosition({0, 20, -10});
    cameraObject->AddComponent<Engine::Camera>()->SetOrthographic(true);
    Play({{0, 1, "began", on.x, on.y}, {2, 1, "ended", on.x, on.y}});
    Step(2);
    EXPECT_FALSE(plane->IsTouched());
    Step(2);
    EXPECT_FLOAT_EQ(plane->BonusSpeed(), 0);
}

TEST_F(PlaneTest, ReleasesBoostTurnOrLeaveTheFlightAsTheFingerWent) {
    // A high base speed keeps the boost inside the bonus limits.
    const std::string fields = R"({"m_BaseFlightSpeed": 20, "m_ActiveFlightSpeed": 20})";
    struct Case {
        const char* what;
        Vector2 down, up;
        int frames;
        bool boosted;
        PlaneControllerState after;
    };
    // The plane faces right with a half-width of 0.5, so the limit behind it lies 1.5 away: a tap
    // at 1.7 turns it round and one at 1.3 does nothing. For a boost the finger has to go down on
    // the plane as well as be lifted there, so starting at 0.9 gives none. A finger dragged for 30
    // frames is no tap and does not turn the plane either.
    const std::vector<Case> cases = {
        {"tap on the plane", {0.2f, 20}, {0.2f, 20}, 1, true, PlaneControllerState::Flying},
        {"tap that went down beside it", {0.9f, 20}, {0.45f, 20}, 1, false, PlaneControllerState::Flying},
        {"tap behind, beyond half-width + 1",
         {-1.7f, 20},
         {-1.7f, 20},
         1,
         false,
         PlaneControllerState::QuickTurnaround},
        {"tap behind, within half-width + 1", {-1.3f, 20}, {-1.3f, 20}, 1, false, PlaneControllerState::Flying},
        {"drag away behind", {-3, 20}, {-3, 25}, 30, false, PlaneControllerState::Flying},
        {"tap ahead", {4, 20}, {4, 20}, 1, false, PlaneControllerState::Flying},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Flying({0, 20}, fields);
        Touch(c.down, c.up, c.frames);
        // The finger lands in the first of these frames and is lifted c.frames later, which leaves
        // one frame after the release.
        Step(c.frames + 2);
        EXPECT_FALSE(plane->IsTouched());
        EXPECT_EQ(plane->State(), c.after);
        if (c.boosted) {
            // Level flight keeps 0.9 of the bonus in each frame, so after two frames 10 x 0.9 x
            // 0.9 = 8.1 is left, just above the limit.
            EXPECT_GT(plane->BonusSpeed(), 8) << "10, damped for two frames of level flight";
            EXPECT_LE(plane->BonusSpeed(), 10);
        } else {
            EXPECT_LT(plane->BonusSpeed(), 1);
        }
    }
}

TEST_F(PlaneTest, ACancelledFingerEndsTheSteeringAsALiftedOneDoes) {
    Flying({0, 20});
    const Vector2 at = Pixel({5, 22});
    Play({{0, 1, "began", at.x, at.y}, {3, 1, "cancelled", at.x, at.y}});
    // Frames 0 and 1, with the finger down and the active speed as the target. The next two steps
    // reach the cancel in frame 3, after which the base speed applies again.
    Step(2);
    EXPECT_TRUE(plane->IsTouched());
    EXPECT_FLOAT_EQ(plane->TargetSpeed(), plane->ActiveFlightSpeed());
    Step(2);
    EXPECT_FALSE(plane->IsTouched());
    EXPECT_FLOAT_EQ(plane->TargetSpeed(), plane->BaseFlightSpeed());
    EXPECT_FALSE(plane->IsThrottleOn());
}

TEST_F(PlaneTest, EnteringAHoldingStateLetsGoOfTheFinger) {
    for (PlaneControllerState state :
         {PlaneControllerState::FlightDisabled, PlaneControllerState::Tornado, PlaneControllerState::Landing}) {
        SCOPED_TRACE(static_cast<int>(state));
        TearDown();
        SetUp();
        Parked({0, 20});
        const Vector2 at = Pixel({5, 22});
        Play({{0, 1, "began", at.x, at.y}, {3, 1, "ended", at.x, at.y}});
        Step(2);
        ASSERT_TRUE(plane->IsTouched());
        // The finger is still on the screen here. The plane must let go of it on entering the
        // state, within this call, which is why the end time equals the present time.
        plane->SetState(state);
        EXPECT_FALSE(plane->IsTouched());
        EXPECT_FALSE(plane->IsThrottleOn());
        EXPECT_FLOAT_EQ(plane->LastTouchEndedTime(), Engine::Time::Time());
        // Lets the real release in frame 3 arrive, when the plane no longer holds the finger.
        Step(3);
        EXPECT_FLOAT_EQ(plane->BonusSpeed(), 0);
    }
}

TEST_F(PlaneTest, TheClampedFingerStaysBetweenTheFloorAndTheCeiling) {
    Parked({0, 20});
    plane->SetFlightFloor(2);
    plane->SetFlightCeiling(30);
    // The look's bottom sits 0.5 below the plane: the plane would stand on the floor at 2.5.
    EXPECT_EQ(plane->ClampWorldTouchPosition({7, 0}), Vector2(7, 2.5f));
    // Just the height is limited, and x is passed through unchanged on either side of the plane.
    EXPECT_EQ(plane->ClampWorldTouchPosition({7, 12}), Vector2(7, 12));
    EXPECT_EQ(plane->ClampWorldTouchPosition({-7, 44}), Vector2(-7, 30));
    // The ceiling now lies below the floor of 2. The two limits cannot both be kept, and the
    // ceiling wins.
    plane->SetFlightCeiling(1);
    EXPECT_LE(plane->ClampWorldTouchPosition({0, 0}).y, 1) << "never above the ceiling";

    // The box measured at start follows the plane and flips with it when rolled.
    plane->GetTransform()->SetPosition({10, 40, 0});
    EXPECT_EQ(plane->SimpleBounds().center, Vector3(10, 40, 0));
    EXPECT_EQ(plane->SimpleBounds().extents, Vector3(0.5f, 0.5f, 0));
}

// --- motion -------------------------------------------------------------------------------------------------------

TEST_F(PlaneTest, WithoutAFingerThePitchWobblesTwoDegreesAroundLevelFlight) {
    for (bool rolled : {false, true}) {
        SCOPED_TRACE(rolled);
        TearDown();
        SetUp();
        Parked({0, 20});
        plane->SetHasRolled(rolled);
        // A rolled plane flies level to the left at 180 degrees, so the wobble is measured from
        // there. DeltaAngle takes the short way round: -179 is 1 away from 180, not 359.
        const float level = rolled ? 180.0f : 0.0f;
        SetRotation(level);
        float low = 0, high = 0;
        // 240 frames are 4 s, long enough for the pitch to pass one degree on both sides. The
        // limits from both ends show that it does swing, yet stays within two degrees.
        for (int i = 0; i < 240; ++i) {
            Step();
            const float off = Engine::Mathf::DeltaAngle(level, Rotation());
            low = std::min(low, off);
            high = std::max(high, off);
        }
        EXPECT_GE(low, -2.0f);
        EXPECT_LE(high, 2.0f);
        EXPECT_LT(low, -1.0f);
        EXPECT_GT(high, 1.0f);
    }
}

TEST_F(PlaneTest, AFingerNearThePlaneHoldsThePitchAndAFarOneIsAimedAt) {
    struct Case {
        Vector2 finger; // from the plane
        float pitch;    // after 2 s, from 30
    };
    // The first two fingers lie within about 0.23 of the plane, where the direction to them would
    // jump about, so the pitch stays at 30. The others are aimed at: (3, 3) gives 45, straight
    // below gives -90 and straight behind gives 180.
    for (const Case& c : {Case{{0.2f, -0.1f}, 30}, Case{{-0.1f, -0.2f}, 30}, Case{{3, 3}, 45}, Case{{0, -4}, -90},
                          Case{{-2, 0}, 180}}) {
        SCOPED_TRACE(c.finger.x);
        SCOPED_TRACE(c.finger.y);
        TearDown();
        SetUp();
        Parked({0, 20});
        // This point also lies along the nose at 30 degrees, about 3.46 up for 6 across, so
        // landing there asks for no turn.
        SetRotation(30);
        // Down far off the plane first, so that the finger is not held as a touch on the plane.
        const Vector2 away = Pixel({6, 20 + 6 * std::tan(30 * Engine::Mathf::Deg2Rad)});
        const Vector2 at = Pixel(Vector2(0, 20) + c.finger);
        Play({{0, 1, "began", away.x, away.y}, {1, 1, "moved", at.x, at.y}, {130, 1, "ended", at.x, at.y}});
        // Ends before the release in frame 130, so the pitch is read while the finger still
        // steers.
        Step(125);
        ASSERT_TRUE(plane->IsTouched());
        // Compared as a difference of angles, since a plane facing left may read as 180 or as
        // -180.
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(c.pitch, Rotation()), 0, 0.5f);
    }
}

TEST_F(PlaneTest, SpeedAndBonusStayWithinTheirLimitsWhateverTheFlight) {
    Flying({0, 50});
    // Far beyond what the limits allow, so the bonus has to be cut down to the target speed. The
    // boost of -100 in the loop does the same at the lower end, half the target below 0.
    plane->AddSpeedBoost(100);
    // With the camera at (0, 50) this is a corner of the screen, 100 pixels left of the middle and
    // 50 below it. The camera is moved after the plane in each frame, so the finger stays ahead of
    // it in the same direction until its release in frame 200, and the rest is flown without one.
    const Vector2 finger = Pixel({-10, 45});
    Play({{0, 1, "began", finger.x, finger.y}, {200, 1, "ended", finger.x, finger.y}});
    for (int i = 0; i < 400; ++i) {
        Step();
        Watch(plane->Position());
        // Read anew in each frame, because the target changes when the finger is lifted and the
        // limits are multiples of it. A target of 5 would allow a speed of 20 and a bonus from
        // -2.5 to 5.
        const float target = plane->TargetSpeed();
        ASSERT_LE(plane->Velocity().Magnitude(), 4 * target + 1e-3f) << i;
        ASSERT_LE(plane->BonusSpeed(), target + 1e-4f) << i;
        ASSERT_GE(plane->BonusSpeed(), -0.5f * target - 1e-4f) << i;
        if (i == 2) plane->AddSpeedBoost(-100);
    }
}

TEST_F(PlaneTest, ADiveOrAClimbGainsBonusAndLevelFlightDampsIt) {
    // A vertical dive under a finger far below: half the gravity each second, nothing damped.
    camera->SetOrthographicSize(50);
    Flying({0, 50});
    SetRotation(-90);
    // Half a height of 50 puts 100 units on the 100 pixels, so the point 45 below the plane is
    // still on the screen.
    const Vector2 below = Pixel({0, 5});
    Play({{0, 1, "began", below.x, below.y}, {30, 1, "ended", below.x, below.y}});
    Step(2);
    const float before = plane->BonusSpeed();
    Step(10);
    // Half of 9.81 is 4.905 per second, and ten frames of 1/60 s gain 0.8175. The difference is
    // used because the first two frames have already added some.
    EXPECT_NEAR(plane->BonusSpeed() - before, 10 * 9.81f / 2 / 60, 1e-3f);

    // Speeds of 0 hold every bonus at 0; in flight the bonus is kept to the target speed.
    struct Case {
        float pitch;
        double frame;
        float factor;
    };
    // A frame of 1/60 s keeps 0.9 of the bonus. One six times as long keeps 0.5 and not 0.9 to the
    // power of 6, which is 0.53 and outside the tolerance.
    for (const Case& c : {Case{0, 1.0 / 60, 0.9f}, Case{0, 0.1, 0.5f}, Case{180, 1.0 / 60, 0.9f}}) {
        SCOPED_TRACE(c.pitch);
        SCOPED_TRACE(c.frame);
        TearDown();
        SetUp();
        Flying({0, 50}, R"({"m_BaseFlightSpeed": 20})");
        SetRotation(c.pitch);
        // Level flight to the left needs both the pitch of 180 and the rolled flag; the damping
        // must be the same as to the right.
        plane->SetHasRolled(c.pitch == 180);
        plane->AddSpeedBoost(8);
        StepWithDelta(c.frame);
        // The ratio of two frames in a row leaves just the factor, whatever bonus there was before
        // the first.
        const float first = plane->BonusSpeed();
        StepWithDelta(c.frame);
        EXPECT_NEAR(plane->BonusSpeed() / first, c.factor, 0.01f);
    }

    // A steep climb gains as well.
    TearDown();
    SetUp();
    Flying({0, 50}, R"({"m_BaseFlightSpeed": 20})");
    SetRotation(80);
    // No boost is given here, so a bonus above 0 comes from the climb alone.
    StepWithDelta(0.05);
    EXPECT_GT(plane->BonusSpeed(), 0);
}

TEST_F(PlaneTest, TheGroundAndTheTopOfTheSkyBendThePitch) {
    struct Case {
        float altitude, pitch, clamped;
    };
    // At 2.5 above the ground asin(2.5 / 5) is 30 degrees, and at 97.5 the sky gives asin(1 - 2.5
    // / 5), again 30. A plane facing left gets the mirrored limit, 180 - 30 = 150. At 100 the sine
    // is 0 and the nose has to be level.
    const std::vector<Case> cases = {
        {2.5f, -60, -30},   // the ground: at most asin(h / 5) down
        {2.5f, -120, -150}, // facing left
        {2.5f, -20, -20},   // shallow enough
        {97.5f, 60, 30},    // the sky: at most asin(1 - (h - 95) / 5) up
        {97.5f, 120, 150},  // facing left
        {100, 20, 0},       // at the top: level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altitude);
        SCOPED_TRACE(c.pitch);
        TearDown();
        SetUp();
        Parked({0, c.altitude});
        SetRotation(c.pitch);
        // A finger straight along the nose, so the pitch would stay where it is.
        const float radians = c.pitch * Engine::Mathf::Deg2Rad;
        const Vector2 ahead = Pixel({4 * std::cos(radians), c.altitude + 4 * std::sin(radians)});
        // At a pitch of -60 the finger lies about 0.96 below the ground. With the floor at 0 the
        // clamp on the finger would raise it to 0.5 and change the aim, so the floor is moved out
        // of the way.
        plane->SetFlightFloor(-10);
        Play({{0, 1, "began", ahead.x, ahead.y}, {3, 1, "ended", ahead.x, ahead.y}});
        Step(2);
        EXPECT_NEAR(Rotation(), c.clamped, 0.5f);
        // Near the ground, a plane whose pitch was cut back must not keep turning down, or it
        // would press against the limit in the next frame too.
        if (c.clamped != c.pitch && c.altitude < 50) {
            EXPECT_GE(plane->AngularVelocity(), 0) << "no pitch down left";
        }
    }
}

TEST_F(PlaneTest, AboveTheCeilingThePlaneIsTurnedDownAndBelowTheFloorLifted) {
    Parked({0, 55});
    plane->SetFlightCeiling(50);
    // Four seconds, enough for the turn to settle. The parked plane has no speed, so it stays 5
    // above the ceiling, and the limit with it.
    for (int i = 0; i < 240; ++i)
        Step();
    EXPECT_NEAR(Rotation(), -30, 0.5f) << "at most -30 at 5 above the ceiling";

    struct Case {
        float altitude, lifted;
    };
    // Each frame below the floor closes half the gap to it: from 6 the gap is 4 and the plane
    // rises to 8, from -2 the gap is 12 and it rises to 4. At 12 it is above the floor of 10 and
    // is left alone.
    for (const Case& c : {Case{6, 8}, Case{-2, 4}, Case{12, 12}}) {
        SCOPED_TRACE(c.altitude);
        plane->SetFlightFloor(10);
        // Raised again from 50, so that nothing but the floor acts on the plane in these cases.
        plane->SetFlightCeiling(100);
        plane->GetTransform()->SetPosition({0, c.altitude, 0});
        Step();
        EXPECT_NEAR(plane->Altitude(), c.lifted, 1e-4f);
        EXPECT_EQ(plane->HasImpactWarning(), c.altitude <= 10) << "under the floor";
    }
}

TEST_F(PlaneTest, TheAccelerationIsTheMeanOfTheLastThirtyFramesAndAFrameOfNoTimeAddsNone) {
    Flying({0, 50});
    // Fills the history of thirty with real flight, so the later zero shows that old samples are
    // pushed out.
    Step(40);
    EXPECT_TRUE(std::isfinite(plane->Acceleration()));
    // Flight has to be held first, as a velocity set on a flying plane is not taken.
    plane->DisableFlight();
    plane->SetVelocity({0, 0});
    Step(31); // the stop and then thirty frames at rest
    EXPECT_NEAR(plane->Acceleration(), 0, 1e-4f);
    plane->SetVelocity({6, 0});
    Step(); // one sample of 6 per 1/60 s among 29 of 0
    // A change of 6 in 1/60 s is 360 per second squared, and spread over thirty samples that gives
    // 12.
    EXPECT_NEAR(plane->Acceleration(), 360.0f / 30, 1e-2f);
    // A sample here would divide by a time of 0, so the frame is left out and the history does not
    // move on.
    StepWithDelta(0);
    EXPECT_NEAR(plane->Acceleration(), 360.0f / 30, 1e-2f) << "no sample for a frame of no time";
    // Together with its own frame these make thirty, so the sample of 360 is now the oldest one
    // kept. The single step after this pushes it out and the mean falls to 0.
    Step(29);
    EXPECT_NEAR(plane->Acceleration(), 360.0f / 30, 1e-2f) << "thirty samples kept";
    Step();
    EXPECT_NEAR(plane->Acceleration(), 0, 1e-4f) << "the sample has left the history";
}

} // namespace
