/*
 * Drives single controls through whole frames. Each test gives the probe a draw callback, queues
 * pointer or key input, and calls Step to run the frames that deliver it. The callback runs once
 * per pass, so several times in a frame, and for that reason counters and control values live
 * outside it and are captured by reference. Results are read from those variables, or from the
 * recorder through Drawn.
 */
#include "GUITest.h"

#include "engine/gui/GUI.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/GUIUtility.h"

#include <cmath>
#include <vector>

using namespace Engine;

namespace GUITests {
namespace {

class GUIControlsTest : public GUITest {};

TEST_F(GUIControlsTest, AButtonFiresOnTheReleaseInsideAPressThatBeganInsideIt) {
    int clicks = 0;
    std::vector<EventType> firedIn;
    probe->draw = [&] {
        if (GUI::Button(Rect(100, 100, 120, 40), "Go")) {
            ++clicks;
            // RawType keeps the original kind of an event even after a control has used it,
            // whereas Type may by then read Used.
            firedIn.push_back(GUIEvent::Current().RawType());
        }
    };
    Step();
    struct Case {
        const char* name;
        Vector2 press, release;
        int clicks;
    };
    // The button covers x 100 to 220 and y 100 to 140, so the points at 150, 120 and 160, 125 are
    // inside it and the other two are outside.
    const Case cases[] = {
        {"inside, inside", {150, 120}, {160, 125}, 1},
        {"outside, inside", {50, 50}, {160, 125}, 0},
        {"inside, outside", {150, 120}, {400, 400}, 0},
    };
    for (const Case& c : cases) {
        // Only the click count restarts for each case. The list of firing events keeps growing, so
        // its single entry below speaks for all three cases together.
        clicks = 0;
        Down(c.press.x, c.press.y);
        Step();
        EXPECT_EQ(clicks, 0) << c.name << ": not at the press";
        Move(c.release.x, c.release.y);
        Step();
        Up(c.release.x, c.release.y);
        Step();
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
    ASSERT_EQ(firedIn.size(), 1u);
    EXPECT_EQ(firedIn[0], EventType::MouseUp);
    // Pressed and released between two frames: both events get their passes, in order.
    clicks = 0;
    Down(150, 120);
    Up(150, 120);
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(GUIControlsTest, ARepeatButtonFiresInEveryFrameWhileHeld) {
    int fired = 0;
    probe->draw = [&] {
        // A frame has at least a layout and a repaint pass, yet five held frames must count five.
        // The button may therefore answer true in only one pass of each frame.
        if (GUI::RepeatButton(Rect(0, 0, 80, 80), GUIContent::None(), GUIStyle::None())) ++fired;
    };
    Step();
    Down(40, 40);
    Step(5);
    EXPECT_EQ(fired, 5);
    // The frame that delivers the release no longer counts as held, so the total stays at 5.
    Up(40, 40);
    Step(3);
    EXPECT_EQ(fired, 5);
    // Held outside it: it does not fire.
    Down(200, 200);
    Step(3);
    EXPECT_EQ(fired, 5);
}

TEST_F(GUIControlsTest, AToggleFlipsOncePerClickAndReportsTheChange) {
    bool value = false;
    std::vector<bool> changedAt;
    probe->draw = [&] {
        // The control keeps no value of its own: it is handed the current one and returns the
        // next, which has to be stored for the following pass.
        value = GUI::Toggle(Rect(10, 10, 100, 30), value, "Wrap");
        // The flag is read in every pass, but two clicks give just two entries, so it is raised
        // only in the pass where the value flips.
        if (GUI::GetChanged()) changedAt.push_back(value);
    };
    Step();
    Click(50, 20);
    EXPECT_TRUE(value);
    EXPECT_TRUE(Drawn("Wrap", "Toggle").on);
    Click(50, 20);
    EXPECT_FALSE(value);
    EXPECT_EQ(changedAt, (std::vector<bool>{true, false}));
}

TEST_F(GUIControlsTest, ASliderFollowsADragAndClampsToItsRange) {
    float value = 0.25f;
    // 212 wide with a 12-unit thumb: 200 units of travel, from x 106 (left) to 306 (right) for its centre.
    probe->draw = [&] { value = GUI::HorizontalSlider(Rect(100, 100, 212, 14), value, 0.0f, 1.0f); };
    Step();
    // The thumb's centre for 0.25 is at 106 + 0.25 * 200 = 156, so this press takes hold of the
    // thumb without moving the value.
    Down(156, 107);
    Step();
    EXPECT_FLOAT_EQ(value, 0.25f);
    // The value is (x - 106) / 200, held to 0..1: 206 gives 0.5 and 126 gives 0.1, while 500 and 0
    // stop at the ends. Coming back from 0 to 126 gives exactly 0.1 again, so overshooting the
    // range leaves no offset behind.
    const std::pair<float, float> drags[] = {{206, 0.5f}, {306, 1.0f}, {500, 1.0f}, {0, 0.0f}, {126, 0.1f}};
    for (const auto& [x, expected] : drags) {
        Move(x, 300); // the drag goes on off the slider
        Step();
        EXPECT_NEAR(value, expected, 1e-5f) << x;
    }
    Up(126, 300);
    Step();
    // Reversed ends run right to left; a value that is not a number reads as the left end.
    float reversed = 0.0f;
    probe->draw = [&] {
        value = GUI::HorizontalSlider(Rect(100, 100, 212, 14), value, 0.0f, 1.0f);
        reversed = GUI::HorizontalSlider(Rect(100, 200, 212, 14), std::nanf(""), 10.0f, 0.0f);
    };
    Step();
    EXPECT_FLOAT_EQ(reversed, 10.0f);
}

TEST_F(GUIControlsTest, ASelectionGridSelectsTheCellAClickEndsOn) {
    int selected = 0;
    const std::vector<GUIContent> cells = {"Top", "Bottom", "Left", "Right"};
    // Two columns of cells 100 x 40 (the default button style keeps 4 units between cells).
    probe->draw = [&] { selected = GUI::SelectionGrid(Rect(0, 0, 204, 84), selected, cells, 2); };
    Step();
    // Cells are numbered row by row: 150, 20 is the second cell of the first row, index 1, and 50,
    // 70 is the first cell of the second row, index 2.
    Click(150, 20);
    EXPECT_EQ(selected, 1);
    Click(50, 70);
    EXPECT_EQ(selected, 2);
    EXPECT_TRUE(Drawn("Left", "GridCell").on);
    // Index 3 lies one cell and one gap along both axes: x is 100 + 4 and y is 40 + 4.
    EXPECT_EQ(Drawn("Right", "GridCell").screenRect, Rect(104, 44, 100, 40));
    // Pressed on one cell, released on another: the release decides; in the gap between cells, nothing.
    Down(50, 20);
    Step();
    Move(150, 70);
    Up(150, 70);
    Step();
    EXPECT_EQ(selected, 3);
    // The first column ends at 100 and the second begins at 104, so 102 hits neither and the
    // selection stays.
    Click(102, 20);
    EXPECT_EQ(selected, 3);
}

TEST_F(GUIControlsTest, ATextFieldTakesTheKeyboardOnAPressAndTypes) {
    std::string text = "ab";
    probe->draw = [&] { text = GUI::TextField(Rect(10, 10, 200, 24), text, 4); };
    Step();
    auto& input = InputSubsystem::Current();
    input.Key(KeyCode::C, true);
    Step();
    EXPECT_EQ(text, "ab") << "no keyboard before a press";
    input.Key(KeyCode::C, false);
    Click(20, 20);
    // All ten key changes are delivered by one Step and handled in order: ab grows to abcd, the E
    // is refused at four characters, backspace leaves abc, and the space brings it back to four.
    for (KeyCode key : {KeyCode::C, KeyCode::D, KeyCode::E, KeyCode::Backspace, KeyCode::Space}) {
        input.Key(key, true);
        input.Key(key, false);
    }
    Step();
    EXPECT_EQ(text, "abc ") << "at most four characters; backspace removes the last";
    Click(500, 500); // a press on nothing takes the keyboard away
    input.Key(KeyCode::F, true);
    Step();
    EXPECT_EQ(text, "abc ");
}

TEST_F(GUIControlsTest, ControlIdsAreStableAcrossPassesAndFramesWhateverOtherHintsAppear) {
    bool extra = false;
    std::vector<int> ids;
    probe->draw = [&] {
        // The additional id is requested ahead of the others, so ids handed out by plain call
        // order would shift in the second frame.
        if (extra) GUIUtility::GetControlID(12345, FocusType::Passive);
        if (GUIEvent::Current().Type() == EventType::Repaint)
            ids.push_back(GUIUtility::GetControlID(7, FocusType::Passive));
        else
            GUIUtility::GetControlID(7, FocusType::Passive);
        // A second request with the same hint must still give a valid id; zero stands for no
        // control.
        const int second = GUIUtility::GetControlID(7, FocusType::Passive);
        EXPECT_NE(second, 0);
    };
    Step();
    extra = true;
    Step();
    // One repaint pass per frame, so two frames leave two ids to compare.
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_NE(ids[0], 0);
}

TEST_F(GUIControlsTest, APassiveIdSeesAReleaseOnlyWhenNoOtherControlHoldsThePointer) {
    std::vector<EventType> seen;
    probe->draw = [&] {
        const int id = GUIUtility::GetControlID(FocusType::Passive);
        // The type is read before the button runs in this pass. Ignore in the second click is
        // therefore due to the button holding the pointer since the press, not to the button
        // having used the release.
        const EventType type = GUIEvent::Current().GetTypeForControl(id);
        if (GUIEvent::Current().RawType() == EventType::MouseUp) seen.push_back(type);
        GUI::Button(Rect(0, 0, 50, 50), "Held");
    };
    Step();
    Click(300, 300); // nothing holds the pointer
    Click(25, 25);   // the button holds it
    EXPECT_EQ(seen, (std::vector<EventType>{EventType::MouseUp, EventType::Ignore}));
}

TEST_F(GUIControlsTest, AReleaseFreesThePointerEvenWhenTheControlHoldingItIsGone) {
    bool show = true;
    int clicks = 0;
    probe->draw = [&] {
        if (show) GUI::RepeatButton(Rect(0, 0, 50, 50), "Gone");
        if (GUI::Button(Rect(100, 0, 50, 50), "Stays")) ++clicks;
    };
    Step();
    Down(25, 25);
    Step();
    // The control disappears before the frame that delivers the release, so it never sees that
    // event and cannot let go of the pointer itself.
    show = false;
    Up(25, 25);
    Step();
    // Zero means that no control holds the pointer. If the old hold remained, the click on the
    // other button below could not count.
    EXPECT_EQ(GUISubsystem::Current().hotControl, 0);
    Click(125, 25);
    EXPECT_EQ(clicks, 1);
}

TEST_F(GUIControlsTest, DisabledControlsTakeNoInputAndColoursResetForEveryCall) {
    int clicks = 0;
    Color seen;
    probe->draw = [&] {
        // Read before this call sets anything. The call before it ended by setting red, so white
        // here shows that the colour is reset between calls.
        seen = GUI::GetColor();
        GUI::SetEnabled(false);
        if (GUI::Button(Rect(0, 0, 50, 50), "Off")) ++clicks;
        GUI::SetEnabled(true);
        GUI::SetColor(Color(1, 0, 0, 1));
    };
    Step();
    Click(25, 25);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(seen, Color::White());
}

} // namespace
} // namespace GUITests
