#include "GUITest.h"

#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"

using namespace Engine;

namespace GUITests {
namespace {

class GUIWindowTest : public GUITest {};

TEST_F(GUIWindowTest, AWindowDragsByItsTitleAndKeepsItsIdAcrossFrames) {
    Rect rect(100, 100, 200, 150);
    std::vector<int> ids;
    probe->draw = [&] {
        rect = GUI::Window(
            7, rect,
            [&](int id) {
                ids.push_back(id);
                GUI::DragWindow(Rect(0, 0, 10000, 20));
            },
            "Stats");
    };
    Step();
    // A press below the title does not drag.
    Down(150, 180);
    Step();
    Move(250, 280);
    Step();
    Up(250, 280);
    Step();
    EXPECT_EQ(rect, Rect(100, 100, 200, 150));
    // On the title it does, frame after frame.
    Down(150, 110);
    Step();
    Move(170, 130);
    Step();
    Move(180, 150);
    Step();
    Up(180, 150);
    Step();
    EXPECT_EQ(rect, Rect(130, 140, 200, 150));
    EXPECT_EQ(Drawn("Stats", "Window").screenRect, Rect(130, 140, 200, 150));
    EXPECT_EQ(Drawn("Stats", "Window").controlId, 7);
    for (int id : ids)
        EXPECT_EQ(id, 7);
}

TEST_F(GUIWindowTest, TheClickedWindowComesToTheFrontAndTakesThePressFirst) {
    Rect a(100, 100, 200, 150), b(200, 150, 200, 150);
    std::vector<std::string> pressed;
    auto contents = [&](const char* name) {
        return [&, name](int) {
            if (GUI::Button(Rect(0, 30, 200, 100), name)) pressed.push_back(name);
        };
    };
    probe->draw = [&] {
        a = GUI::Window(1, a, contents("A"), "Window A");
        b = GUI::Window(2, b, contents("B"), "Window B");
    };
    Step();
    auto windowOrder = [&] {
        std::vector<std::string> order; // back to front, as drawn
        for (const auto& c : Recorder().Repainted())
            if (c.kind == "Window") order.push_back(c.text);
        return order;
    };
    EXPECT_EQ(windowOrder(), (std::vector<std::string>{"Window A", "Window B"})) << "the newer window in front";
    // Where they overlap, the front one takes the click.
    Click(250, 200);
    EXPECT_EQ(pressed, (std::vector<std::string>{"B"}));
    // A press on A's uncovered part brings it to the front and focuses it.
    Click(120, 110);
    EXPECT_EQ(windowOrder(), (std::vector<std::string>{"Window B", "Window A"}));
    EXPECT_TRUE(Drawn("Window A", "Window").on);
    EXPECT_FALSE(Drawn("Window B", "Window").on);
    Click(250, 200);
    EXPECT_EQ(pressed, (std::vector<std::string>{"B", "A"}));
}

TEST_F(GUIWindowTest, AWindowTakesTheMatrixItWasDeclaredWithAndUndeclaredWindowsGo) {
    bool show = true;
    int clicks = 0;
    probe->draw = [&] {
        GUI::SetMatrix(Matrix4x4::Scale(Vector3(2, 2, 1)));
        if (show)
            GUI::Window(
                3, Rect(10, 10, 100, 100),
                [&](int) {
                    if (GUI::Button(Rect(0, 20, 100, 40), "In")) ++clicks;
                },
                "Scaled");
        GUI::SetMatrix(Matrix4x4::Identity());
    };
    Step();
    EXPECT_EQ(Drawn("Scaled", "Window").screenRect, Rect(20, 20, 200, 200));
    Click(100, 100); // GUI (50, 50): inside the button at window (0..100, 20..60)
    EXPECT_EQ(clicks, 1);
    show = false;
    Step();
    EXPECT_EQ(Recorder().Find("Scaled", "Window"), nullptr);
}

TEST_F(GUIWindowTest, ALaidOutWindowPlacesItsContentsInsideTheWindowStylesPadding) {
    probe->draw = [&] {
        GUILayout::Window(
            4, Rect(50, 60, 300, 200), [](int) { GUILayout::Button("Inside"); }, "Laid out");
    };
    Step();
    const auto& window = GUI::GetSkin()->window;
    const auto& button = GUI::GetSkin()->button;
    const Rect inside = Drawn("Inside").screenRect;
    EXPECT_FLOAT_EQ(inside.x, 50 + window.padding.left + button.margin.left);
    EXPECT_FLOAT_EQ(inside.y, 60 + window.padding.top + button.margin.top);
    EXPECT_FLOAT_EQ(inside.width, 300 - window.padding.Horizontal() - button.margin.Horizontal());
}

// The caller keeps what the window returns, as a statistics window does: the window grows for tall contents, and
// when they need less again it shrinks back to the size first asked for, not below it; a new size is a new ask.
TEST_F(GUIWindowTest, ALaidOutWindowGrowsForItsContentsAndShrinksBackWhenTheyNeedLess) {
    Rect rect(50, 60, 300, 100);
    int rows = 1;
    probe->draw = [&] {
        rect = GUILayout::Window(
            4, rect,
            [&](int) {
                for (int i = 0; i < rows; ++i)
                    GUILayout::Button("Row");
            },
            "Rows");
    };
    Step(2);
    EXPECT_EQ(rect, Rect(50, 60, 300, 100));
    rows = 8;
    Step(2);
    const float tall = rect.height;
    EXPECT_GT(tall, 100.0f);
    EXPECT_EQ(Drawn("Rows", "Window").screenRect.height, tall);
    rows = 1;
    Step(2);
    EXPECT_EQ(rect, Rect(50, 60, 300, 100));
    EXPECT_EQ(Drawn("Rows", "Window").screenRect, Rect(50, 60, 300, 100));
    rect = Rect(50, 60, 300, 80);
    rows = 8;
    Step(2);
    rows = 1;
    Step(2);
    EXPECT_EQ(rect.height, 80.0f) << "back to the newer ask";
}

} // namespace
} // namespace GUITests
