#include "EngineTest.h"

#include "src/debug/Debug.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/render/DebugDraw.h"

#include <string>
#include <vector>

namespace {

using Engine::LogType;
using PelkDebug::Debug;

class DebugTest : public Support::EngineTest {
protected:
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const Engine::LogMessage& message : Logs())
            texts.push_back(message.message);
        return texts;
    }
};

TEST_F(DebugTest, ColorToHexFloorsEachChannelToTwoLowerCaseDigits) {
    struct Case {
        Engine::Color color;
        const char* hex;
    };
    const Case cases[] = {
        {{1, 1, 1, 1}, "ffffffff"},
        {{0.5f, 0, 1, 1}, "7f00ffff"},
        {{0, 0, 0, 0}, "00000000"},
        {{0.999f, 0.1f, 0.06f, 0.004f}, "fe190f01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Debug::ColorToHex(c.color), c.hex);
}

TEST_F(DebugTest, AssertionsLogAnErrorOnlyWhenFalse) {
    Debug::Assert(true);
    Debug::Assert(true, "fine");
    Debug::AssertFormat(true, "fine {0}", 1);
    EXPECT_TRUE(Logs().empty());
    Debug::Assert(false);
    Debug::Assert(false, "wheels up");
    Debug::AssertFormat(false, "seat {0} of {1}", 2, 3);
    Engine::GameObject* plane = Engine::GameObject::Create("Plane");
    Debug::AssertFormat(false, plane, "at {0}", "runway");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Failed assertion", "Failed assertion: wheels up",
                                                 "Failed assertion: seat 2 of 3", "Failed assertion: at runway"}));
    EXPECT_EQ(CountLogs(LogType::Error), 4u);
    EXPECT_EQ(Logs()[0].context, nullptr);
    EXPECT_EQ(Logs()[3].context, plane);
}

TEST_F(DebugTest, LogsGoToTheEngineLogWithTheirLevels) {
    Engine::GameObject* plane = Engine::GameObject::Create("Plane");
    Debug::Log("plain");
    Debug::Log("tinted", Engine::Color(1, 0, 0, 1), plane);
    Debug::LogFormat("{0} seats", 4);
    Debug::LogWarningFormat(plane, "{0}!", "careful");
    Debug::LogErrorFormat("{0}", "broken");
    Debug::LogException(Engine::InvalidOperationException("boom"));
    Debug::LogAssertion("never");
    Debug::LogAssertionFormat("never {0}", 1);
    Debug::LogAssertionFormat(plane, "never {0}", 1);
    const std::vector<Engine::LogMessage> logs = Logs();
    ASSERT_EQ(logs.size(), 6u);
    EXPECT_EQ(Texts()[1], "<color=#ff0000ff>tinted</color>");
    EXPECT_EQ(logs[1].context, plane);
    EXPECT_EQ(Texts()[2], "4 seats");
    EXPECT_EQ(logs[3].type, LogType::Warning);
    EXPECT_EQ(logs[3].context, plane);
    EXPECT_EQ(logs[4].type, LogType::Error);
    EXPECT_EQ(logs[5].type, LogType::Exception);
}

TEST_F(DebugTest, AFormatWithTooFewArgumentsThrows) {
    EXPECT_THROW(Debug::LogFormat("{0} and {1}", 1), Engine::FormatException);
    EXPECT_TRUE(Logs().empty());
}

TEST_F(DebugTest, ABoxOfZeroExtentsIsTwelveZeroLengthLinesInEdgeOrder) {
    const Engine::Color green(0, 1, 0, 1);
    Debug::DrawBounds(Engine::Bounds({1, 2, 3}, {0, 0, 0}), green, 2.0f, false);
    const std::vector<Engine::DebugLine>& lines = Engine::DebugDraw::Lines();
    ASSERT_EQ(lines.size(), 12u);
    for (const Engine::DebugLine& line : lines) {
        EXPECT_EQ(line.start, Engine::Vector3(1, 2, 3));
        EXPECT_EQ(line.end, Engine::Vector3(1, 2, 3));
        EXPECT_EQ(line.color, green);
        EXPECT_EQ(line.duration, 2.0f);
        EXPECT_FALSE(line.depthTest);
    }
}

TEST_F(DebugTest, BoxEdgesRunNearFaceFarFaceThenBetween) {
    // Corners by the bits of their index in the box from (0, 0, 0) to (1, 1, 1): which of x, y, z are at max.
    Debug::DrawBounds(Engine::Bounds({0.5f, 0.5f, 0.5f}, {1, 1, 1}), Engine::Color::White(), 0.0f, true);
    auto corner = [](const Engine::Vector3& p) {
        return std::to_string(static_cast<int>(p.x)) + std::to_string(static_cast<int>(p.y)) +
               std::to_string(static_cast<int>(p.z));
    };
    std::vector<std::string> edges;
    for (const Engine::DebugLine& line : Engine::DebugDraw::Lines())
        edges.push_back(corner(line.start) + "-" + corner(line.end));
    EXPECT_EQ(edges, (std::vector<std::string>{"000-010", "010-110", "110-100", "100-000", "001-011", "011-111",
                                               "111-101", "101-001", "000-001", "010-011", "110-111", "100-101"}));
}

TEST_F(DebugTest, ACrossIsAVerticalThenAHorizontalLine) {
    Debug::DrawCross({2, 3, 0}, Engine::Color::White(), 0.5f, 0.0f, true);
    Debug::DrawRay({0, 0, 0}, {0, 0, 4}, Engine::Color::White(), 1.0f, true);
    const std::vector<Engine::DebugLine>& lines = Engine::DebugDraw::Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].start, Engine::Vector3(2, 3.5f, 0));
    EXPECT_EQ(lines[0].end, Engine::Vector3(2, 2.5f, 0));
    EXPECT_EQ(lines[1].start, Engine::Vector3(2.5f, 3, 0));
    EXPECT_EQ(lines[1].end, Engine::Vector3(1.5f, 3, 0));
    EXPECT_EQ(lines[2].end, Engine::Vector3(0, 0, 4));
}

TEST_F(DebugTest, ConsoleAndBuildFlagsArePlainFalseFlags) {
    EXPECT_FALSE(Debug::isDebugBuild());
    EXPECT_FALSE(Debug::developerConsoleVisible());
    Debug::SetDeveloperConsoleVisible(true);
    EXPECT_TRUE(Debug::developerConsoleVisible());
    Debug::Break();
    Debug::ClearDeveloperConsole();
    EXPECT_TRUE(Logs().empty());
}

} // namespace
