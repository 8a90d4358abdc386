/*
 * Tests the hidden version box, which opens when three fingers are held for three seconds, closes
 * by itself after a while, and unfolds the build manifest when its line is tapped. The tests play
 * finger events and let time pass in frames. They then compare the component's public fields with
 * the labels the GUI recorder saw and with the analytics calls. A test that needs a manifest
 * writes the file before it creates the display. Waits are chosen just short of and just past each
 * limit, so changing a duration in the component means changing the numbers here.
 */
#include "AnalyticsTest.h"

#include "src/biz/Controller.h"
#include "src/biz/VersionDisplayUtil.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/GUIRecorder.h"
#include "engine/gui/GUISubsystem.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/Screen.h"

namespace {

using PelkBiz::VersionDisplayUtil;

// The line is looked up by this exact text, so a change in the wording makes Line() return null as
// if the box were closed.
constexpr const char* DesktopVersion = "1.0.1 (GooglePlay) built with Engine 1.0";
constexpr int FramesPerSecond = 60;

// The version overlay on an object of its own, beside the overlay with its bridge and analytics; the GUI passes
// are recorded.
class VersionDisplayTest : public Support::AnalyticsTest {
public:
    void SetUp() override {
        AnalyticsTest::SetUp();
        // Switched on before a display exists, so its GUI passes are recorded from the first one;
        // Line() depends on this.
        Engine::GUISubsystem::Current().Recorder().SetEnabled(true);
        ASSERT_NE(PelkBiz::Controller::Instance(), nullptr);
    }

    // The Step gives the new component a first frame before the test looks at it. The display
    // belongs to its game object, so the pointer is merely borrowed.
    VersionDisplayUtil* MakeDisplay() {
        auto* display = Engine::GameObject::Create("Title")->AddComponent<VersionDisplayUtil>();
        Step();
        return display;
    }
    // Fingers are numbered from 0 and stand 50 apart: three of them at x 100, 150 and 200. Lift
    // with the same count, or some stay down.
    static void Fingers(int count, bool down) {
        for (int finger = 0; finger < count; ++finger) {
            const Engine::Vector2 position{100.0f + 50 * finger, 100};
            if (down)
                Engine::InputSubsystem::Current().FingerDown(finger, position);
            else
                Engine::InputSubsystem::Current().FingerUp(finger, position);
        }
    }
    // Adding a half rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one: 2.9 s gives 174 frames.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * FramesPerSecond + 0.5f)); }
    // Null while the line is not drawn, which the tests use as the sign of a closed box.
    static const Engine::GUIRecorder::Control* Line() {
        return Engine::GUISubsystem::Current().Recorder().Find(DesktopVersion, "Label");
    }
    // Counts from the start of the test, so a second showing would raise it to 2.
    static size_t Shown() { return MixpanelCalls("Display Version").size(); }
    // A tap with one finger at the GUI point (top-left origin).
    void TapAt(Engine::Vector2 point) {
        // GUI y grows downwards and input y upwards: a point at y 20 on an 800 pixel screen
        // becomes 780.
        const Engine::Vector2 screen{point.x, static_cast<float>(Engine::Screen::Height()) - point.y};
        // Finger 7 cannot clash with the low numbers that Fingers uses.
        Engine::InputSubsystem::Current().FingerDown(7, screen);
        Step();
        Engine::InputSubsystem::Current().FingerUp(7, screen);
        Step();
    }
    void TapLine() {
        // A failure here leaves this helper but not the calling test, which runs on and is still
        // marked as failed.
        ASSERT_NE(Line(), nullptr);
        // Copied, because the steps inside TapAt draw and record new passes.
        const Engine::Rect rect = Line()->screenRect;
        TapAt({rect.x + rect.width / 2, rect.y + rect.height / 2});
    }
};

TEST_F(VersionDisplayTest, ThreeFingersHeldThreeSecondsShowTheVersionOnce) {
    VersionDisplayUtil* display = MakeDisplay();
    EXPECT_EQ(display->VersionText, DesktopVersion);
    EXPECT_FALSE(display->HasExtendedInfo());

    // Two fingers are not enough, however long.
    Fingers(2, true);
    Seconds(4);
    EXPECT_FALSE(display->Display);
    Fingers(2, false);
    Step();

    Fingers(3, true);
    // The two waits bracket the limit: 174 frames are short of the 180 that make three seconds,
    // and 12 more bring it to 186.
    Seconds(2.9f);
    EXPECT_FALSE(display->Display);
    Seconds(0.2f);
    EXPECT_TRUE(display->Display);
    // The flag is already set; one more frame lets the GUI pass draw the line.
    Step();
    EXPECT_NE(Line(), nullptr) << "drawn in the GUI pass";
    EXPECT_EQ(Shown(), 1u);
    // Held on well past the box's time: one showing, which ends 10 s after it began.
    Seconds(9.5f);
    EXPECT_TRUE(display->Display);
    Seconds(1);
    EXPECT_FALSE(display->Display);
    Step();
    EXPECT_EQ(Line(), nullptr);
    // The fingers are still down, so a hold that started over by itself would show the box again
    // within these ten seconds.
    Seconds(10);
    EXPECT_EQ(Shown(), 1u);
    Fingers(3, false);
    // A lifted finger still counts in the frame it ends.
    Step(2);
    EXPECT_FALSE(display->IsHolding());
}

TEST_F(VersionDisplayTest, LiftingAFingerEarlyCancelsTheHold) {
    VersionDisplayUtil* display = MakeDisplay();
    Fingers(3, true);
    Seconds(2.9f);
    // Finger 1 stands at x 150, where Fingers put it.
    Engine::InputSubsystem::Current().FingerUp(1, {150, 100});
    Step(2);
    EXPECT_FALSE(display->IsHolding());
    // Together with the 2.9 s before, this passes three seconds, so a hold that had merely been
    // paused would open the box.
    Seconds(1);
    EXPECT_FALSE(display->Display);
    // Down again: a new three-second wait from here.
    Engine::InputSubsystem::Current().FingerDown(1, {150, 100});
    // Time from the first hold must not count: 2.9 s and 2.5 s together are well over the limit,
    // yet the box stays closed until 3.1 s after the new press.
    Seconds(2.5f);
    EXPECT_FALSE(display->Display);
    Seconds(0.6f);
    EXPECT_TRUE(display->Display);
    EXPECT_EQ(Shown(), 1u);
}

TEST_F(VersionDisplayTest, BothWaitsFollowGameTime) {
    VersionDisplayUtil* display = MakeDisplay();
    // At scale 0 frames still run but game time stands still, so the five seconds of holding below
    // count for nothing.
    Engine::Time::SetTimeScale(0);
    Fingers(3, true);
    Seconds(5);
    EXPECT_FALSE(display->Display);
    Engine::Time::SetTimeScale(1);
    // The same fingers are still down; the wait now runs its full length in game time.
    Seconds(3.1f);
    ASSERT_TRUE(display->Display);
    Engine::Time::SetTimeScale(0);
    Seconds(30);
    EXPECT_TRUE(display->Display);
    Engine::Time::SetTimeScale(1);
    // About 0.1 s of the box's ten seconds had gone before the pause, so ten more are enough to
    // close it.
    Seconds(10);
    EXPECT_FALSE(display->Display);
}

TEST_F(VersionDisplayTest, TheBoxStartsBelowTheSafeAreasTop) {
    MakeDisplay();
    Fingers(3, true);
    Seconds(3.1f);
    ASSERT_NE(Line(), nullptr);
    const float top = Line()->screenRect.y;
    const int height = Engine::Screen::Height();
    // The area starts at the bottom edge and is 40 pixels shorter than the screen, which cuts the
    // strip off at the top. The open box must move down by the same 40 pixels in the next frame.
    Engine::Screen::SetSafeArea(Engine::Rect(0, 0, static_cast<float>(Engine::Screen::Width()), height - 40.0f));
    Step();
    ASSERT_NE(Line(), nullptr);
    EXPECT_FLOAT_EQ(Line()->screenRect.y, top + 40);
}

TEST_F(VersionDisplayTest, ATapOnTheLineUnfoldsTheManifestAndKeepsTheBox) {
    Write("Resources/BuildManifest.json", R"({"buildNumber": "42", "branch": "main"})");
    VersionDisplayUtil* display = MakeDisplay();
    ASSERT_TRUE(display->HasExtendedInfo());
    EXPECT_EQ(display->CloudBuildInfo->size(), 2u);
    Fingers(3, true);
    Seconds(3.1f);
    // The box is on its own timer and stays open after the fingers are lifted.
    Fingers(3, false);
    Step();
    ASSERT_TRUE(display->Display);
    EXPECT_EQ(Engine::GUISubsystem::Current().Recorder().Find("branch:", "Label"), nullptr);

    TapLine();
    EXPECT_TRUE(display->ShowExtendedInfo);
    // The tap flips the flag; the manifest's rows are looked for after another frame has drawn
    // them.
    Step();
    const Engine::GUIRecorder& recorder = Engine::GUISubsystem::Current().Recorder();
    ASSERT_NE(recorder.Find("buildNumber:", "Label"), nullptr);
    ASSERT_NE(recorder.Find("42", "Label"), nullptr);
    ASSERT_NE(recorder.Find("branch:", "Label"), nullptr);
    // The key stands in the first 0.3 of the screen's width, its value after it.
    EXPECT_FLOAT_EQ(recorder.Find("branch:", "Label")->screenRect.width, 0.3f * Engine::Screen::Width());
    // A smaller y is higher up. The rows follow the file's order, as sorting by key would put
    // branch before buildNumber.
    EXPECT_LT(recorder.Find("buildNumber:", "Label")->screenRect.y, recorder.Find("branch:", "Label")->screenRect.y);

    // Folding again does not shorten the 20 s the unfolding gave.
    TapLine();
    EXPECT_FALSE(display->ShowExtendedInfo);
    // The few frames since the unfolding hardly count, so 19.5 s stays inside the 20 s and one
    // more second goes past it.
    Seconds(19.5f);
    EXPECT_TRUE(display->Display);
    Seconds(1);
    EXPECT_FALSE(display->Display);
}

TEST_F(VersionDisplayTest, WithoutAManifestATapDoesNothing) {
    VersionDisplayUtil* display = MakeDisplay();
    Fingers(3, true);
    Seconds(3.1f);
    Fingers(3, false);
    Step();
    // Read before the tap, so an exact comparison shows that the tap did not extend the box's
    // time.
    const float expiry = display->DisplayExpiryTime;
    TapLine();
    EXPECT_FALSE(display->ShowExtendedInfo);
    EXPECT_EQ(display->DisplayExpiryTime, expiry);
    Seconds(10);
    EXPECT_FALSE(display->Display);
}

TEST_F(VersionDisplayTest, OnlyAnObjectOfTextsIsAManifest) {
    // The top level must be an object and its values must be texts; an empty object passes, while
    // a number or a nested object as a value rejects the whole manifest.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {R"({"a": "1", "b": "2"})", true},
        {"{}", true},
        {"not json", false},
        {R"(["a"])", false},
        {R"({"a": 1})", false},
        {R"({"a": {"b": "c"}})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared for each case, so the count below belongs to this text alone: one error for a
        // rejected manifest, none for an accepted one.
        ClearLogs();
        EXPECT_EQ(VersionDisplayUtil::ParseBuildInfo(c.text).has_value(), c.valid);
        EXPECT_EQ(CountLogs(Engine::LogType::Error, "BuildManifest"), c.valid ? 0u : 1u);
    }
    // A broken shipped manifest leaves the version line alone.
    Write("Resources/BuildManifest.json", "{broken");
    VersionDisplayUtil* display = MakeDisplay();
    EXPECT_FALSE(display->HasExtendedInfo());
    EXPECT_EQ(display->VersionText, DesktopVersion);
}

} // namespace
