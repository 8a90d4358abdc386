/*
 * Drives touch areas with scripted finger input and checks which touches they claim, which events
 * they raise and which screen points they cover. A test builds an area, attaches an observer that
 * writes its events into the shared call trace, then plays a script frame by frame and compares
 * the trace in order. Input travels from the script through the host and the dispatcher singleton
 * to the area bindings and on to the observer. Other tests skip the input and query hit tests,
 * bounds or the handler's bindings directly. Pixel coordinates rest on the camera and resolution
 * chosen in the fixture's setup.
 */
#include "EngineTest.h"
#include "TouchTestSupport.h"

#include "src/touch/SingleTouchHandler.h"
#include "src/touch/TouchArea.h"
#include "src/touch/TouchAreaObserver.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/math/Quaternion.h"
#include "engine/data/Type.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using namespace TouchTests;
using Engine::Bounds;
using Engine::Camera;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using PelkTouch::TouchArea;
using PelkTouch::TouchAreaObserver;
using PelkTouch::TouchDispatcher;
using Support::CallTrace;

namespace {

using Trace = std::vector<std::string>;

// A 200 x 100 screen seen by an orthographic camera of half height 5 at z -10: ten pixels per unit, and
// the screen centre (100, 50) is the world origin.
class TouchAreaTest : public Support::EngineTest {
protected:
    Camera* m_Camera = nullptr;

    // The resolution is fixed before the camera is made, because the pixel arithmetic in these
    // tests depends on both. With ten pixels per unit, pixel (120, 60) lies 20 and 10 pixels from
    // the centre, which is world (2, 1).
    void SetUp() override {
        Support::EngineTest::SetUp();
        Engine::Screen::SetResolution(200, 100);
        GameObject* object = GameObject::Create("Camera");
        object->GetTransform()->SetPosition({0, 0, -10});
        m_Camera = object->AddComponent<Camera>();
        m_Camera->SetOrthographic(true);
    }

    // Extents are half sizes, so the default {2, 1} at the origin covers world x -2..2 and y
    // -1..1, which is pixels 80..120 by 40..60. The scripts choose their points against that
    // rectangle. Renderer bounds are on by default and have to be switched off here, or the
    // extents set afterwards would not decide the region.
    TouchArea* MakeArea(const char* name, Vector2 extents = {2, 1}, Vector3 position = {}) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(position);
        auto* area = object->AddComponent<TouchArea>();
        area->SetCamera(m_Camera);
        area->SetUseRendererBounds(false);
        area->SetExtents(extents);
        return area;
    }

    // Records the area's events as "name.event:finger".
    TouchAreaObserver* Observe(TouchArea* area) {
        auto* observer = area->GetGameObject()->AddComponent<TouchAreaObserver>();
        const std::string name = area->GetGameObject()->Name();
        // The name and the literal's pointer are copied into the inner lambda, so the delegates
        // stay usable after Observe returns. A touch of finger 0 on "area" is recorded as
        // "area.down:0".
        auto record = [name](const char* event) {
            return [name, event](TouchArea&, PelkTouch::Touch& touch) {
                CallTrace::Record(name + "." + event + ":" + std::to_string(touch.Identifier()));
            };
        };
        observer->TouchDownDelegate = record("down");
        observer->TouchUpDelegate = record("up");
        observer->TouchEnterDelegate = record("enter");
        observer->TouchExitDelegate = record("exit");
        observer->TouchCancelledDelegate = record("cancel");
        return observer;
    }

    // Script frames are counted from the current frame, so one test can play the same script twice
    // and frame 1 still means the next step. The trace is cleared just before stepping, which
    // keeps events from setup or an earlier run out of the result.
    Trace Play(std::string_view script, int frames) {
        Host().SetTouchScript(Script(script, Engine::Time::FrameCount()));
        CallTrace::Clear();
        Step(frames);
        return CallTrace::Take();
    }
};

TEST_F(TouchAreaTest, HitTestsCoverTheRectangleEdgesIncluded) {
    TouchArea* area = MakeArea("area");
    // Put the right and top edges exactly where pixel (120, 60) lands.
    const Vector3 edge = m_Camera->ScreenToWorldPoint({120, 60, 10});
    // The extents come from the camera's own conversion, not from the literals 2 and 1, so that
    // the edge case compares against exactly the value the hit test will compute. One pixel
    // further is 0.1 units outside.
    area->SetExtents({edge.x, edge.y});
    struct Case {
        const char* name;
        Vector3 point;
        bool hit;
    };
    const Case cases[] = {{"centre", {100, 50, 0}, true},
                          {"corner on the edge", {120, 60, 0}, true},
                          {"just right of it", {121, 50, 0}, false},
                          {"just above it", {100, 61, 0}, false},
                          {"left part", {82, 42, 0}, true},
                          {"far left", {70, 50, 0}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(area->HitTest(c.point), c.hit) << c.name;

    // From here the area's settings build on each other: the missing camera stays missing while
    // touch-anywhere is switched on, and the disabled state then has to win over touch-anywhere.
    area->SetCamera(nullptr);
    EXPECT_FALSE(area->HitTest(Vector3(100, 50, 0))) << "no camera, no hit";
    area->SetTouchAnywhere(true);
    EXPECT_TRUE(area->HitTest(Vector3(0, 0, 0))) << "anywhere needs no camera";
    area->SetEnabled(false);
    EXPECT_FALSE(area->HitTest(Vector3(100, 50, 0))) << "a disabled area never hits";
}

// Turning a square of half size 1 by 45 degrees puts its corners on the axes at the square root of
// 2, about 1.4142, and that becomes the half size of the box. Pixel 112 is 1.2 units from the
// centre and hits, pixel 115 is 1.5 units and misses.
TEST_F(TouchAreaTest, ARotatedAreaHitsOverTheBoxAroundItsRectangle) {
    TouchArea* area = MakeArea("area", {1, 1});
    area->GetTransform()->SetRotation(Quaternion::Euler(0, 0, 45));
    const Bounds bounds = area->Bounds();
    EXPECT_NEAR(bounds.extents.x, 1.4142f, 1e-3f);
    EXPECT_NEAR(bounds.extents.y, 1.4142f, 1e-3f);
    EXPECT_EQ(bounds.extents.z, 0.0f);
    // (1.2, 1.2) lies outside the turned square but inside the box around it.
    EXPECT_TRUE(area->HitTest(Vector3(112, 62, 0)));
    EXPECT_FALSE(area->HitTest(Vector3(115, 50, 0)));
}

TEST_F(TouchAreaTest, TheRendererRegionIsTheUnionOfTheActiveRenderersBelowTheArea) {
    TouchArea* area = MakeArea("area");
    area->SetUseRendererBounds(true);
    area->GetTransform()->SetPosition({0, 0, 3});
    // Without renderers: a point at the area's position.
    EXPECT_EQ(area->Bounds().center, Vector3(0, 0, 3));
    EXPECT_EQ(area->Bounds().extents, Vector3(0, 0, 0));
    EXPECT_TRUE(area->HitTest(Vector3(100, 50, 0)));
    EXPECT_FALSE(area->HitTest(Vector3(101, 50, 0)));

    // The parent is set before the position, and the position is a world position: the quad ends
    // up at x 3 and z 0 although its parent sits at z 3.
    auto addChild = [&](const char* name, Vector3 position, bool withMesh) {
        GameObject* child = GameObject::Create(name);
        child->GetTransform()->SetParent(area->GetTransform());
        child->GetTransform()->SetPosition(position);
        if (withMesh)
            child->AddComponent<Engine::MeshFilter>()->SetSharedMesh(
                Engine::Mesh::Create({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {0, 1, 2, 0, 2, 3}));
        child->AddComponent<Engine::MeshRenderer>();
        return child;
    };
    addChild("quad", {3, 0, 0}, true);       // x 2..4, y -1..1
    addChild("empty", {-2, 0.5f, 0}, false); // nothing to draw: a point
    addChild("hidden", {-10, 10, 0}, true)->SetActive(false);
    // The quad spans x 2..4 and the empty renderer adds the point x -2, giving -2..4: centre 1,
    // size 6. Its y of 0.5 already lies within -1..1. The inactive child at x -10 would have
    // stretched the box far to the left. Depth is taken from the area, hence z 3 with no
    // thickness, not from the children at z 0.
    const Bounds bounds = area->Bounds();
    EXPECT_EQ(bounds.center, Vector3(1, 0, 3));
    EXPECT_EQ(bounds.Size(), Vector3(6, 2, 0));
    // Pixel (139, 59) is world (3.9, 0.9), just inside the right and top edges. Pixel 75 is x
    // -2.5, half a unit beyond the left edge.
    EXPECT_TRUE(area->HitTest(Vector3(139, 59, 0)));
    EXPECT_FALSE(area->HitTest(Vector3(75, 50, 0)));

    // Stored once, the same region serves with the renderers' union switched off.
    area->MatchRendererBounds();
    area->SetUseRendererBounds(false);
    EXPECT_EQ(area->Center(), Vector2(1, 0));
    EXPECT_EQ(area->Extents(), Vector2(3, 1));
    EXPECT_EQ(area->Bounds().center, bounds.center);
    EXPECT_EQ(area->Bounds().extents, bounds.extents);
}

// World values are converted through position and scale. The centre (3, 2) minus the position (1,
// 2), divided by the scale 2, gives (1, 0). The size (4, 2) halved and divided by 2 gives the
// extents (1, 0.5). Local bounds skip the conversion: size (4, 6) becomes extents (2, 3), and the
// depth values are dropped because centre and extents are two-dimensional.
TEST_F(TouchAreaTest, BoundsSettersWorkInTheAreasLocalSpace) {
    TouchArea* area = MakeArea("area", {0, 0}, {1, 2, 0});
    area->GetTransform()->SetLocalScale({2, 2, 2});
    area->SetBounds(Bounds({3, 2, 0}, {4, 2, 0}));
    EXPECT_EQ(area->Center(), Vector2(1, 0));
    EXPECT_EQ(area->Extents(), Vector2(1, 0.5f));
    EXPECT_EQ(area->Bounds().center, Vector3(3, 2, 0));
    EXPECT_EQ(area->Bounds().extents, Vector3(2, 1, 0));
    const Bounds local = area->LocalBounds();
    EXPECT_EQ(local.center, Vector3(1, 0, 0));
    EXPECT_EQ(local.Size(), Vector3(2, 1, 0));

    area->SetLocalBounds(Bounds({-1, 1, 5}, {4, 6, 8}));
    EXPECT_EQ(area->Center(), Vector2(-1, 1));
    EXPECT_EQ(area->Extents(), Vector2(2, 3));
}

// Only the starting point decides who gets a touch. Finger 0 begins inside and is lifted far
// outside, yet still gives an up. Finger 1 begins outside, so lifting it over the area gives
// nothing. Finger 2 shows that a cancelled touch raises cancel in place of up.
TEST_F(TouchAreaTest, DownAndUpWhereverTheTouchEnds) {
    Observe(MakeArea("area"));
    EXPECT_EQ(Play(R"(
{"frame": 1, "finger": 0, "phase": "began", "x": 100, "y": 50}
{"frame": 2, "finger": 0, "phase": "moved", "x": 190, "y": 90}
{"frame": 3, "finger": 0, "phase": "ended", "x": 190, "y": 90}
{"frame": 4, "finger": 1, "phase": "began", "x": 10, "y": 10}
{"frame": 5, "finger": 1, "phase": "ended", "x": 100, "y": 50}
{"frame": 6, "finger": 2, "phase": "began", "x": 105, "y": 50}
{"frame": 7, "finger": 2, "phase": "cancelled"}
)",
                   8),
              (Trace{"area.down:0", "area.up:0", "area.down:2", "area.cancel:2"}));
}

// The area spans pixels 80..120. The move to 150 leaves it, and the frames spent resting there add
// no further exit. The return to 101 raises no event but arms the next exit, which the move to 160
// triggers. The lift outside still raises up, because leaving does not give up the claim.
TEST_F(TouchAreaTest, DetectTouchExitReportsEachLeavingOnceAndTheUpStillFollows) {
    TouchArea* area = MakeArea("area");
    area->SetDetectTouchExit(true);
    Observe(area);
    EXPECT_EQ(Play(R"(
{"frame": 1, "finger": 0, "phase": "began", "x": 100, "y": 50}
{"frame": 2, "finger": 0, "phase": "moved", "x": 150, "y": 50}
{"frame": 5, "finger": 0, "phase": "moved", "x": 101, "y": 50}
{"frame": 6, "finger": 0, "phase": "moved", "x": 160, "y": 50}
{"frame": 8, "finger": 0, "phase": "ended", "x": 160, "y": 50}
)",
                   9),
              (Trace{"area.down:0", "area.exit:0", "area.exit:0", "area.up:0"}));
}

// The touch begins at y 90, four units above the centre, so neither area claims it. At (100, 55)
// it is over the first area, which takes it through the unbound pass and keeps it until the lift.
// By the time it reaches pixel 40, the middle of the second area, it is already held.
TEST_F(TouchAreaTest, AnUnclaimedTouchSlidingOnRaisesEnterOnlyWithUseUnboundTouches) {
    TouchArea* area = MakeArea("area");
    area->SetUseUnboundTouches(true);
    Observe(area);
    TouchArea* plain = MakeArea("plain", {2, 1}, {-6, 0, 0});
    Observe(plain);
    const char* slide = R"(
{"frame": 1, "finger": 0, "phase": "began", "x": 100, "y": 90}
{"frame": 2, "finger": 0, "phase": "moved", "x": 100, "y": 55}
{"frame": 3, "finger": 0, "phase": "moved", "x": 40, "y": 50}
{"frame": 4, "finger": 0, "phase": "ended", "x": 40, "y": 50}
)";
    // The plain area never takes a touch that slides onto it.
    EXPECT_EQ(Play(slide, 5), (Trace{"area.enter:0", "area.up:0"}));

    // A touch that something claimed at its start never reaches the unbound pass.
    RecordingObserver background;
    // Priority -100 puts this observer behind both areas, which are asked at the start and decline
    // because the point lies outside them. It then claims the touch, so sliding onto the first
    // area raises no enter.
    TouchDispatcher::Instance()->Add(&background, -100, true);
    EXPECT_EQ(Play(slide, 5), (Trace{"observer.Began:0", "observer.Moved:0", "observer.Moved:0", "observer.Ended:0"}));
    // The observer is a local variable, and the dispatcher holds a pointer to it. It must be taken
    // out before this body ends.
    TouchDispatcher::Instance()->Remove(&background);
}

// Both areas cover the same pixels, so priority alone puts top in front. Passing through does not
// give up its claim: both areas then hold the touch, and down and up reach them in priority order.
TEST_F(TouchAreaTest, ASwallowingAreaHidesTheTouchUnlessItPassesItThrough) {
    TouchArea* top = MakeArea("top");
    top->SetPriority(10);
    Observe(top);
    Observe(MakeArea("below"));
    const char* tap = R"(
{"frame": 1, "finger": 0, "phase": "began", "x": 100, "y": 50}
{"frame": 2, "finger": 0, "phase": "ended", "x": 100, "y": 50}
)";
    EXPECT_EQ(Play(tap, 3), (Trace{"top.down:0", "top.up:0"}));
    top->SetPassTouchesThrough(true);
    EXPECT_EQ(Play(tap, 3), (Trace{"top.down:0", "below.down:0", "top.up:0", "below.up:0"}));

    // A disabled observer component hears nothing.
    top->GetGameObject()->GetComponent<TouchAreaObserver>()->SetEnabled(false);
    EXPECT_EQ(Play(tap, 3), (Trace{"below.down:0", "below.up:0"}));
}

// A priority change on an enabled area updates the existing binding, which the unchanged
// identifier proves. While the area is disabled it has no binding, so a new priority waits in the
// area and takes effect on enabling. Reset has to reach the live binding as well, not just the
// fields.
TEST_F(TouchAreaTest, RegistrationFollowsTheEnabledStateAndPriorityChanges) {
    TouchArea* area = MakeArea("area");
    PelkTouch::SingleTouchHandler& handler = *TouchDispatcher::Instance()->GetSingleTouchHandler();
    ASSERT_NE(handler.GetBinding(area), nullptr);
    const int identifier = handler.GetBinding(area)->Identifier();
    EXPECT_TRUE(handler.GetBinding(area)->SwallowsTouches());

    area->SetPriority(0); // the same value: nothing happens
    EXPECT_EQ(handler.GetBinding(area)->Identifier(), identifier);
    area->SetPriority(4);
    EXPECT_EQ(handler.GetBinding(area)->Priority(), 4);
    EXPECT_EQ(handler.GetBinding(area)->Identifier(), identifier);

    area->SetEnabled(false);
    EXPECT_EQ(handler.GetBinding(area), nullptr);
    area->SetPriority(9); // stored, not registered
    EXPECT_EQ(handler.GetBinding(area), nullptr);
    area->SetEnabled(true);
    EXPECT_EQ(handler.GetBinding(area)->Priority(), 9);

    area->SetPassTouchesThrough(true);
    EXPECT_FALSE(handler.GetBinding(area)->SwallowsTouches());
    area->Reset();
    EXPECT_EQ(handler.GetBinding(area)->Priority(), 0);
    EXPECT_TRUE(handler.GetBinding(area)->SwallowsTouches());
    EXPECT_TRUE(area->UseRendererBounds());
}

// The field names are looked up as strings and must match the registered spelling, including the
// m_ prefix that some have and others lack. Renaming a member without keeping its registered name
// would break this lookup.
TEST_F(TouchAreaTest, ComponentsAreRegisteredWithTheirAuthoringDefaults) {
    const Engine::Type* type = Engine::Type::Find("PelkTouch.TouchArea");
    ASSERT_NE(type, nullptr);
    auto created = type->CreateWithAuthoringDefaults();
    auto* area = dynamic_cast<TouchArea*>(created.get());
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->UseRendererBounds());
    EXPECT_EQ(area->Priority(), 0);
    EXPECT_FALSE(area->PassTouchesThrough());
    for (const char* field : {"Camera", "m_Priority", "UseUnboundTouches", "m_PassTouchesThrough", "DetectTouchExit",
                              "TouchAnywhere", "UseRendererBounds", "Center", "Extents"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
    for (const char* name : {"PelkTouch.ColliderTouchArea", "PelkTouch.MeshTouchArea", "PelkTouch.TouchAreaObserver",
                             "PelkTouch.TouchDispatcher"}) {
        const Engine::Type* other = Engine::Type::Find(name);
        ASSERT_NE(other, nullptr) << name;
        EXPECT_TRUE(other->IsComponent()) << name;
    }
    EXPECT_TRUE(Engine::Type::Find("PelkTouch.ColliderTouchArea")->Is(*type));
}

} // namespace
