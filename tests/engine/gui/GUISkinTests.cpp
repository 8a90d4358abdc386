/*
 * Checks how a skin's styles are loaded, measured and finally painted. The fixture writes one skin
 * asset to disk and points the asset database at it, so that a test can load it by name. Sizes are
 * compared as numbers, from the style's own measuring calls and from the recorder's list of drawn
 * controls; the painted result is judged by capturing the screen and reading pixels back. A test
 * draws by giving the probe a function, which runs only when the engine steps, so results are read
 * after Step.
 */
#include "GUITest.h"

#include "engine/core/GameObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Resources.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
#include "engine/gui/GUILayoutUtility.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace Engine;

namespace GUITests {
namespace {

class GUISkinTest : public GUITest {
protected:
    void SetUp() override {
        GUITest::SetUp();
        m_Root = DataDir() / "assets";
        std::filesystem::create_directories(m_Root / "Resources");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before SetRoot is called below.
        std::ofstream(m_Root / "Resources" / "MenuSkin.settings") << R"({
            "guid": "6a1c0f3e2b4d4e5f8a9b0c1d2e3f4a51",
            "type": "Engine.GUISkin",
            "fields": {
                "m_button": {"m_FixedHeight": 40, "m_Padding": {"left": 9, "right": 9, "top": 2, "bottom": 2}},
                "m_label": {"m_FontSize": 12, "m_WordWrap": false},
                "m_CustomStyles": [{"m_Name": "ConsoleError", "m_FontSize": 20, "m_Normal": {"textColor": [1, 0, 0, 1]}}]
            }
        })";
        AssetDatabase::SetRoot(m_Root.string());
    }
    std::filesystem::path m_Root;
};

TEST_F(GUISkinTest, ASkinLoadsByNameAndAMissingCustomStyleFallsBackToTheLabel) {
    const Asset<GUISkin> skin = Resources::Load<GUISkin>("MenuSkin");
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(Resources::Load<GUISkin>("MenuSkin"), skin) << "loaded once, shared";
    EXPECT_FLOAT_EQ(skin->button.fixedHeight, 40.0f);
    EXPECT_EQ(skin->button.name, "button") << "standard names filled in";
    // The asset spells it ConsoleError, so this also shows that the look-up ignores case.
    GUIStyle* error = skin->FindStyle("consoleerror");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->fontSize, 20);
    EXPECT_EQ(error->normal.textColor, Color(1, 0, 0, 1));
    // FindStyle answers an unknown name with null, while GetStyle below hands out the label style,
    // so its callers get a usable style.
    EXPECT_EQ(skin->FindStyle("ConsoleWarning"), nullptr);
    EXPECT_EQ(&skin->GetStyle("ConsoleWarning"), &skin->label) << "the label style itself, not a copy";
    EXPECT_EQ(&skin->GetStyle("Button"), &skin->button);
    EXPECT_EQ(Resources::Load<GUISkin>("NoSuchSkin"), nullptr);

    // In use: the skin's button height and padding lay the button out.
    Rect drawn;
    probe->draw = [&] {
        // The skin is set inside the GUI function because it holds for that call only; the last
        // check of the test finds the default skin back.
        GUI::SetSkin(skin);
        GUILayout::BeginArea(Rect(0, 0, 300, 300));
        GUILayout::BeginHorizontal();
        GUILayout::Button("Skinned");
        // Takes up the rest of the 300 pixel row, which leaves the button at the width of its own
        // content.
        GUILayout::FlexibleSpace();
        GUILayout::EndHorizontal();
        GUILayout::EndArea();
        drawn = GUILayoutUtility::GetLastRect();
    };
    Step();
    const Rect button = Drawn("Skinned").screenRect;
    EXPECT_FLOAT_EQ(button.height, 40.0f);
    // The expected width comes from the style's own measure, text plus 9 + 9 of padding, so no
    // glyph width is written into the test.
    EXPECT_FLOAT_EQ(button.width, GUIStyle(skin->button).CalcSize("Skinned").x);
    EXPECT_EQ(GUI::GetSkin(), GUISkin::Default()) << "reset after the call";
}

TEST_F(GUISkinTest, ContentSizesFollowTheStyle) {
    GUIStyle style;
    // The order is left, right, top, bottom. Empty content measures as padding alone: 3 + 5 = 8
    // wide and 7 + 11 = 18 high, with no line height added.
    style.padding = UI::RectOffset{3, 5, 7, 11};
    const Vector2 empty = style.CalcSize(GUIContent::None());
    EXPECT_EQ(empty, Vector2(8, 18));
    const Vector2 one = style.CalcSize("W");
    const Vector2 two = style.CalcSize("WW");
    EXPECT_GT(two.x, one.x);
    EXPECT_FLOAT_EQ(one.y, 18 + style.LineHeight());
    EXPECT_FLOAT_EQ(style.CalcSize("a\nb").y, 18 + 2 * style.LineHeight());
    style.wordWrap = true;
    // One word a line: wide enough for a word and its padding, too narrow for two.
    const float word = style.CalcSize("aaa").x;
    // The height is the 18 of vertical padding plus one line for each of the three words. The 2
    // extra pixels are slack for a word slightly wider than "aaa".
    EXPECT_FLOAT_EQ(style.CalcHeight("aaa bbb ccc", word + 2), 18 + 3 * style.LineHeight());
    float lo = 0, hi = 0;
    style.CalcMinMaxWidth("aaa bbb ccc", lo, hi);
    // The smallest width is that of the widest single word, padding included. Only "aaa" and "bbb"
    // are compared, so this relies on "ccc" not being the widest in the font.
    EXPECT_FLOAT_EQ(lo, std::max(word, style.CalcSize("bbb").x));
    EXPECT_FLOAT_EQ(hi, style.CalcSize("aaa bbb ccc").x);
    // Fixed sizes win over the content and over the width passed in: CalcHeight is given 5 and
    // still answers 30.
    style.fixedWidth = 70;
    style.fixedHeight = 30;
    EXPECT_EQ(style.CalcSize("anything at all"), Vector2(70, 30));
    EXPECT_FLOAT_EQ(style.CalcHeight("anything", 5), 30.0f);
}

// A small menu over a camera's picture: the box, the button face and the text show in the screen's pixels.
TEST_F(GUISkinTest, AScreenshotOfASmallMenuShowsItsControls) {
    Host().SetScreen(320, 240);
    auto* cameraObject = GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetBackgroundColor(Color(0, 0.5f, 0, 1));
    bool toggle = true;
    probe->draw = [&] {
        GUI::Box(Rect(20, 20, 200, 150), "Menu");
        GUI::Button(Rect(40, 60, 160, 40), "Play");
        toggle = GUI::Toggle(Rect(40, 110, 160, 40), toggle, GUIContent::None());
    };
    Step();
    const Asset<Texture2D> screen = RenderSubsystem::Current().CaptureScreen();
    ASSERT_NE(screen, nullptr);
    Host().SaveScreenshot((DataDir() / "menu.png").string());
    // GUI positions count from the top, so at(300, 220) reads row 240 - 1 - 220 = 19. The -1 keeps
    // y = 0 on the last valid row, 239.
    auto at = [&](int x, int y) { return screen->GetPixel(x, screen->Height() - 1 - y); }; // rows from the bottom
    // This point is right of and below the box, which ends at (220, 170), so the camera's plain
    // colour shows.
    const Color background = at(300, 220);
    EXPECT_NEAR(background.g, 0.5f, 0.02f);
    EXPECT_NEAR(background.r, 0.0f, 0.02f);
    // The box: its dark fill over the green, its lighter edge.
    const Color box = at(30, 160);
    EXPECT_LT(box.g, 0.2f);
    EXPECT_GT(at(20, 100).r, 0.3f);
    // The button face, and light text pixels in its middle.
    const Color face = at(45, 65);
    EXPECT_NEAR(face.r, 0.28f, 0.03f);
    int light = 0;
    // Covers exactly the button's rectangle. The face's red is near 0.28, so the 0.7 limit counts
    // text pixels and not the face.
    for (int y = 60; y < 100; ++y)
        for (int x = 40; x < 200; ++x)
            if (at(x, y).r > 0.7f) ++light;
    EXPECT_GT(light, 20) << "the word Play";
    // The toggle is on: its face has the on colour.
    EXPECT_NEAR(at(45, 115).b, 0.75f, 0.03f);
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "menu.png"));
}

// Graphs draw their lines with GL from inside their window function: the lines land over the window.
TEST_F(GUISkinTest, ImmediateDrawingInAWindowFunctionLandsOverTheWindow) {
    Host().SetScreen(320, 240);
    GameObject::Create("Camera")->AddComponent<Camera>()->SetBackgroundColor(Color(0, 0, 0, 1));
    probe->draw = [&] {
        GUI::Window(
            1, Rect(20, 20, 200, 150),
            [](int) {
                // Only the repaint puts pixels on the screen, so the function leaves early for
                // other events.
                if (GUIEvent::Current().Type() != EventType::Repaint) return;
                // Push and pop belong together: the pixel matrix must not stay in force for what
                // the GUI draws after this window.
                GL::PushMatrix();
                GL::LoadPixelMatrix(); // pixels from the bottom left
                GL::Begin(GL::QUADS);
                GL::Color(Color(1, 1, 0, 1));
                // In GUI terms the quad covers x 60 to 100 and y 100 to 120; 240 - y turns that
                // into heights 120 to 140 from the bottom.
                GL::Vertex3(60, 240 - 120, 0);
                GL::Vertex3(60, 240 - 100, 0);
                GL::Vertex3(100, 240 - 100, 0);
                GL::Vertex3(100, 240 - 120, 0);
                GL::End();
                GL::PopMatrix();
            },
            "Graph");
    };
    Step();
    const Asset<Texture2D> screen = RenderSubsystem::Current().CaptureScreen();
    ASSERT_NE(screen, nullptr);
    const Color inside = screen->GetPixel(80, 240 - 1 - 110);
    EXPECT_GT(inside.r, 0.9f);
    EXPECT_GT(inside.g, 0.9f);
    // Still inside the window but right of the quad, which ends at x 100. Low red means the yellow
    // did not spill over; some blue means the window covers the black camera picture.
    const Color window = screen->GetPixel(150, 240 - 1 - 110);
    EXPECT_LT(window.r, 0.3f);
    EXPECT_GT(window.b, 0.05f) << "the window's background";
}

} // namespace
} // namespace GUITests
