/*
 * Checks how a frame is cut into passes and who gets called in them. Queued input is replayed
 * event by event, each with a layout pass before it, and a last layout and repaint pair closes the
 * frame. Around that order the tests cover what an event carries, how depth orders the behaviours,
 * how the matrix changes coordinates, and what happens when a behaviour throws, is switched off or
 * is destroyed. Input is queued first and takes effect in the next Step.
 */
#include "GUITest.h"

#include "engine/core/Object.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
#include "engine/gui/GUIUtility.h"

#include <stdexcept>

using namespace Engine;

namespace GUITests {
namespace {

class GUIPassTest : public GUITest {};

TEST_F(GUIPassTest, EachEventGetsALayoutPassAndItsOwnPassInOrderThenLayoutAndRepaint) {
    std::vector<EventType> passes;
    std::vector<Vector2> positions;
    probe->draw = [&] {
        passes.push_back(GUIEvent::Current().Type());
        // Layout passes do not count as mouse events, even when they prepare for one, so each
        // mouse event adds a single position.
        if (GUIEvent::Current().IsMouse()) positions.push_back(GUIEvent::Current().MousePosition());
    };
    Step();
    EXPECT_EQ(passes, (std::vector<EventType>{EventType::Layout, EventType::Repaint}));
    passes.clear();
    // A second finger is not the pointer; keys come in between, in the order they happened.
    Down(10, 20);
    // Flip turns the top-left coordinates used in these tests into those the input subsystem
    // expects.
    InputSubsystem::Current().FingerDown(1, Flip(500, 500));
    InputSubsystem::Current().Key(KeyCode::A, true);
    Move(30, 40);
    Step();
    // Three events with two passes each and the closing pair make eight; the finger adds none. The
    // move reads as a drag because the button is still down.
    EXPECT_EQ(passes,
              (std::vector<EventType>{EventType::Layout, EventType::MouseDown, EventType::Layout, EventType::KeyDown,
                                      EventType::Layout, EventType::MouseDrag, EventType::Layout, EventType::Repaint}));
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[0], Vector2(10, 20)) << "top-left origin";
    EXPECT_EQ(positions[1], Vector2(30, 40));
}

TEST_F(GUIPassTest, TheEventCarriesButtonKeyDeltaAndClickCount) {
    std::vector<int> clickCounts;
    Vector2 delta;
    KeyCode key = KeyCode::None;
    int button = -1;
    probe->draw = [&] {
        const GUIEvent& e = GUIEvent::Current();
        if (e.Type() == EventType::MouseDown) clickCounts.push_back(e.ClickCount());
        if (e.Type() == EventType::MouseDrag) delta = e.Delta();
        if (e.Type() == EventType::KeyDown) key = e.Key();
        if (e.Type() == EventType::MouseUp) button = e.Button();
    };
    Step();
    Click(50, 50); // two frames apart: a double click
    // A few units away from the first click, which is still near enough to count as the second of
    // a pair.
    Click(52, 51);
    Step(30);
    Click(50, 50); // half a second later: a new first click
    EXPECT_EQ(clickCounts, (std::vector<int>{1, 2, 1}));
    auto& input = InputSubsystem::Current();
    // Placed before the press, so the drag starts from a known point and its delta is just the
    // move from 100, 100 to 110, 95. The negative y means upwards, as y grows downwards here.
    input.MouseMove(Flip(100, 100));
    input.MouseButton(1, true);
    input.MouseMove(Flip(110, 95));
    input.MouseButton(1, false);
    input.Key(KeyCode::Return, true);
    Step();
    EXPECT_EQ(delta, Vector2(10, -5));
    EXPECT_EQ(button, 1);
    EXPECT_EQ(key, KeyCode::Return);
}

TEST_F(GUIPassTest, AnEventUsedByAnEarlierBehaviourReadsUsedForTheLaterOnes) {
    GUIProbe* below = AddProbe("Below");
    std::vector<EventType> belowSaw;
    bool belowClicked = false;
    probe->draw = [&] {
        GUI::SetDepth(-1); // on top: it hears input first
        GUI::Button(Rect(0, 0, 100, 100), "Top");
    };
    below->draw = [&] {
        // Found by RawType, since Type already reads Used by the time this behaviour is called and
        // a test on it would record nothing.
        if (GUIEvent::Current().RawType() == EventType::MouseDown) belowSaw.push_back(GUIEvent::Current().Type());
        if (GUI::Button(Rect(0, 0, 100, 100), "Under")) belowClicked = true;
    };
    Step();
    Click(50, 50);
    EXPECT_EQ(belowSaw, (std::vector<EventType>{EventType::Used}));
    EXPECT_FALSE(belowClicked);
    // Repainted lowest last: the top behaviour's button is drawn over the other one.
    const auto& drawn = Recorder().Repainted();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].text, "Under");
    EXPECT_EQ(drawn[1].text, "Top");
}

TEST_F(GUIPassTest, TheGUIMatrixScalesDrawingAndHitTests) {
    int clicks = 0;
    Vector2 seen;
    probe->draw = [&] {
        GUI::SetMatrix(Matrix4x4::Scale(Vector3(2, 2, 1)));
        if (GUI::Button(Rect(10, 10, 50, 20), "Scaled")) ++clicks;
        // Read after the matrix is set, so the position is in scaled units: the press at 110, 30
        // reads as 55, 15.
        if (GUIEvent::Current().RawType() == EventType::MouseDown) seen = GUIEvent::Current().MousePosition();
    };
    Step();
    EXPECT_EQ(Drawn("Scaled").screenRect, Rect(20, 20, 100, 40));
    Click(110, 30); // GUI (55, 15): inside; unscaled it would be outside
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seen, Vector2(55, 15));
    Click(15, 15); // GUI (7.5, 7.5): outside, though inside the unscaled rectangle
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(GUIUtility::GUIToScreenRect(Rect(1, 2, 3, 4)), Rect(1, 2, 3, 4)) << "outside a pass: identity";
}

TEST_F(GUIPassTest, AnExceptionInOneBehaviourLeavesTheOthersDrawn) {
    GUIProbe* other = AddProbe("Other");
    probe->draw = [&] {
        GUILayout::BeginVertical();
        GUI::Label(Rect(0, 0, 100, 20), "Before");
        GUI::BeginGroup(Rect(50, 50, 100, 100));
        // Leaves both the layout group and the clipping group open, because the matching end calls
        // are never reached.
        throw std::runtime_error("broken page");
    };
    other->draw = [&] { GUI::Label(Rect(0, 200, 100, 20), "Other"); };
    Step();
    // If the group at 50, 50 had stayed open, this label would be shifted by that amount and
    // clipped.
    EXPECT_EQ(Drawn("Other").screenRect, Rect(0, 200, 100, 20)) << "the group left open is closed";
    EXPECT_NE(Recorder().Find("Before"), nullptr);
    EXPECT_GE(CountLogs(LogType::Exception, "broken page"), 2u) << "logged in every pass";
    Step();
    EXPECT_NE(Recorder().Find("Other"), nullptr);
}

TEST_F(GUIPassTest, OnlyStartedEnabledBehavioursOnActiveObjectsAreCalled) {
    int calls = 0;
    probe->draw = [&] { ++calls; };
    Step();
    // Without input a frame has two passes, layout and repaint, so one Step means two calls.
    EXPECT_EQ(calls, 2);
    probe->SetEnabled(false);
    Step();
    EXPECT_EQ(calls, 2);
    probe->SetEnabled(true);
    probe->GetGameObject()->SetActive(false);
    Step();
    EXPECT_EQ(calls, 2);
    probe->GetGameObject()->SetActive(true);
    Step();
    // Two more calls for one more frame: the two frames spent disabled or inactive are not made up
    // for later.
    EXPECT_EQ(calls, 4);
    Object::DestroyImmediate(probe->GetGameObject());
    // Nothing is compared here; the frame just has to run through with the behaviour gone. The
    // probe pointer must not be used after the destruction above.
    Step();
}

TEST_F(GUIPassTest, InputTheGUIReadsIsAlsoInTheFramesOrderedEventList) {
    auto& input = InputSubsystem::Current();
    input.FingerDown(3, Vector2(1, 2));
    input.MouseButton(0, true);
    input.MouseButton(0, true); // no change: no event
    input.Key(KeyCode::B, true);
    input.FingerUp(3, Vector2(4, 5));
    Step();
    // Has to be read before the next Step, because the list covers a single frame and is empty
    // again after one without input.
    const auto& events = input.Events();
    // Five calls but four events, since the repeated button press changes nothing.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::FingerDown);
    EXPECT_EQ(events[0].id, 3);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::MouseDown);
    EXPECT_EQ(events[2].key, KeyCode::B);
    EXPECT_EQ(events[3].kind, InputEvent::Kind::FingerUp);
    // Positions in this list are the ones passed in, not turned to the top-left origin that GUI
    // events use.
    EXPECT_EQ(events[3].position, Vector2(4, 5));
    Step();
    EXPECT_TRUE(input.Events().empty());
}

} // namespace
} // namespace GUITests
