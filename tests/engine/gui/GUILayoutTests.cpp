/*
 * Checks where automatic layout puts controls, using exact rectangles worked out from styles,
 * margins and area sizes. In each frame a layout pass collects the controls and sizes them, and
 * the later passes must request the same controls again to receive their places. Rectangles stored
 * by a draw callback are overwritten in each pass, so what a test sees after Step comes from the
 * last one, the repaint. The scroll view tests also feed the returned scroll position back into
 * the next pass.
 */
#include "GUITest.h"

#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
#include "engine/gui/GUILayoutUtility.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"

using namespace Engine;

namespace GUITests {
namespace {

class GUILayoutTest : public GUITest {
protected:
    void SetUp() override {
        GUITest::SetUp();
        group.padding = UI::RectOffset{10, 10, 5, 5};
        group.stretchWidth = true;
        cell.fixedWidth = 50;
        cell.fixedHeight = 20;
        cell.stretchWidth = false;
        cell.margin = UI::RectOffset{4, 6, 3, 2};
        // Copied only after the height and margins of the cell are set, so the two styles differ
        // in width alone. A fixed width of 0 means none, which leaves the stretching free to act.
        stretched = cell;
        stretched.fixedWidth = 0;
        stretched.stretchWidth = true;
    }
    GUIStyle group, cell, stretched;
};

// Worked rectangles: a group of padding 10/10/5/5 holding children of margin 4/6/3/2 (left, right, top,
// bottom). Along the group the first child sits at padding + its near margin, and two children are the
// larger of their facing margins apart; across it, each child sits at padding + its own margin.
TEST_F(GUILayoutTest, GroupsPlaceChildrenWithTheStylesMarginsAndPadding) {
    Rect row, column;
    probe->draw = [&] {
        GUILayout::BeginArea(Rect(0, 0, 400, 300));
        GUILayout::BeginHorizontal(group);
        GUILayout::Button("A", cell);
        GUILayout::Button("B", cell);
        GUILayout::EndHorizontal();
        // Asked right after the group is closed, so it gives the rectangle of the whole group; one
        // line earlier it would give that of button B.
        row = GUILayoutUtility::GetLastRect();
        GUILayout::BeginVertical(group);
        GUILayout::Button("C", stretched);
        GUILayout::Button("D", cell);
        GUILayout::EndVertical();
        column = GUILayoutUtility::GetLastRect();
        GUILayout::EndArea();
    };
    Step();
    // Padding plus near margin on both axes: x is 10 + 4 and y is 5 + 3.
    EXPECT_EQ(Drawn("A").screenRect, Rect(14, 8, 50, 20));
    EXPECT_EQ(Drawn("B").screenRect, Rect(70, 8, 50, 20)); // 14 + 50 + max(6, 4)
    EXPECT_EQ(row, Rect(0, 0, 400, 35));                   // 5 + 3 + 20 + 2 + 5
    // The column follows the row; the stretching child fills the width less padding and margins.
    EXPECT_EQ(Drawn("C").screenRect, Rect(14, 35 + 8, 400 - 20 - 10, 20));
    EXPECT_EQ(Drawn("D").screenRect, Rect(14, 35 + 8 + 20 + 3, 50, 20)); // max(2, 3) between them
    // The column starts at 35, where the row ends, and is 58 high.
    EXPECT_EQ(column, Rect(0, 35, 400, 5 + 3 + 20 + 3 + 20 + 2 + 5));
}

TEST_F(GUILayoutTest, FlexibleSpacePushesAControlToTheFarEdge) {
    GUIStyle plain = cell;
    // Without margins the expected positions depend only on the area and the sizes of the
    // controls.
    plain.margin = UI::RectOffset{};
    probe->draw = [&] {
        GUILayout::BeginArea(Rect(100, 50, 400, 300));
        GUILayout::BeginHorizontal();
        GUILayout::Button("Left", plain);
        // Takes all the width the two buttons leave, 400 - 50 - 50 = 300, which puts the right one
        // at 100 + 50 + 300 = 450.
        GUILayout::FlexibleSpace();
        GUILayout::Button("Right", plain);
        GUILayout::EndHorizontal();
        // The same along the vertical axis of the area: 300 - 20 - 20 = 260 units of space, so the
        // last button starts at 50 + 20 + 260 = 330.
        GUILayout::FlexibleSpace();
        GUILayout::Button("Bottom", plain);
        GUILayout::EndArea();
    };
    Step();
    EXPECT_EQ(Drawn("Left").screenRect, Rect(100, 50, 50, 20));
    EXPECT_EQ(Drawn("Right").screenRect, Rect(450, 50, 50, 20));
    EXPECT_EQ(Drawn("Bottom").screenRect, Rect(100, 330, 50, 20));
}

TEST_F(GUILayoutTest, StretchingControlsShareTheRoomAndOptionsOverrideSizes) {
    GUIStyle plain = stretched;
    plain.margin = UI::RectOffset{};
    probe->draw = [&] {
        GUILayout::BeginArea(Rect(0, 0, 300, 200));
        GUILayout::BeginHorizontal();
        GUILayout::Button("One", plain);
        GUILayout::Button("Two", plain);
        // The options win over the style, which would stretch the width and fix the height at 20.
        GUILayout::Button("Fixed", plain, {GUILayout::Width(100), GUILayout::Height(30)});
        GUILayout::EndHorizontal();
        GUILayout::Space(15);
        GUILayout::Label("Below", plain);
        GUILayout::EndArea();
    };
    Step();
    const Rect one = Drawn("One").screenRect, two = Drawn("Two").screenRect;
    // The fixed button takes 100 of the 300 units, and the two stretching ones share the other
    // 200. Only their sum and their touching edges are checked, not an equal split.
    EXPECT_FLOAT_EQ(one.width + two.width, 200.0f);
    EXPECT_FLOAT_EQ(two.x, one.XMax());
    EXPECT_EQ(Drawn("Fixed").screenRect, Rect(200, 0, 100, 30));
    // The row is as high as its tallest control, 30 and not 20, and the space of 15 follows it.
    EXPECT_FLOAT_EQ(Drawn("Below").screenRect.y, 30 + 15);
}

TEST_F(GUILayoutTest, AWrappedLabelGrowsDownWhenItIsNarrow) {
    probe->draw = [&] {
        GUILayout::BeginArea(Rect(0, 0, 60, 400));
        GUILayout::Label("one two three four five six");
        GUILayout::Button("After");
        GUILayout::EndArea();
    };
    Step();
    const Rect label = Drawn("one two three four five six").screenRect;
    EXPECT_LE(label.width, 60.0f);
    // Comparing with the line height of the skin's own label keeps this independent of the font
    // size. More than three lines shows that the text was wrapped and that its height was measured
    // at the narrow width.
    EXPECT_GT(label.height, 3 * GUI::GetSkin()->label.LineHeight());
    EXPECT_GE(Drawn("After").screenRect.y, label.YMax());
}

TEST_F(GUILayoutTest, APassWithOtherControlsThanItsLayoutPassIsReportedAndSurvives) {
    probe->draw = [&] {
        GUILayout::Button("Always");
        // The layout pass never met these controls, so nothing was reserved for them. The empty
        // group is there to show that a group without a layout entry can still be opened and
        // closed.
        if (GUIEvent::Current().Type() == EventType::Repaint) {
            GUILayout::Button("Only in repaint");
            GUILayout::BeginHorizontal();
            GUILayout::EndHorizontal();
        }
    };
    // The second frame proves that the mismatch in the first one did no lasting harm to the layout
    // state.
    Step(2);
    EXPECT_GE(CountLogs(LogType::Error, "differ from those of its layout pass"), 1u);
    EXPECT_NE(Recorder().Find("Always"), nullptr);
}

TEST_F(GUILayoutTest, AScrollViewClipsItsContentAndScrollsByADrag) {
    Vector2 scroll;
    probe->draw = [&] {
        scroll = GUI::BeginScrollView(Rect(10, 10, 200, 100), scroll, Rect(0, 0, 180, 400));
        GUI::Label(Rect(0, 0, 150, 20), "First");
        GUI::Label(Rect(0, 150, 150, 20), "Far");
        GUI::EndScrollView();
    };
    Step();
    // Content coordinates are moved by the origin of the view, so a label at 0, 0 appears at 10,
    // 10.
    EXPECT_EQ(Drawn("First").visibleRect, Rect(10, 10, 150, 20));
    EXPECT_FLOAT_EQ(Drawn("Far").visibleRect.height, 0.0f) << "below the view: clipped away";
    // The content is taller: a vertical bar takes 12 units, nothing is drawn under it.
    EXPECT_FLOAT_EQ(Drawn("", "ScrollView").screenRect.width, 200.0f);
    // The press lands on the content and not on the bar. Moving up from 100 to 40 pulls the
    // content along, so the scroll position grows by 60.
    Down(100, 100);
    Step();
    Move(100, 40); // dragged up by 60
    Step();
    Up(100, 40);
    Step();
    EXPECT_FLOAT_EQ(scroll.y, 60.0f);
    EXPECT_EQ(Drawn("Far").screenRect, Rect(10, 10 + 150 - 60, 150, 20));
    // The label now covers y 100 to 120 and the view ends at 110, so only its upper 10 units can
    // be seen.
    EXPECT_EQ(Drawn("Far").visibleRect, Rect(10, 100, 150, 10));
    // Scrolling stops at the end of the content.
    scroll = Vector2(0, 1000);
    Step();
    // The content is 400 high and the view 100, so the furthest position is 300.
    EXPECT_FLOAT_EQ(scroll.y, 300.0f);
}

TEST_F(GUILayoutTest, ALaidOutScrollViewGetsItsContentSizeFromTheLayout) {
    Vector2 scroll;
    Rect view;
    probe->draw = [&] {
        GUILayout::BeginArea(Rect(0, 0, 200, 120));
        // No content size is passed in: the rows below supply it through the layout pass, which is
        // why a single Step is enough for correct rectangles.
        scroll = GUILayout::BeginScrollView(scroll);
        for (int i = 0; i < 10; ++i)
            GUILayout::Button("Row " + std::to_string(i), GUILayout::Options{GUILayout::Height(30)});
        GUILayout::EndScrollView();
        view = GUILayoutUtility::GetLastRect();
        GUILayout::EndArea();
    };
    Step();
    EXPECT_EQ(view, Rect(0, 0, 200, 120));
    const Rect row = Drawn("Row 0").screenRect;
    EXPECT_FLOAT_EQ(row.width, 200 - 12 - 8) << "beside the vertical bar, less the button's margins";
    // Far beyond the end, so the next frame has to bring it back: the content is 300 + 44 = 344
    // high, and 344 - 120 leaves 224.
    scroll = Vector2(0, 10000);
    Step();
    // Ten rows of 30 with 4-unit margins between and around them.
    EXPECT_FLOAT_EQ(scroll.y, 10 * 30 + 11 * 4 - 120);
    // At the end of the scroll range the bottom margin of the last row is still in view, so the
    // row stops 4 units above the edge.
    EXPECT_FLOAT_EQ(Drawn("Row 9").visibleRect.YMax(), 120 - 4);
}

} // namespace
} // namespace GUITests
