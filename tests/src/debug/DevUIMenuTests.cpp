/*
 * Checks the menu's states and where it sits on the screen: the long hold that brings up the
 * button, the rectangles of button, window and minimized bar, and the debug camera in a corner. It
 * also checks that touches and canvas clicks are stopped where the menu shows and pass everywhere
 * else. Most tests set a state or a layout, run a Step so that the rectangles follow, and then
 * measure or tap. Rectangles are in GUI units from the top left, and the screenspace variants
 * multiply them by the GUI scale.
 */
#include "DevUITest.h"

#include "src/touch/ISingleTouchObserver.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectTransform.h"

namespace DevUITests {
namespace {

using PelkDebug::DevUI;
using State = DevUI::DevUIState;
using Location = DevUI::WindowLocation;
using Engine::Rect;

// Compares within a thousandth, since the rectangles come from divisions and multiplications by
// the scale. The text names the case, which a failure inside a loop would not show otherwise.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// A game observer below the menu that claims every touch.
class GameObserver : public PelkTouch::ISingleTouchObserver {
public:
    bool OnTouchBegan(PelkTouch::Touch&) override {
        ++began;
        return true;
    }
    void OnTouchMoved(PelkTouch::Touch&) override {}
    void OnTouchEnded(PelkTouch::Touch&) override {}
    void OnTouchCancelled(PelkTouch::Touch&) override {}
    int began = 0;
};

class DevUIMenuTest : public DevUITest {};

// Tenth-of-a-second frames with the game's time stopped: the menu runs on the unscaled clock.
TEST_F(DevUIMenuTest, TheHiddenHoldShowsTheButtonWhichTimesOutAndLaterHoldsAreShort) {
    Host().SetFrameDelta(0.1);
    Engine::Time::SetTimeScale(0.0f);
    DevUI* devUI = Menu();
    Down(10, 10);
    // 199 frames of 0.1 s make 19.9 s, just short of the first hold of 20 s. The counts stay one
    // frame off the limit on either side, so rounding in the summed time cannot decide the result.
    Step(199);
    Up(10, 10);
    Step();
    EXPECT_EQ(devUI->State(), State::Hidden) << "19.9 s";

    Down(10, 10);
    // Two holds of 150 frames add up to 30 s, well over the limit, yet the menu stays hidden
    // because the single frame without a finger sets the count back to zero. Another 51 frames
    // bring the second hold to 201, or 20.1 s.
    Step(150);
    Up(10, 10);
    Step(); // one frame without the finger
    Down(10, 10);
    Step(150);
    EXPECT_EQ(devUI->State(), State::Hidden) << "the gap restarted the count";
    Step(51);
    EXPECT_EQ(devUI->State(), State::Button) << "20.1 s";
    ASSERT_NE(Drawn(":-)", "Button"), nullptr);
    Up(10, 10);
    // The button is left untouched and goes away after about 3 s: still there after 29 frames,
    // gone after 31.
    Step(29);
    EXPECT_EQ(devUI->State(), State::Button) << "2.9 s shown";
    Step(2);
    EXPECT_EQ(devUI->State(), State::Hidden) << "3.1 s shown";
    EXPECT_EQ(Drawn(":-)"), nullptr);

    // Once the button has been shown, a much shorter hold is enough: 7 frames are too few and the
    // eighth brings it up.
    Down(10, 10);
    Step(7);
    EXPECT_EQ(devUI->State(), State::Hidden) << "0.7 s";
    Step();
    EXPECT_EQ(devUI->State(), State::Button) << "0.8 s";
    Up(10, 10);
    Step();
    // The point (20, 20) lies inside the button's square in the top left corner, so the tap opens
    // the window.
    Tap(20, 20);
    EXPECT_EQ(devUI->State(), State::Visible);
}

TEST_F(DevUIMenuTest, TheSquareIsAnEighthOfTheScreenHeightInGUIUnitsWithinBounds) {
    struct Case {
        int width, height, scaleIndex;
        float side, scale;
    };
    // The side is the screen height divided by the scale and by 8, held between 48 and 200. 1080 /
    // 8 gives 135. At scale 4, 1080 / 4 / 8 = 33.75 is raised to 48 units, which is 192 pixels.
    // 2000 / 8 = 250 is lowered to 200.
    for (const Case& c : {Case{1920, 1080, 0, 135, 1}, Case{1920, 1080, 7, 48, 4}, Case{3000, 2000, 0, 200, 1}}) {
        const std::string what = std::to_string(c.height) + " px, scale entry " + std::to_string(c.scaleIndex);
        Host().SetScreen(c.width, c.height);
        Menu()->ScalePopup().SetSelectedIndex(c.scaleIndex);
        EXPECT_FLOAT_EQ(Menu()->Scale(), c.scale) << what;
        Step();
        ExpectRect(Menu()->ButtonRect(), Rect(0, 0, c.side, c.side), what);
        ExpectRect(Menu()->ButtonRectScreenspace(), Rect(0, 0, c.side * c.scale, c.side * c.scale), what);
    }
    EXPECT_EQ(Menu()->ScalePopup().ListContent()[2]->text, "0.8x");
}

TEST_F(DevUIMenuTest, TheWindowTakesItsDockedHalfOrTheScreenAndTheBarSitsOnTop) {
    struct Case {
        Location location;
        bool fullScreen;
        int scaleIndex;
        Rect window;
    };
    // Full screen overrides the dock side, so Right and Bottom give the same rectangle. In the
    // last case the 1920 x 1080 screen is 960 x 540 units at scale 2, and the lower half starts at
    // 270. Scaled back, that is (0, 540, 1920, 540) in pixels, the same as the unscaled Bottom
    // case.
    const Case cases[] = {
        {Location::Top, false, 0, {0, 0, 1920, 540}},     {Location::Bottom, false, 0, {0, 540, 1920, 540}},
        {Location::Left, false, 0, {0, 0, 960, 1080}},    {Location::Right, false, 0, {960, 0, 960, 1080}},
        {Location::Right, true, 0, {0, 0, 1920, 1080}},   {Location::Bottom, true, 0, {0, 0, 1920, 1080}},
        {Location::Bottom, false, 5, {0, 270, 960, 270}}, // 2.0x: GUI units of two pixels
    };
    DevUI* devUI = Menu();
    for (const Case& c : cases) {
        const std::string what = std::to_string(static_cast<int>(c.location)) + (c.fullScreen ? " full" : "") +
                                 " scale entry " + std::to_string(c.scaleIndex);
        devUI->SetWindowDockLocation(c.location);
        devUI->SetIsFullScreen(c.fullScreen);
        devUI->ScalePopup().SetSelectedIndex(c.scaleIndex);
        const float scale = devUI->Scale();
        // The previous case left the menu minimized, so each one has to show the window again
        // before measuring it.
        devUI->Show();
        Step();
        ExpectRect(devUI->WindowRect(), c.window, what);
        ExpectRect(devUI->WindowRectScreenspace(),
                   Rect(c.window.x * scale, c.window.y * scale, c.window.width * scale, c.window.height * scale), what);
        // The bar keeps the window's x and width but is always at the top edge. Docked Right it
        // spans 960 to 1920, and docked Bottom it is at y 0 although the window starts at 540.
        devUI->SetState(State::Minimized);
        Step();
        EXPECT_EQ(devUI->WindowRectMinimized().y, 0.0f) << what;
        EXPECT_EQ(devUI->WindowRectMinimized().x, c.window.x) << what;
        EXPECT_EQ(devUI->WindowRectMinimized().width, c.window.width) << what;
        EXPECT_GT(devUI->WindowRectMinimized().height, 0.0f) << what;
    }
}

TEST_F(DevUIMenuTest, TheHeaderButtonsMinimizeRestoreAndClose) {
    DevUI* devUI = Menu();
    devUI->Show();
    Step();
    // The order of the pairs matters: each button is in the header only in the state that the
    // press before it led to. There is no Step in between, so the loop relies on the tap leaving
    // the new header drawn.
    for (const auto& [button, state] : {std::pair{"Minimize", State::Minimized}, std::pair{"Restore", State::Visible},
                                        std::pair{"Close", State::Hidden}}) {
        const Engine::GUIRecorder::Control* control = Drawn(button, "Button");
        ASSERT_NE(control, nullptr) << button;
        const Engine::Vector2 at = control->screenRect.Center();
        Tap(at.x, at.y);
        EXPECT_EQ(devUI->State(), state) << button;
    }
}

// The menu claims at priority 10000 and swallows, so the game's observer at 95 never hears what it claims.
TEST_F(DevUIMenuTest, ATouchOnWhatTheMenuShowsIsSwallowedAndPassesWhileHidden) {
    DevUI* devUI = Menu();
    GameObserver game;
    PelkTouch::TouchDispatcher::Instance()->Add(&game, 95, true);
    struct Case {
        State state;
        Engine::Vector2 at; // GUI coordinates, top-left origin
        bool reachesGame;
    };
    // The points follow from the default layout on a 1920 x 1080 screen: the button covers 135 x
    // 135 in the corner, the window is the top half down to y 540, and the minimized bar lies
    // along the top. So (1800, 500) is in the window, while (300, 900) is below it.
    const Case cases[] = {
        {State::Hidden, {20, 20}, true},      {State::Button, {20, 20}, false},   {State::Button, {300, 300}, true},
        {State::Visible, {1800, 500}, false}, {State::Visible, {300, 900}, true}, {State::Minimized, {300, 20}, false},
        {State::Minimized, {300, 700}, true},
    };
    for (const Case& c : cases) {
        devUI->SetState(c.state);
        Step();
        // The counter runs on through all the cases, so each one looks at the difference made by
        // its own tap.
        const int before = game.began;
        Tap(c.at.x, c.at.y);
        EXPECT_EQ(game.began - before, c.reachesGame ? 1 : 0)
            << static_cast<int>(c.state) << " at " << c.at.x << ", " << c.at.y;
    }
    // The dispatcher was given the address of a local variable, so the observer has to be taken
    // out before the test returns.
    PelkTouch::TouchDispatcher::Instance()->Remove(&game);
}

TEST_F(DevUIMenuTest, TheBlockerCoversWhatTheMenuShowsAndKeepsCanvasButtonsUnderTheWindowQuiet) {
    DevUI* devUI = Menu();
    Engine::UI::RectTransform* blocker = devUI->BlockerTransform();
    ASSERT_NE(blocker, nullptr) << "made at the first repaint, hidden or not";
    EXPECT_FALSE(blocker->GetGameObject()->ActiveSelf());

    devUI->SetState(State::Button);
    Step();
    EXPECT_TRUE(blocker->GetGameObject()->ActiveSelf());
    // World corners are only right after a layout, so one is forced before they are read. Canvas
    // coordinates count up from the bottom, which puts the 135-unit square in the top left corner
    // between y 1080 - 135 = 945 and 1080.
    Engine::UI::Canvas::ForceUpdateCanvases();
    const auto corners = blocker->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0.0f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 1080.0f - 135.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 135.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 1080.0f, 1e-3f);

    // A full-screen canvas button of the game.
    Engine::GameObject* system = Engine::GameObject::Create("EventSystem");
    system->AddComponent<Engine::UI::PointerInputModule>();
    system->AddComponent<Engine::UI::EventSystem>();
    Engine::GameObject* canvas = Engine::GameObject::Create("Game Canvas");
    canvas->AddComponent<Engine::UI::Canvas>();
    canvas->AddComponent<Engine::UI::GraphicRaycaster>();
    Engine::GameObject* buttonObject = Engine::GameObject::Create("Game Button");
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(buttonObject);
    buttonObject->GetTransform()->SetParent(canvas->GetTransform(), false);
    // Anchors at opposite corners with no extra size stretch the button over the whole canvas, so
    // a tap anywhere would click it if nothing lay above.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    buttonObject->AddComponent<Engine::UI::Image>();
    int clicks = 0;
    buttonObject->AddComponent<Engine::UI::Button>()->OnClick().Add([&] { ++clicks; });

    devUI->Show();
    Step();
    Tap(1800, 500);
    EXPECT_EQ(clicks, 0) << "under the window";
    Tap(300, 900);
    EXPECT_EQ(clicks, 1) << "beside the window";
    // Hiding the menu has to switch the blocker off as well. The same point that was blocked
    // before then reaches the button and brings the count to 2.
    devUI->Hide();
    Step();
    EXPECT_FALSE(blocker->GetGameObject()->ActiveSelf());
    Tap(1800, 500);
    EXPECT_EQ(clicks, 2) << "hidden";
}

TEST_F(DevUIMenuTest, TheDebugCameraSitsAwayFromTheWindowAndFollowsItsTargetWithALag) {
    DevUI* devUI = Menu();
    Engine::Camera* camera = devUI->DebugCamera();
    EXPECT_EQ(camera->GetGameObject()->Name(), "DevUI Debug Camera");
    EXPECT_EQ(camera->Depth(), DevUI::DebugCameraDepth);
    EXPECT_FALSE(camera->Enabled()) << "no target";
    ExpectRect(camera->ViewportRect(), Rect(0, 0, 0.25f, 0.25f), "Top");
    // Viewport coordinates start at the bottom left, and the view takes a quarter of the screen
    // each way. A window at the top puts it at the bottom left (0, 0), and one at the bottom puts
    // it at the top right (0.75, 0.75). Each change takes effect without a Step.
    const std::pair<Location, Engine::Vector2> corners[] = {{Location::Bottom, {0.75f, 0.75f}},
                                                            {Location::Left, {0.75f, 0}},
                                                            {Location::Right, {0, 0.75f}},
                                                            {Location::Top, {0, 0}}};
    for (const auto& [location, origin] : corners) {
        devUI->SetWindowDockLocation(location);
        ExpectRect(camera->ViewportRect(), Rect(origin.x, origin.y, 0.25f, 0.25f), std::to_string(int(location)));
    }
    devUI->SetIsFullScreen(true);
    devUI->SetWindowDockLocation(Location::Bottom);
    ExpectRect(camera->ViewportRect(), Rect(0.75f, 0.75f, 0.25f, 0.25f), "full screen");

    Engine::GameObject* target = Engine::GameObject::Create("Target");
    target->GetTransform()->SetPosition({10, 0, 0});
    DevUI::LookAt(target->GetTransform());
    Step();
    EXPECT_TRUE(camera->Enabled());
    // After one frame the camera has gone less than half of the 10 units. After 120 more it has
    // settled at the target's x and 5 units in front of it on the z axis.
    const Engine::Vector3 first = devUI->DebugCameraTransform()->Position();
    EXPECT_GT(first.x, 0.0f);
    EXPECT_LT(first.x, 5.0f) << "a lag, not a jump";
    Step(120);
    const Engine::Vector3 settled = devUI->DebugCameraTransform()->Position();
    EXPECT_NEAR(settled.x, 10.0f, 0.05f);
    EXPECT_NEAR(settled.z, -5.0f, 0.05f);
    Engine::Object::DestroyImmediate(target);
    Step();
    EXPECT_FALSE(camera->Enabled()) << "a destroyed target counts as none";
}

} // namespace
} // namespace DevUITests
