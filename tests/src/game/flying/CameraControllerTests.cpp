/*
 * Checks where the flight camera goes in the different states of the flying scene. A test sets the
 * scene state, the plane's position and speed and sometimes a held touch, then steps frames and
 * compares the camera's position or its view at the plane's depth. Long runs of 600 frames let the
 * smoothed motion settle on its target, while a single step shows what must happen at once, such
 * as pulling the camera after a plane that leaves the view. Tests that measure the view need a
 * plane first.
 */
#include "GameTest.h"
#include "StillPlane.h"

#include "src/audio/AudioManager.h"
#include "src/game/flying/CameraController.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/terrain/Airport.h"
#include "src/game/terrain/WorldController.h"
#include "src/touch/Touch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

#include <memory>

namespace {

using Aerivo::Flying::CameraController;
using Aerivo::Flying::FlyingSceneController;
using Aerivo::Flying::FlyingSceneState;
using Aerivo::Flying::PlaneController;
using Aerivo::Flying::PlaneControllerState;
using Engine::GameObject;
using Engine::Vector3;

// A world that streams nothing: ground level 0.5 and maximum altitude 95 as authored by default.
class StillWorld : public Aerivo::Terrain::WorldController {
public:
    void NewGame() override {}

protected:
    void Start() override {}
    void Update() override {}
    void LateUpdate() override {}
};

// The flying scene's perspective camera on a 200 x 100 screen, a still world and the scene's root controller
// held in the state a test puts it in; the plane (made on demand) has a 1 x 1 box around its position.
class CameraControllerTest : public GameTest::DeviceTest {
public:
    void SetUp() override {
        DeviceTest::SetUp();
        Engine::Screen::SetResolution(200, 100);
        m_World = GameObject::Create("World")->AddComponent<StillWorld>();
        m_Scene = GameObject::Create("Flying")->AddComponent<FlyingSceneController>();
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->GetTransform()->SetParent(m_Scene->GetTransform(), false);
        m_Camera = cameraObject->AddComponent<Engine::Camera>();
        m_Controller = cameraObject->AddComponent<CameraController>();
        cameraObject->GetTransform()->SetPosition({0, 20, -8});
        // One frame lets the components start before a test changes anything.
        Step();
    }

    PlaneController* MakePlane(const Vector3& position) {
        GameObject* object = GameObject::Create("Plane");
        object->GetTransform()->SetPosition(position);
        m_Plane = object->AddComponent<FlyingTest::StillPlane>();
        m_Plane->SetState(PlaneControllerState::Flying);
        // The box is in world coordinates, centred on the plane, so its edges lie half a unit from
        // the position.
        m_Plane->SetSimpleBounds(Engine::Bounds(position, {1, 1, 1}));
        return m_Plane;
    }
    // Makes a new plane on each call and leaves the old one in the scene, so call it once per
    // test. The plane is ready before the scene enters Flying.
    void Fly(const Vector3& position, Engine::Vector2 velocity = {}) {
        MakePlane(position)->SetActualVelocity(velocity);
        m_Scene->SetState(FlyingSceneState::Flying);
    }
    Vector3 CameraPosition() const { return m_Camera->GetTransform()->Position(); }
    void MoveCamera(const Vector3& position) { m_Camera->GetTransform()->SetPosition(position); }
    // A finger that has held the plane for `seconds` in every stepped frame.
    void HoldFor(float seconds, int frames) {
        auto touch = std::make_shared<PelkTouch::Touch>();
        m_Plane->SetTouch(touch);
        for (int i = 0; i < frames; ++i) {
            // Stamped against the time the coming frame will have, so the touch is exactly
            // `seconds` old in that frame. Stamping again before each step keeps the age constant
            // instead of letting it grow over 600 frames.
            touch->SetTimestamp(Engine::Time::Time() + static_cast<float>(FrameDelta) - seconds);
            Step();
        }
    }
    // Needs a plane. With a perspective camera the visible area grows with distance, so view
    // limits only mean something at a given depth.
    Engine::Bounds ViewAtPlane() { return m_Controller->BoundsAtZ(m_Plane->Transform()->Position().z); }

    StillWorld* m_World = nullptr;
    FlyingSceneController* m_Scene = nullptr;
    Engine::Camera* m_Camera = nullptr;
    CameraController* m_Controller = nullptr;
    PlaneController* m_Plane = nullptr;
};

TEST_F(CameraControllerTest, FlightDepthFollowsSpeedAndPullBackMode) {
    struct Case {
        float speed;
        int pullBacks;
        float z;
    };
    // Without pull-back the depth runs from -8 at rest to -12 at speed 5 and stays there: 2.5 is
    // halfway and gives -10. One pull-back or more gives -24 at either speed tried.
    for (const Case c :
         {Case{0, 0, -8}, Case{2.5f, 0, -10}, Case{5, 0, -12}, Case{9, 0, -12}, Case{0, 1, -24}, Case{9, 2, -24}}) {
        SCOPED_TRACE(c.speed);
        m_Controller->SetPullBackModeCount(c.pullBacks);
        if (!m_Plane) Fly({0, 20, 0});
        m_Plane->SetActualVelocity({0, c.speed});
        Step(600);
        EXPECT_NEAR(CameraPosition().z, c.z, 1e-3f);
    }
}

TEST_F(CameraControllerTest, OverlappingPullBacksHoldTheModeUntilBothEnd) {
    m_Controller->BeginPullBackMode();
    m_Controller->BeginPullBackMode();
    m_Controller->EndPullBackMode();
    EXPECT_EQ(m_Controller->FlyingNearZ(), -24);
    m_Controller->EndPullBackMode();
    // One End more than there were Begins: the count must stop at 0, or the next Begin would not
    // bring the mode back.
    m_Controller->EndPullBackMode();
    EXPECT_EQ(m_Controller->PullBackModeCount(), 0);
    EXPECT_EQ(m_Controller->FlyingNearZ(), -8);
    EXPECT_EQ(m_Controller->FlyingFarZ(), -12);
}

TEST_F(CameraControllerTest, AHeldFingerLeadsMoreAndFollowsFasterTheLongerItHolds) {
    struct Case {
        float held;
        float lead;
        float smoothTime;
    };
    Fly({0, 40, 0}, {10, 0});
    // From 2.25 s on, the lead is 4 and the smooth time 0.25. The 1.25 s row lies halfway to the
    // short hold's values: lead 2 of 4, and 0.375 between 0.5 and 0.25.
    for (const Case c : {Case{2.25f, 4, 0.25f}, Case{3, 4, 0.25f}, Case{1.25f, 2, 0.375f}, Case{0.2f, 0, 0.5f}}) {
        SCOPED_TRACE(c.held);
        HoldFor(c.held, 600);
        EXPECT_NEAR(m_Controller->LeadOffset().x, c.lead, 1e-3f);
        // The plane stands at x 0, so the settled camera's x is the lead itself.
        EXPECT_NEAR(CameraPosition().x, c.lead, 1e-2f);
        // One more frame from a known offset shows the smooth time.
        const Vector3 target = CameraPosition();
        MoveCamera(target - Vector3(1, 0, 0));
        // SmoothDamp changes the velocity it is given, so the expected step works on a copy, read
        // before the controller takes the real step from the same start.
        Vector3 velocity = m_Controller->Velocity();
        const Vector3 expected = Vector3::SmoothDamp(target - Vector3(1, 0, 0), target, velocity, c.smoothTime,
                                                     static_cast<float>(FrameDelta));
        HoldFor(c.held, 1);
        EXPECT_NEAR(CameraPosition().x, expected.x, 2e-3f);
    }
    m_Plane->SetTouch(nullptr);
    Step(600);
    // With no finger down the same speed leads by 5, more than the longest hold does.
    EXPECT_NEAR(m_Controller->LeadOffset().x, 5, 1e-3f);
}

TEST_F(CameraControllerTest, TheViewStaysBetweenGroundAndSky) {
    // Low enough for the view to reach the ground, high enough for the plane's box to stay inside it.
    Fly({0, 1.5f, 0});
    Step(600);
    EXPECT_NEAR(ViewAtPlane().Min().y, 0.5f - 0.22f, 1e-3f);
    // The same edge asked of the camera itself: at rest it stands at z -8, so the plane is 8 units
    // in front of it.
    EXPECT_NEAR(m_Camera->ViewportToWorldPoint({0.5f, 0, 8}).y, 0.5f - 0.22f, 1e-3f);

    m_Plane->Transform()->SetPosition({0, 95, 0});
    Step(600);
    EXPECT_NEAR(ViewAtPlane().Max().y, 0.5f + 95 + 2, 1e-3f);
}

TEST_F(CameraControllerTest, APlaneLeavingTheViewPullsTheCameraInTheSameFrame) {
    Fly({0, 20, 0});
    Step(600);
    const Engine::Bounds view = ViewAtPlane();
    // Half a unit past the right edge, then past the top: the box edge ends 0.25 inside the view.
    m_Plane->Transform()->SetPosition({view.Max().x, 20, 0});
    m_Plane->SetSimpleBounds(Engine::Bounds(m_Plane->Transform()->Position(), {1, 1, 1}));
    Step();
    EXPECT_NEAR(ViewAtPlane().Max().x, view.Max().x + 0.5f + 0.25f, 1e-3f);

    // Back to where `view` was measured, so the top edge can be tested against the same numbers as
    // the right one.
    MoveCamera({0, 20, -8});
    m_Plane->Transform()->SetPosition({0, view.Max().y, 0});
    Step();
    EXPECT_NEAR(ViewAtPlane().Max().y, view.Max().y + 0.5f + 0.25f, 1e-3f);
}

TEST_F(CameraControllerTest, AfterATeleportTheCameraEasesUntilThePlaneIsBackInView) {
    Fly({0, 20, 0});
    Step(600);
    // Must come before the jump; otherwise the next frame would snap the camera to the plane. The
    // test never lifts the suspension: the controller does so by itself.
    m_Controller->SuspendKeepPlaneOnScreen();
    m_Plane->Transform()->SetPosition({40, 20, 0});
    Step();
    EXPECT_LT(ViewAtPlane().Max().x, 40) << "no snap";
    EXPECT_TRUE(m_Controller->IsSuspendingKeepPlaneOnScreen());
    Step(600);
    EXPECT_FALSE(m_Controller->IsSuspendingKeepPlaneOnScreen());
    EXPECT_NEAR(CameraPosition().x, 40, 1e-2f);
}

TEST_F(CameraControllerTest, StillStatesHoldTheCameraButKeepThePlaneInView) {
    for (const FlyingSceneState state : {FlyingSceneState::Unknown, FlyingSceneState::ShowingMoments}) {
        SCOPED_TRACE(static_cast<int>(state));
        MoveCamera({0, 20, -8});
        m_Scene->SetState(state);
        Step(30);
        EXPECT_EQ(CameraPosition(), Vector3(0, 20, -8));
        // The first pass holds the camera with no plane in the scene, the second with one in
        // mid-view.
        if (!m_Plane) MakePlane({0, 20, 0});
        const Engine::Bounds view = ViewAtPlane();
        m_Plane->Transform()->SetPosition({view.Min().x, 20, 0});
        m_Plane->SetSimpleBounds(Engine::Bounds(m_Plane->Transform()->Position(), {1, 1, 1}));
        Step();
        // The mirror of the right edge: half a box plus the 0.25 margin, to the left.
        EXPECT_NEAR(ViewAtPlane().Min().x, view.Min().x - 0.75f, 1e-3f);
        // Back in the middle of the view, or the next pass would see the camera pulled during its
        // 30 still frames.
        m_Plane->Transform()->SetPosition({0, 20, 0});
        m_Plane->SetSimpleBounds(Engine::Bounds({0, 20, 0}, {1, 1, 1}));
    }
}

// An airport whose inside the camera is to look at: a child point standing in for the authored one.
class InsideAirport : public Aerivo::Terrain::Airport {
public:
    Engine::Transform* InteriorCameraPosition() const override { return m_Inside; }
    Engine::Transform* m_Inside = nullptr;
};

TEST_F(CameraControllerTest, InTheHangarTheCameraLooksAtTheOpenHangarsInside) {
    MoveCamera({0, 20, -8});
    m_Scene->SetState(FlyingSceneState::InHangar);
    Step(30);
    EXPECT_EQ(CameraPosition(), Vector3(0, 20, -8)) << "no hangar open: still";

    auto* airport = GameObject::Create("Airport")->AddComponent<InsideAirport>();
    airport->GetTransform()->SetPosition({40, 1, 0});
    GameObject* inside = GameObject::Create("CameraPoint");
    inside->GetTransform()->SetParent(airport->GetTransform(), false);
    // Adds up to (41, 3, 3) in the world. The camera takes x and y from it but stops at z -6.
    inside->GetTransform()->SetLocalPosition({1, 2, 3});
    airport->m_Inside = inside->GetTransform();
    Step(30);
    EXPECT_EQ(CameraPosition(), Vector3(0, 20, -8)) << "a closed hangar is not looked into";
    airport->SetState(Aerivo::Terrain::Airport::AirportState::InHangar);
    ASSERT_EQ(Aerivo::Terrain::Airport::ActiveHangar(), airport);
    Step(600);
    EXPECT_NEAR(CameraPosition().x, 41, 1e-3f);
    EXPECT_NEAR(CameraPosition().y, 3, 1e-3f);
    EXPECT_NEAR(CameraPosition().z, -6, 1e-3f) << "the hangar depth, not the point's";
}

TEST_F(CameraControllerTest, BoardingStandsCloseToThePlane) {
    MakePlane({3, 2, 0});
    m_Plane->SetState(PlaneControllerState::Stopped);
    m_Scene->SetState(FlyingSceneState::AwaitingTakeOff);
    Step(600);
    EXPECT_NEAR(CameraPosition().x, 3, 1e-3f);
    EXPECT_NEAR(CameraPosition().z, -6, 1e-3f);
    EXPECT_GE(ViewAtPlane().Min().y, 0.5f - 0.22f - 1e-3f);
}

TEST_F(CameraControllerTest, TheListenerStandsAtThePlaneElseUnderTheCamera) {
    PelkAudio::AudioManager* audio = PelkAudio::AudioManager::Instance();
    Step();
    // Without a plane the listener takes the camera's x and y, at z 0 instead of the camera's -8.
    EXPECT_EQ(audio->Transform()->Position(), Vector3(0, 20, 0));
    MakePlane({3, 20, 0.5f});
    Step();
    EXPECT_EQ(audio->Transform()->Position(), Vector3(3, 20, 0.5f));
}

TEST_F(CameraControllerTest, ShiftsMoveTheCameraInXAndY) {
    m_Controller->Shift({2, -1});
    EXPECT_EQ(CameraPosition(), Vector3(2, 19, -8));
    m_Controller->PreShift();
    MoveCamera({5, 19, -8});
    // The camera went from x 2 to 5 since PreShift, and PostShift adds those 3 units once more,
    // giving 8.
    m_Controller->PostShift();
    EXPECT_EQ(CameraPosition(), Vector3(8, 19, -8));
}

} // namespace
