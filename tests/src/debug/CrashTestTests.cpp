#include "DevUITest.h"

#include "src/debug/CrashLogger.h"
#include "src/debug/CrashTest.h"

#include <string>
#include <vector>

namespace {

using DevUITests::DevUITest;
using PelkDebug::CrashTest;
using PelkDebug::DevUI;

class CrashTestPageTest : public DevUITest {
protected:
    // The crash-test object made as at load time, and its page open in the menu.
    void OpenPage() {
        PelkDebug::CrashLogger::Initialize();
        DevUI* devUI = Menu();
        Step();
        for (size_t i = 0; i < devUI->Pages().size(); ++i)
            if (devUI->Pages()[i]->Name() == CrashTest::PageName) devUI->SetCurrentPageIndex(static_cast<int>(i));
        devUI->Show();
        Step();
    }
    void Press(const std::string& label) {
        const Engine::GUIRecorder::Control* control = Drawn(label, "Button");
        ASSERT_NE(control, nullptr) << label;
        Tap(control->screenRect.Center().x, control->screenRect.Center().y);
    }
    std::vector<std::string> Buttons() {
        std::vector<std::string> texts;
        for (const auto& control : Engine::GUISubsystem::Current().Recorder().Repainted())
            if (control.kind == "Button" && control.screenRect.width == CrashTest::ButtonWidth &&
                control.text != CrashTest::PageName) // the page popup's button
                texts.push_back(control.text);
        return texts;
    }
};

const std::vector<std::string> BuiltInLabels = {
    "Application Exception",  "Null Reference",           "Float Divide By Zero",
    "Integer Divide By Zero", "Stack Overflow",           "Duplicates in Dictionary",
    "Out of Range in Array",  "Null Reference in Thread", "Native Crash",
};

TEST_F(CrashTestPageTest, ThePageIsRegisteredInEveryBuildWithItsButtonsInOrder) {
    OpenPage();
    ASSERT_EQ(DevUI::Current()->Pages()[static_cast<size_t>(DevUI::Current()->CurrentPageIndex())]->Name(),
              "Crash Test");
    EXPECT_EQ(Buttons(), BuiltInLabels);
}

TEST_F(CrashTestPageTest, EachRaisingEntryIsLoggedAsAnExceptionAndThePageDrawsAgain) {
    const struct {
        const char* label;
        const char* logged;
    } cases[] = {
        {"Application Exception", "ApplicationException: "}, {"Null Reference", "NullReferenceException: "},
        {"Float Divide By Zero", "DivideByZeroException: "}, {"Integer Divide By Zero", "DivideByZeroException: "},
        {"Duplicates in Dictionary", "ArgumentException: "}, {"Out of Range in Array", "IndexOutOfRangeException: "},
    };
    OpenPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ClearLogs();
        Press(c.label);
        EXPECT_EQ(CountLogs(Engine::LogType::Exception, c.logged), 1u);
        Step();
        EXPECT_EQ(Buttons(), BuiltInLabels) << "every button is back in the next pass";
        const auto& console = DevUI::Current()->ConsoleMessages();
        ASSERT_FALSE(console.empty());
        EXPECT_TRUE(console.back().Message().starts_with(c.logged)) << console.back().Message();
    }
    ClearLogs();
    Press("Float Divide By Zero");
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "Infinity"), 1u) << "the quotient is logged before the raise";
}

using CrashTestDeathTest = CrashTestPageTest;

TEST_F(CrashTestDeathTest, TheEndingEntriesEndTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    OpenPage();
    for (const char* label : {"Stack Overflow", "Null Reference in Thread", "Native Crash"}) {
        SCOPED_TRACE(label);
        EXPECT_DEATH(Press(label), "");
    }
}

TEST_F(CrashTestPageTest, CustomEntriesKeepTheirOrderAndANameKeepsOneButtonWithTheNewerAction) {
    std::vector<std::string> pressed;
    CrashTest::AddCrashTestItem("Gull", [&] { pressed.push_back("first gull"); });
    CrashTest::AddCrashTestItem("Tern", [&] { pressed.push_back("tern"); });
    CrashTest::AddCrashTestItem("Gull", [&] { pressed.push_back("second gull"); });
    CrashTest::AddCrashTestItem("", [&] { pressed.push_back("nameless"); });
    CrashTest::AddCrashTestItem("Idle", nullptr);
    OpenPage();
    std::vector<std::string> expected = BuiltInLabels;
    expected.insert(expected.end(), {"Gull", "Tern"});
    EXPECT_EQ(Buttons(), expected);
    Press("Gull");
    Press("Tern");
    EXPECT_EQ(pressed, (std::vector<std::string>{"second gull", "tern"}));
}

} // namespace
