/*
 * Checks the menu's console from the log call to the screen: what is logged reaches the console
 * list at a following Step, is trimmed to a maximum, and then appears as toggles on the console
 * page, as lines in an exported file or as toasts. The tests drive the menu both through its
 * methods and by finding a recorded control and tapping its centre. A Step or a tap comes before
 * the console list or the recorded controls are read, since both show the state of the last frame
 * run.
 */
#include "DevUITest.h"

#include "src/debug/DevUILogHandler.h"

#include "engine/core/Application.h"
#include "engine/data/Files.h"
#include "engine/data/StoredSettings.h"
#include "engine/input/InputSubsystem.h"

#include <filesystem>
#include <fstream>
#include <thread>

namespace DevUITests {
namespace {

using PelkDebug::DevUI;

// The texts keep the console's order, oldest first, so back() is the newest message and front()
// the next one to be trimmed.
std::vector<std::string> Texts(const DevUI* devUI) {
    std::vector<std::string> texts;
    for (const auto& message : devUI->ConsoleMessages())
        texts.push_back(message.Message());
    return texts;
}

class DevUIConsoleTest : public DevUITest {
protected:
    // The buttons of the repaint pass whose text starts with the prefix, top to bottom.
    std::vector<std::string> ButtonsStartingWith(const std::string& prefix) {
        std::vector<std::string> texts;
        for (const auto& control : Engine::GUISubsystem::Current().Recorder().Repainted())
            if (control.kind == "Button" && control.text.starts_with(prefix)) texts.push_back(control.text);
        return texts;
    }
    // Finds a control of the last repaint by text and kind and taps its centre, so the control
    // must be on screen already. ASSERT_NE leaves only this helper: a missing control fails the
    // test, but the test body carries on after the call.
    void Press(const std::string& text, const std::string& kind = "Button") {
        const Engine::GUIRecorder::Control* control = Drawn(text, kind);
        ASSERT_NE(control, nullptr) << text;
        Tap(control->screenRect.Center().x, control->screenRect.Center().y);
    }
    void OpenConsole() {
        // Index 2 is the console among the built-in pages Settings, External and Console. The Step
        // draws it, so that a Press straight afterwards finds its controls.
        Menu()->SetCurrentPageIndex(2);
        Menu()->Show();
        Step();
    }
};

// One call gives two different texts. The console trims the spaces and the line break around "  3
// birds\n" to "3 birds", while the handler that was there before the menu receives the text with
// both still in place.
TEST_F(DevUIConsoleTest, TheConsoleKeepsTrimmedTextWhileThePredecessorGetsTheCallAsMade) {
    DevUI* devUI = Menu();
    Engine::Log::InfoFormat("  {0} birds\n", 3);
    Step();
    EXPECT_EQ(Texts(devUI).back(), "3 birds");
    EXPECT_EQ(previous->Texts().back(), "  3 birds\n");
    EXPECT_EQ(devUI->ConsoleMessageStyles()[0]->name, "ConsoleError");
    EXPECT_EQ(devUI->ConsoleMessageStyles()[4]->name, "ConsoleException");
    EXPECT_TRUE(devUI->ConsoleMessageStyles()[3]->wordWrap);
}

TEST_F(DevUIConsoleTest, ABurstFromSeveralThreadsLeavesTheNewestUpToTheMaximum) {
    DevUI* devUI = Menu();
    devUI->SetMaxConsoleMessages(10);
    Step();
    int next = 0;
    for (int thread = 0; thread < 4; ++thread) {
        const int first = next;
        // Three threads log four messages and the last logs three, 4 + 4 + 4 + 3 = 15 in all,
        // numbered 0 to 14. The join at the end of each turn runs them one after another, so
        // number order is also logging order and the expected list can be exact.
        const int count = thread < 3 ? 4 : 3;
        std::thread([first, count] {
            for (int i = first; i < first + count; ++i)
                Engine::Log::InfoFormat("message {0}", i);
        }).join();
        next += count;
    }
    Step();
    std::vector<std::string> expected;
    // With a maximum of 10, the 15 messages lose 0 to 4 and keep 5 to 14. The later maximum of 4
    // keeps 11 to 14, so "message 11" becomes the front.
    for (int i = 5; i < 15; ++i)
        expected.push_back("message " + std::to_string(i));
    EXPECT_EQ(Texts(devUI), expected);
    devUI->SetMaxConsoleMessages(4);
    Step();
    EXPECT_EQ(Texts(devUI).front(), "message 11") << "a lower maximum trims at the next pass";
}

// Braces are special in a format string, so the JSON goes in with each brace doubled, and the
// doubled braces stay visible in both the console and the predecessor's text. An empty object also
// gets a space between its pairs, "{{ }}", while an empty array stays "[]".
TEST_F(DevUIConsoleTest, JsonIsLoggedWithEveryBraceDoubled) {
    DevUI* devUI = Menu();
    struct Case {
        const char* json;
        const char* shown;
    };
    for (const Case& c : {Case{"{}", "json: {{ }}"}, Case{R"({"a":{"b":[]}})", R"(json: {{"a":{{"b":[]}}}})"}}) {
        devUI->LogJson(Engine::LogType::Log, nullptr, "json: {0}", c.json);
        Step();
        EXPECT_EQ(Texts(devUI).back(), c.shown);
        EXPECT_EQ(previous->Texts().back(), c.shown);
    }
}

TEST_F(DevUIConsoleTest, WriteToFileAppendsTheWholeConsoleOneMessagePerLine) {
    OpenConsole();
    Engine::Log::Info("first");
    Engine::Log::Warning("second");
    Step();
    // This snapshot is what the first press should write. The press then logs its own success
    // line, which the next Step brings into the console, so the second snapshot is longer.
    const std::vector<std::string> before = Texts(Menu());
    Press("Write to file");
    Step();
    const std::vector<std::string> between = Texts(Menu());
    // Guards back() on the next lines, which is undefined on an empty vector.
    ASSERT_FALSE(between.empty());
    EXPECT_TRUE(between.back().starts_with("Wrote console log to file ")) << between.back();
    Press("Write to file");
    const std::string path =
        (std::filesystem::path(Engine::Files::PersistentDataPath()) / "exportedConsole.txt").string();
    EXPECT_TRUE(between.back().ends_with(path));
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    // The second press appends instead of replacing, so the file holds both snapshots in a row. If
    // the console were just "first" and "second", the first press would write 2 lines and the
    // second 3, giving 5. The second success line is not in the file, because it is logged after
    // the write. Comparing by lines also relies on no message here containing a line break.
    std::vector<std::string> expected = before;
    expected.insert(expected.end(), between.begin(), between.end());
    EXPECT_EQ(lines, expected);
}

// A write that fails says so, instead of the success line.
TEST_F(DevUIConsoleTest, AFailedWriteIsAWarning) {
    // A plain file stands where the data path needs a directory, so nothing can be created below
    // it and opening the export fails. The temporary stream closes at the end of its statement,
    // leaving the file in place before the path is set.
    const std::filesystem::path blocker = DataDir() / "a file";
    std::ofstream(blocker) << "in the way";
    Engine::Application::SetPersistentDataPath((blocker / "data").string());
    OpenConsole();
    // Drops what was logged while the menu was made and opened, so the counts below cover the
    // press alone.
    ClearLogs();
    Press("Write to file");
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "Could not write console log to file "), 1u);
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "Wrote console log"), 0u);
}

TEST_F(DevUIConsoleTest, ALineTogglesTheDebugCameraOntoItsContext) {
    DevUI* devUI = Menu();
    Engine::GameObject* bird = Engine::GameObject::Create("Bird");
    Engine::GameObject* gone = Engine::GameObject::Create("Gone");
    Engine::Log::Info("from the bird", bird);
    Engine::Log::Info("from the gone", gone);
    // The message outlives its context object. Its line is still listed and can be pressed, but it
    // has nothing to aim at, so the target stays null and the toggle stays off.
    Engine::Object::DestroyImmediate(gone);
    OpenConsole();
    Press("from the bird", "Toggle");
    EXPECT_EQ(devUI->DebugCameraTarget(), bird->GetTransform());
    Step();
    EXPECT_TRUE(Drawn("from the bird", "Toggle")->on);
    // A second press on the line that is already the target clears it, which also switches the
    // debug camera off.
    Press("from the bird", "Toggle");
    EXPECT_EQ(devUI->DebugCameraTarget(), nullptr);
    EXPECT_FALSE(devUI->DebugCamera()->Enabled());
    Press("from the gone", "Toggle");
    EXPECT_EQ(devUI->DebugCameraTarget(), nullptr);
    EXPECT_FALSE(Drawn("from the gone", "Toggle")->on);
}

TEST_F(DevUIConsoleTest, TheFontSizeStaysWithinItsRangeAndWrapReachesEveryStyle) {
    DevUI* devUI = Menu();
    // A step of 100 is wider than the whole range from 6 to 30, so the result is the limit
    // whatever the starting size. From 30, a change of -100 would give -70 and is held at 6.
    devUI->AdjustConsoleFontSize(100);
    for (const auto* style : devUI->ConsoleMessageStyles())
        EXPECT_EQ(style->fontSize, 30);
    devUI->AdjustConsoleFontSize(-100);
    for (const auto* style : devUI->ConsoleMessageStyles())
        EXPECT_EQ(style->fontSize, 6);
    OpenConsole();
    Press("Wrap", "Toggle");
    for (const auto* style : devUI->ConsoleMessageStyles())
        EXPECT_FALSE(style->wordWrap) << style->name;
}

TEST_F(DevUIConsoleTest, DraggingTheListStopsFollowingAndAToastPressStartsItAgain) {
    DevUI* devUI = Menu();
    // Sixty lines are more than the window can show, so following the end needs a scroll offset
    // above zero.
    for (int i = 0; i < 60; ++i)
        Engine::Log::InfoFormat("line {0}", i);
    OpenConsole();
    EXPECT_TRUE(devUI->ConsoleAutoScroll());
    Step();
    EXPECT_GT(devUI->ConsoleScroller().y, 0.0f) << "following shows the end";
    const Engine::GUIRecorder::Control* line = Drawn("line 59", "Toggle");
    ASSERT_NE(line, nullptr);
    // The centre is copied because the frames below record the controls anew, and the drag needs
    // the same start point throughout.
    const Engine::Vector2 at = line->screenRect.Center();
    Down(at.x, at.y);
    Step();
    // The finger moves 60 units up the screen between press and release, with a Step after each
    // event so that the list sees a drag and not a tap. Moving the list by hand is what ends the
    // following.
    Engine::InputSubsystem::Current().FingerMove(0, Flip(at.x, at.y - 60));
    Step();
    Up(at.x, at.y - 60);
    Step();
    EXPECT_FALSE(devUI->ConsoleAutoScroll());

    // Hiding the menu and choosing another page first makes the checks below meaningful: the toast
    // press alone has to show the window, select the console page and turn following back on.
    devUI->Hide();
    devUI->SetCurrentPageIndex(0);
    devUI->AddToConsole(Engine::LogType::Warning, "look here", nullptr, true);
    Step();
    Press("look here");
    EXPECT_EQ(devUI->State(), DevUI::DevUIState::Visible);
    EXPECT_EQ(devUI->CurrentPageIndex(), 2);
    EXPECT_TRUE(devUI->ConsoleAutoScroll());
}

TEST_F(DevUIConsoleTest, ToastsLiveTenSecondsAndOnlyTheTenNewestShow) {
    DevUI* devUI = Menu();
    for (int i = 0; i < 15; ++i)
        devUI->AddToConsole(Engine::LogType::Log, "toast " + std::to_string(i), nullptr, true);
    Engine::Log::Error("not toasted: every group starts at None");
    Step();
    std::vector<std::string> expected;
    // Of the 15 toasts, 0 to 4 are left undrawn and 5 to 14 are shown. The limit applies to
    // drawing only, since all 15 are still held until their time runs out.
    for (int i = 5; i < 15; ++i)
        expected.push_back("toast " + std::to_string(i));
    EXPECT_EQ(ButtonsStartingWith("toast "), expected);
    EXPECT_TRUE(ButtonsStartingWith("not toasted").empty());
    EXPECT_EQ(devUI->ToastMessages().size(), 15u);
    // One frame of 11 seconds takes every toast past its ten, so the held list empties as well as
    // the screen.
    StepWithDelta(11.0);
    EXPECT_TRUE(devUI->ToastMessages().empty());
    EXPECT_TRUE(ButtonsStartingWith("toast ").empty());
}

TEST_F(DevUIConsoleTest, AToastShowsItsFirstLineCutToFit) {
    DevUI* devUI = Menu();
    const std::string longLine(400, 'w');
    devUI->AddToConsole(Engine::LogType::Log, "first line\nsecond line", nullptr, true);
    devUI->AddToConsole(Engine::LogType::Log, longLine, nullptr, true);
    Step();
    // The dots mark text that was left out, here the second line, even though the first would fit
    // whole. The 400 letters below have no line break and are cut for width instead.
    EXPECT_NE(Drawn("first line...", "Button"), nullptr);
    const std::vector<std::string> cut = ButtonsStartingWith("www");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_TRUE(cut[0].ends_with("...")) << cut[0];
    EXPECT_LT(cut[0].size(), longLine.size());
}

TEST_F(DevUIConsoleTest, TheSettingsPageListsEveryGroupWithItsLevel) {
    DevUI* devUI = Menu();
    devUI->AddConsoleMessageGroup("PelkBiz", 0);
    devUI->Show();
    Step();
    for (const char* name : {"Ungrouped", "DevUI", "PelkBiz"})
        EXPECT_NE(Drawn(name, "Label"), nullptr) << name;
    // The button's label is broken over three lines, so the lookup has to contain the same line
    // breaks.
    Press("Erase\nSaved\nSettings");
    EXPECT_FALSE(Engine::StoredSettings::HasKey(DevUI::PrefKeyConsoleMessageGroups));
}

} // namespace
} // namespace DevUITests
