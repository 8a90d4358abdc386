/*
 * Checks the two statistics windows that sit as components on the debug menu's game object, one
 * for memory and one for frame rate. The fixture sets the frame length to 1/60 s, makes the menu
 * and lets the windows start; a test then switches on a window's client, steps frames, presses
 * recorded buttons or taps the screen, and reads the window's state or the controls drawn. A
 * window draws and swallows touches only while its client is on. Frame-rate sampling goes from
 * Unavailable through WarmingUp and Sampling to Done, taking its samples frame by frame.
 */
#include "DevUITest.h"

#include "src/debug/FrameRateStatsWindow.h"
#include "src/debug/MemoryStatsWindow.h"
#include "src/touch/ISingleTouchObserver.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/native/MemoryCounters.h"

#include <climits>
#include <cmath>

namespace DevUITests {
namespace {

using Engine::Rect;
using PelkDebug::FrameRateStatsWindow;
using PelkDebug::MemoryStatsWindow;
using SamplingState = FrameRateStatsWindow::SamplingState;

// Stands for the game behind the windows. It claims each touch it is offered, so began counts the
// touches that no window swallowed.
class CountingObserver : public PelkTouch::ISingleTouchObserver {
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

class StatsWindowTest : public DevUITest {
protected:
    void SetUp() override {
        DevUITest::SetUp();
        // Every step then lasts the same time, which makes 60 the expected rate unless a test
        // changes the delta.
        Host().SetFrameDelta(1.0 / 60.0);
        Menu();
        Step(); // the windows start in the frame after the menu
    }
    FrameRateStatsWindow* FrameRate() { return Menu()->GetGameObject()->GetComponent<FrameRateStatsWindow>(); }
    MemoryStatsWindow* Memory() { return Menu()->GetGameObject()->GetComponent<MemoryStatsWindow>(); }
    void SwitchOn(PelkDebug::DebugOnGUIClient* client) {
        ASSERT_NE(client, nullptr);
        client->SetIsEnabled(true);
        Step();
    }
    void Press(const std::string& text) {
        const Engine::GUIRecorder::Control* control = Drawn(text, "Button");
        ASSERT_NE(control, nullptr) << text;
        Tap(control->screenRect.x + control->screenRect.width / 2,
            control->screenRect.y + control->screenRect.height / 2);
    }
};

TEST(MemoryStatsWindowFormat, ByteCountsTakeTheirUnitByWholeStepsAndRoundToOneDecimalTiesToEven) {
    // The unit is chosen before rounding, so 1048575, just short of a megabyte, reads 1024 KB and
    // not 1 MB. Ties go to the even digit: 1280 is 1.25 KB and gives 1.2, 1792 is 1.75 KB and
    // gives 1.8. INT64_MIN is an edge case because its magnitude does not fit in the signed type.
    const std::vector<std::pair<int64_t, std::string>> cases = {
        {0, "0 B"},           {1023, "1023 B"},     {1536, "1.5 KB"},    {1280, "1.2 KB"},
        {1048575, "1024 KB"}, {1048576, "1 MB"},    {-1536, "-1.5 KB"},  {3 * 1048576 / 4 * 1024, "768 MB"},
        {1LL << 60, "1 EB"},  {INT64_MIN, "-8 EB"}, {INT64_MAX, "8 EB"}, {1024 + 1024 / 4 * 3, "1.8 KB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(MemoryStatsWindow::ByteFormat(bytes), text) << bytes;
}

TEST_F(StatsWindowTest, ClampingKeepsAWindowOnTheScreenAndOneLargerThanItAlternates) {
    struct Case {
        Rect rect;
        float scale;
        float x, y;
    };
    // At scale 2 the 1920 by 1080 screen offers 960 by 540, so a window 300 wide stops at 660. A
    // window 2000 wide fits nowhere: a negative x is set to 0, and an x of 0 overruns the right
    // edge and becomes 1920 - 2000 = -80, so repeated clamping goes back and forth.
    const std::vector<Case> cases = {
        {{-10, 5, 300, 100}, 1.0f, 0, 5},    {{1700, 1000, 300, 100}, 1.0f, 1620, 980},
        {{900, -3, 300, 100}, 2.0f, 660, 0}, {{-5, 0, 2000, 100}, 1.0f, 0, 0},
        {{0, 0, 2000, 100}, 1.0f, -80, 0},   {{-80, 0, 2000, 100}, 1.0f, 0, 0},
    };
    for (const Case& c : cases) {
        const Rect clamped = MemoryStatsWindow::ClampToScreen(c.rect, c.scale);
        EXPECT_EQ(clamped.x, c.x) << c.rect.x << " at " << c.scale;
        EXPECT_EQ(clamped.y, c.y) << c.rect.y << " at " << c.scale;
        EXPECT_EQ(clamped.width, c.rect.width);
        EXPECT_EQ(FrameRateStatsWindow::ClampToScreen(c.rect, c.scale).x, clamped.x);
    }
}

TEST_F(StatsWindowTest, TheMenuAddsMemoryThenFrameRateAsSwitchedOffClientsInTheCorners) {
    Menu();
    ASSERT_GE(Menu()->Clients().size(), 2u);
    EXPECT_EQ(Menu()->Clients()[0]->Name(), "Memory Stats");
    EXPECT_EQ(Menu()->Clients()[1]->Name(), "Frame Rate Stats");
    EXPECT_FALSE(Menu()->Clients()[0]->IsEnabled());
    EXPECT_FALSE(Menu()->Clients()[1]->IsEnabled());
    EXPECT_EQ(Drawn("Memory", "Window"), nullptr);
    EXPECT_EQ(FrameRate()->DebugGUIClient(), Menu()->Clients()[1].get());
    EXPECT_EQ(FrameRate()->WindowRect().x, 1620.0f);
    EXPECT_EQ(FrameRate()->WindowRect().y, 980.0f);
    EXPECT_EQ(Memory()->WindowRect().x, 0.0f);
    EXPECT_FALSE(FrameRate()->Skin()) << "read on first show";
    SwitchOn(FrameRate()->DebugGUIClient());
    ASSERT_TRUE(FrameRate()->Skin());
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u) << "the skin resource is there";
}

TEST_F(StatsWindowTest, AnUnlimitedTargetShowsSixtyAndTheAverageFollowsUnscaledFrames) {
    Engine::Application::SetTargetFrameRate(-1);
    // With the time scale at 0 scaled frames have no length, so a rate can come only from unscaled
    // time.
    Engine::Time::SetTimeScale(0.0f);
    SwitchOn(FrameRate()->DebugGUIClient());
    EXPECT_NE(Drawn("FPS Stats: Unavailable", "Window"), nullptr);
    EXPECT_NE(Drawn("Target:60.0", "Label"), nullptr);
    EXPECT_EQ(FrameRate()->TargetFrameRate(), 60);
    EXPECT_EQ(Drawn("Stop", "Button"), nullptr);

    Press("Start"); // pressed in the frame the finger lifts: that frame is the start
    EXPECT_EQ(FrameRate()->State(), SamplingState::WarmingUp);
    EXPECT_NEAR(FrameRate()->AvgFPS(), 60.0f, 1e-3f);
    Host().SetFrameDelta(1.0 / 30.0);
    Step();
    // The starting frame's own rate, 60, seeded the average, and a new frame counts for 2 per
    // cent: 0.98 * 60 + 0.02 * 30 = 59.4.
    EXPECT_NEAR(FrameRate()->AvgFPS(), 59.4f, 1e-3f);
    EXPECT_NE(Drawn("FPS Stats: WarmingUp", "Window"), nullptr);
    EXPECT_NE(Drawn("Stop", "Button"), nullptr);
}

TEST_F(StatsWindowTest, TheMinimumWaitsForTheWarmUpAndOnlyStopFoldsTheLastAverage) {
    SwitchOn(FrameRate()->DebugGUIClient());
    FrameRateStatsWindow* window = FrameRate();
    window->StartSampling();
    // Each step takes one sample. After 101 the warm-up still runs and the minimum is infinite;
    // the next one ends it and gives the minimum its first value.
    Step(101);
    EXPECT_EQ(window->SampledFramesCount(), 101);
    EXPECT_TRUE(std::isinf(window->MinFPS()));
    EXPECT_EQ(window->State(), SamplingState::WarmingUp);
    EXPECT_EQ(Drawn("Min:inf", "Label"), nullptr);
    Step();
    EXPECT_EQ(window->State(), SamplingState::Sampling);
    EXPECT_NEAR(window->MinFPS(), 60.0f, 1e-2f);
    EXPECT_NE(Drawn("Min:60.0", "Label"), nullptr);
    EXPECT_NE(Drawn("Avg:60.0", "Label"), nullptr);

    // "X" in the warm-up ends the run at its next step without folding the average into the minimum.
    window->StartSampling();
    Step(3);
    Press("X");
    EXPECT_FALSE(window->DebugGUIClient()->IsEnabled());
    Step();
    EXPECT_EQ(window->State(), SamplingState::Done);
    // Infinite again: the restart had cleared the 60 of the first run.
    EXPECT_TRUE(std::isinf(window->MinFPS()));

    window->DebugGUIClient()->SetIsEnabled(true);
    window->StartSampling();
    Step(3);
    // Unlike the button, this ends the run within the call and takes the average as the minimum
    // even though the warm-up was not over.
    window->StopSampling();
    EXPECT_EQ(window->State(), SamplingState::Done);
    EXPECT_EQ(window->MinFPS(), window->AvgFPS());
    const float average = window->AvgFPS();
    Step(2);
    EXPECT_EQ(window->AvgFPS(), average) << "the routine stopped";
}

// A frame without duration has no rate: it neither starts sampling nor takes a sample.
TEST_F(StatsWindowTest, AFrameOfNoDurationTakesNoSampleAndStartsNothing) {
    SwitchOn(FrameRate()->DebugGUIClient());
    FrameRateStatsWindow* window = FrameRate();
    Host().SetFrameDelta(0.0);
    // The new length applies from the next frame, so a step has to pass before the start is tried.
    Step();
    window->StartSampling();
    EXPECT_EQ(window->State(), SamplingState::Unavailable);
    Host().SetFrameDelta(1.0 / 60.0);
    Step();
    window->StartSampling();
    Step(2);
    // Two samples are in. The frame without length must leave the count alone and the average
    // finite, as a rate of 1 / 0 would spoil the average from then on.
    Host().SetFrameDelta(0.0);
    Step();
    EXPECT_EQ(window->SampledFramesCount(), 2);
    EXPECT_TRUE(std::isfinite(window->AvgFPS()));
}

TEST_F(StatsWindowTest, ATouchOnAVisibleWindowIsSwallowedAndPassesWhenTheClientIsOff) {
    CountingObserver game;
    PelkTouch::TouchDispatcher::Instance()->Add(&game, 0, true);
    SwitchOn(Memory()->DebugGUIClient());
    EXPECT_TRUE(Memory()->IsRegisteredForTouch());
    ASSERT_NE(Drawn("Memory", "Window"), nullptr);
    Tap(150, 100);
    EXPECT_EQ(game.began, 0);
    Tap(900, 600);
    EXPECT_EQ(game.began, 1) << "outside the window";
    Memory()->DebugGUIClient()->SetIsEnabled(false);
    Step();
    Tap(150, 100);
    EXPECT_EQ(game.began, 2);
    // The observer is a local of this function, so it has to leave the dispatcher before the
    // function returns.
    PelkTouch::TouchDispatcher::Instance()->Remove(&game);
}

// Touches come between GUI passes: the window tests them under its own last pass's scale, not the one in force.
TEST_F(StatsWindowTest, AtTwiceTheScaleATapOnTheScaledWindowIsSwallowed) {
    CountingObserver game;
    PelkTouch::TouchDispatcher::Instance()->Add(&game, 0, true);
    Menu()->ScalePopup().SetSelectedIndex(5);
    ASSERT_FLOAT_EQ(Menu()->Scale(), 2.0f);
    // Pixels halve into GUI units at 2x: 450, 300 becomes 225, 150 and 1400, 900 becomes 700, 450.
    // At 1x the frame-rate window does not start before 1620, 980, so a test against the wrong
    // scale would let its tap through.
    const struct {
        const char* window;
        PelkDebug::DebugOnGUIClient* client;
        float x, y; // inside the window in pixels at 2x, outside it at 1x
    } cases[] = {
        {"Memory", Memory()->DebugGUIClient(), 450, 300},
        {"Frame rate", FrameRate()->DebugGUIClient(), 1400, 900},
    };
    for (const auto& c : cases) {
        SwitchOn(c.client);
        const int before = game.began;
        Tap(c.x, c.y);
        EXPECT_EQ(game.began, before) << c.window;
        // The same spot must reach the game once the window is off; this also leaves just one
        // window on in each round.
        c.client->SetIsEnabled(false);
        Step();
        Tap(c.x, c.y);
        EXPECT_EQ(game.began, before + 1) << c.window << " switched off";
    }
    PelkTouch::TouchDispatcher::Instance()->Remove(&game);
}

TEST_F(StatsWindowTest, AWindowPastTheEdgeSnapsBackInTheSamePass) {
    SwitchOn(Memory()->DebugGUIClient());
    // 1800 + 300 overruns the 1920 pixels by 180, and -40 lies above the top.
    Memory()->SetWindowRect(Rect(1800, -40, 300, 200));
    Step();
    EXPECT_EQ(Memory()->WindowRect().x, 1620.0f);
    EXPECT_EQ(Memory()->WindowRect().y, 0.0f);
}

// Switched on alone the memory window draws in the built-in skin, whose labels wrap in their column; once the
// frame-rate window runs before it, its skin is in force and the window is as short as its rows are again.
TEST_F(StatsWindowTest, TheMemoryWindowFitsItsRowsInTheSkinInForceAndShrinksBackWhenTheyNeedLess) {
    SwitchOn(Memory()->DebugGUIClient());
    Step();
    const float alone = Memory()->WindowRect().height;
    SwitchOn(FrameRate()->DebugGUIClient());
    Step();
    const float shared = Memory()->WindowRect().height;
    EXPECT_LT(shared, alone);
    EXPECT_GE(shared, 200.0f);
    ASSERT_NE(Drawn("Memory", "Window"), nullptr);
    EXPECT_EQ(Drawn("Memory", "Window")->screenRect.height, shared);
}

TEST_F(StatsWindowTest, TheMemoryWindowShowsTheCountersAndTheTestTextures) {
    // The counters are global, so the test resets them at its end.
    Engine::MemoryCounters::Set({3 * 1048576, 4 * 1048576, 1048576, 1536});
    SwitchOn(Memory()->DebugGUIClient());
    EXPECT_NE(Drawn("3 MB", "Label"), nullptr);
    EXPECT_NE(Drawn("1.5 KB", "Label"), nullptr);
    EXPECT_NE(Drawn("Heap Size", "Label"), nullptr);
    Press("Allocate");
    Press("Allocate");
    ASSERT_TRUE(Memory()->MemoryTestBuffer());
    EXPECT_EQ(Memory()->MemoryTestBuffer()->size(), 2u);
    // None of the counters set above reads 2 MB, so this label comes from the two test textures.
    EXPECT_NE(Drawn("2 MB", "Label"), nullptr);
    Press("Release");
    // Releasing drops the buffer itself instead of leaving an empty one.
    EXPECT_FALSE(Memory()->MemoryTestBuffer());

    Press(MemoryStatsWindow::UnloadOperationName);
    Step(3);
    EXPECT_FALSE(Memory()->UnloadingOp());
    const std::vector<std::string> log = previous->Texts();
    EXPECT_NE(std::find(log.begin(), log.end(), "UnloadUnusedAssets: start: 3 MB"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "UnloadUnusedAssets: complete: 3 MB"), log.end());
    Engine::MemoryCounters::Reset();
}

} // namespace
} // namespace DevUITests
