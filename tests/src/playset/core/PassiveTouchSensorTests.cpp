/*
 * Plays scripted touches through the dispatcher and checks when a passive sensor reports a trigger
 * or a tap, and at which priority it listens. Sensor events and the calls of a second observer go
 * into one trace, so their order can be compared across both. Touch steps are bound to frames, and
 * a test runs just as many frames as it needs before reading the trace, which lets it change the
 * sensor in the middle of a touch.
 */
#include "PlaysetTouchTest.h"

#include "src/playset/core/PassiveTouchSensor.h"
#include "src/touch/ISingleTouchObserver.h"
#include "src/touch/SingleTouchBinding.h"
#include "src/touch/SingleTouchHandler.h"
#include "src/touch/TouchDispatcher.h"
#include "src/utils/depth/Layer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"

#include <string>
#include <vector>

using Engine::GameObject;
using PelkPlayset::Core::PassiveTouchSensor;
using PelkTouch::TouchDispatcher;
using PelkUtils::Depth::Layer;
using Trace = std::vector<std::string>;

namespace {

// Claims every touch and writes "below.<callback>:<finger>".
class Below : public PelkTouch::ISingleTouchObserver {
public:
    explicit Below(Trace& trace) : m_Trace(trace) {}
    bool OnTouchBegan(PelkTouch::Touch& touch) override { return Note("began", touch); }
    // Moves are left out of the trace so that it shows just how a touch starts and finishes.
    void OnTouchMoved(PelkTouch::Touch&) override {}
    void OnTouchEnded(PelkTouch::Touch& touch) override { Note("ended", touch); }
    void OnTouchCancelled(PelkTouch::Touch& touch) override { Note("cancelled", touch); }

private:
    // The constant true is what makes the began callback claim the touch; the other callbacks
    // ignore it.
    bool Note(const char* callback, const PelkTouch::Touch& touch) {
        m_Trace.push_back(std::string("below.") + callback + ":" + std::to_string(touch.Identifier()));
        return true;
    }
    // Refers to the fixture's own trace, which is what puts both observers' entries in one order.
    Trace& m_Trace;
};

// A sensor whose 1 x 1 collider sits at the origin, on a child, seen through the test camera; its events as
// "trigger" and "tap".
class PassiveTouchSensorTest : public Support::PlaysetTouchTest {
protected:
    // The base class comes first because it provides the camera. The collider is in place on the
    // child before the sensor is added, and the sensor has to find it below its own object.
    void SetUp() override {
        PlaysetTouchTest::SetUp();
        GameObject* object = GameObject::Create("sensor");
        GameObject* child = GameObject::Create("collider");
        child->GetTransform()->SetParent(object->GetTransform(), false);
        m_Collider = child->AddComponent<Engine::BoxCollider2D>();
        m_Sensor = object->AddComponent<PassiveTouchSensor>();
        m_Sensor->SetCamera(m_Camera);
        m_Sensor->SetIsTapEnabled(true);
        m_Sensor->OnTrigger().Add([this] { m_Trace.push_back("trigger"); });
        m_Sensor->OnTap().Add([this] { m_Trace.push_back("tap"); });
    }

    Trace Take() { return std::exchange(m_Trace, {}); }
    // Null while the sensor is not registered. It is looked up anew each time, because disabling
    // and enabling the sensor changes the registration.
    const PelkTouch::SingleTouchBinding* Binding() {
        return TouchDispatcher::Instance()->GetSingleTouchHandler()->GetBinding(m_Sensor).get();
    }

    PassiveTouchSensor* m_Sensor = nullptr;
    Engine::BoxCollider2D* m_Collider = nullptr;
    Trace m_Trace;
};

// The first touch hits the collider and the second, at x 150, misses it. The observer behind gets
// both in full, so a hit by the sensor takes nothing away from it.
TEST_F(PassiveTouchSensorTest, TheSensorNeverClaimsATouch) {
    Below below(m_Trace);
    TouchDispatcher::Instance()->Add(&below, -5, true);
    Play({{1, 0, "began", 102, 51}, {3, 0, "ended", 102, 51}, {4, 1, "began", 150, 51}, {5, 1, "ended", 150, 51}}, 5);
    EXPECT_EQ(Take(), (Trace{"trigger", "below.began:0", "below.ended:0", "tap", "below.began:1", "below.ended:1"}));
    EXPECT_FALSE(m_Collider->Enabled()) << "enabled only inside the sensor's own test";
    EXPECT_FALSE(Binding()->SwallowsTouches());
    // The observer is a local variable, so it must leave the dispatcher before it goes out of
    // scope.
    TouchDispatcher::Instance()->Remove(&below);
}

TEST_F(PassiveTouchSensorTest, ATapIsATouchThatEndsBeforeItMovesAQuarterInchOrLastsAThirdOfASecond) {
    // A step gives frame, finger, phase and screen position. The collider's centre is seen at
    // (100, 50), and x 120 is already beside it.
    struct Case {
        const char* name;
        std::vector<Support::TouchStep> steps;
        bool tapsEnabled;
        Trace trace;
    };
    // At 100 pixels to the inch the limit of a quarter inch is 25 pixels, so 30 fails and 20
    // passes. The 30 pixel case returns to its start before ending, which shows that having once
    // been too far away rules a tap out. A third of a second is 20 frames: began at 1 and ended at
    // 21 is too long, ended at 20 is not. A touch that begins outside and slides in gives nothing.
    const Case cases[] = {
        {"short", {{1, 0, "began", 100, 50}, {3, 0, "ended", 100, 50}}, true, {"trigger", "tap"}},
        {"moved 0.3 inch",
         {{1, 0, "began", 100, 50}, {2, 0, "moved", 130, 50}, {3, 0, "ended", 100, 50}},
         true,
         {"trigger"}},
        {"moved 0.2 inch",
         {{1, 0, "began", 100, 50}, {2, 0, "moved", 120, 50}, {3, 0, "ended", 120, 50}},
         true,
         {"trigger", "tap"}},
        {"held 20 frames", {{1, 0, "began", 100, 50}, {21, 0, "ended", 100, 50}}, true, {"trigger"}},
        {"held 19 frames", {{1, 0, "began", 100, 50}, {20, 0, "ended", 100, 50}}, true, {"trigger", "tap"}},
        {"cancelled", {{1, 0, "began", 100, 50}, {2, 0, "cancelled", 100, 50}}, true, {"trigger"}},
        {"began beside it", {{1, 0, "began", 120, 50}, {2, 0, "moved", 100, 50}, {3, 0, "ended", 100, 50}}, true, {}},
        {"taps off", {{1, 0, "began", 100, 50}, {3, 0, "ended", 100, 50}}, false, {"trigger"}},
    };
    for (const Case& c : cases) {
        m_Sensor->SetIsTapEnabled(c.tapsEnabled);
        // Forty frames outlast the longest case, which ends at frame 21, so no touch or late tap
        // runs into the next one.
        Play(c.steps, 40);
        EXPECT_EQ(Take(), c.trace) << c.name;
    }

    // The tap comes once the touch has ended, not before.
    m_Sensor->SetIsTapEnabled(true);
    // Stops one frame before the touch ends, so the trace shows the trigger alone; the next step
    // brings the end and the tap.
    Play({{1, 0, "began", 100, 50}, {5, 0, "ended", 100, 50}}, 4);
    EXPECT_EQ(Take(), (Trace{"trigger"}));
    Step(1);
    EXPECT_EQ(Take(), (Trace{"tap"}));
}

// Once a touch has triggered, the wait for its end no longer needs the registration: disabling
// removes the binding, yet the tap still comes. Deactivating the whole object ends the wait, and
// the tap is lost.
TEST_F(PassiveTouchSensorTest, TheWatchGoesOnWhileDisabledAndStopsWithTheObject) {
    Play({{1, 0, "began", 100, 50}, {3, 0, "ended", 100, 50}}, 1);
    m_Sensor->SetEnabled(false);
    Step(4);
    EXPECT_EQ(Take(), (Trace{"trigger", "tap"}));
    EXPECT_EQ(Binding(), nullptr) << "a disabled sensor is not registered";

    m_Sensor->SetEnabled(true);
    Play({{1, 0, "began", 100, 50}, {3, 0, "ended", 100, 50}}, 1);
    m_Sensor->GetGameObject()->SetActive(false);
    Step(4);
    EXPECT_EQ(Take(), (Trace{"trigger"}));
}

TEST_F(PassiveTouchSensorTest, ItListensAtItsLayersRankAndFollowsItsChanges) {
    EXPECT_EQ(Binding()->Priority(), 0) << "no layer";
    // Disabled while the layer is added, so that enabling it again registers it with the layer's
    // rank.
    m_Sensor->SetEnabled(false);
    Layer* root = GameObject::Create("root")->AddComponent<Layer>();
    root->Add(GameObject::Create("front")->AddComponent<Layer>());
    Layer* layer = m_Sensor->GetGameObject()->AddComponent<Layer>();
    root->Add(layer);
    m_Sensor->SetEnabled(true);
    EXPECT_EQ(Binding()->Priority(), 2);

    // Moved to the front of its tree.
    root->Insert(0, layer);
    // One frame is run before the new rank and priority are read.
    Step(1);
    EXPECT_EQ(layer->Rank(), 1);
    EXPECT_EQ(Binding()->Priority(), 1);

    // Disabled, it follows nothing.
    m_Sensor->SetEnabled(false);
    root->Add(layer);
    Step(1);
    EXPECT_EQ(Binding(), nullptr);
}

TEST_F(PassiveTouchSensorTest, WithoutACameraTheMainCameraIsTakenAndWithoutOneNothingIsSensed) {
    GameObject* object = GameObject::Create("plain sensor");
    object->AddComponent<Engine::BoxCollider2D>();
    auto* sensor = object->AddComponent<PassiveTouchSensor>();
    sensor->OnTrigger().Add([this] { m_Trace.push_back("plain trigger"); });
    // Both colliders sit at the same place, so the fixture's sensor is switched off to keep its
    // events out of the trace.
    m_Sensor->SetEnabled(false);
    Play({{1, 0, "began", 100, 50}, {2, 0, "ended", 100, 50}}, 2);
    EXPECT_EQ(sensor->Camera(), nullptr);
    EXPECT_TRUE(Take().empty());

    // The tag makes this the main camera. The sensor picks it up at the next touch without being
    // enabled again.
    m_Camera->GetGameObject()->SetTag("MainCamera");
    Play({{1, 0, "began", 100, 50}, {2, 0, "ended", 100, 50}}, 2);
    EXPECT_EQ(sensor->Camera(), m_Camera);
    EXPECT_EQ(Take(), (Trace{"plain trigger"}));
}

} // namespace
