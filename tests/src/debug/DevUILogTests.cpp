/*
 * Checks how a menu puts its own log handler in front of the current one and how it withdraws. A
 * log call enters at the newest menu's handler, which keeps a copy for the console and passes the
 * call to the handler it replaced. Destroying a menu must leave this chain working for threads
 * that are still logging and for menus built on top of it. The recording handler at the far end
 * shows what came through.
 */
#include "DevUITest.h"

#include "src/debug/BugReporter.h"
#include "src/debug/DevUILogHandler.h"

#include "engine/core/Exceptions.h"

#include <atomic>
#include <thread>

namespace DevUITests {
namespace {

using PelkDebug::DevUI;

class DevUILogTest : public DevUITest {};

TEST_F(DevUILogTest, TheMenuKeepsEachMessageAndPassesTheCallOnUnchanged) {
    DevUI* devUI = Menu();
    EXPECT_EQ(Engine::Log::GetLogHandler(), devUI->LogHandler());
    EXPECT_EQ(devUI->LogHandler()->Previous(), previous);
    Engine::Log::WarningFormat("{0} birds", 3);
    Engine::Log::Exception(Engine::InvalidOperationException("no plane"));
    // "{1}" asks for a second argument and only one is given, so formatting throws before any
    // handler is called. The recorded list below therefore has two entries, not three.
    EXPECT_THROW(Engine::Log::InfoFormat("{1}", 3), Engine::FormatException);
    const std::vector<std::pair<Engine::LogType, std::string>> expected = {
        {Engine::LogType::Warning, "3 birds"}, {Engine::LogType::Exception, "InvalidOperationException: no plane"}};
    EXPECT_EQ(previous->messages, expected) << "a mismatched format reaches nobody";
    Step();
    const auto& console = devUI->ConsoleMessages();
    // Protects the index below: with fewer than two messages, the unsigned size() - 2 would wrap
    // to a huge number.
    ASSERT_GE(console.size(), 2u);
    EXPECT_EQ(console[console.size() - 2].Message(), "3 birds");
    EXPECT_EQ(console.back().LogType, Engine::LogType::Exception);
    EXPECT_EQ(console.back().Message(), "InvalidOperationException: no plane");
}

// The handler in the log outlives its menu: a thread logging through the destruction, and a later menu whose
// predecessor is a destroyed menu's handler, reach only live objects (the sanitizer build watches this).
TEST_F(DevUILogTest, DestroyingTheMenuWhileAThreadLogsHandsTheLogBack) {
    DevUI* devUI = Menu();
    const int oldId = devUI->GetInstanceID();
    std::atomic<bool> started = false;
    constexpr int Count = 2000;
    std::thread worker([&] {
        for (int i = 0; i < Count; ++i) {
            Engine::Log::Info("tick");
            started = true;
        }
    });
    // Waits for the first message to be through, so the menu is not destroyed before the thread
    // has begun to log.
    while (!started)
        std::this_thread::yield();
    Engine::Object::DestroyImmediate(devUI->GetGameObject());
    // The join has to come before the recorded texts are read, as the thread adds to them until it
    // ends. The total must be exactly 2000 whether a message went through the menu's handler or
    // came after the log was handed back.
    worker.join();
    EXPECT_EQ(Engine::Log::GetLogHandler(), previous);
    EXPECT_EQ(previous->Texts().size(), static_cast<size_t>(Count)) << "every message passed on once";

    // Asking for the instance after the destruction makes a fresh menu: a new id, hidden, the long
    // first hold required again, and its own handler in the log.
    DevUI* next = DevUI::Instance();
    EXPECT_NE(next->GetInstanceID(), oldId);
    EXPECT_EQ(next->State(), DevUI::DevUIState::Hidden);
    EXPECT_EQ(next->RequiredButtonDownTime(), DevUI::FirstHoldTime);
    EXPECT_EQ(Engine::Log::GetLogHandler(), next->LogHandler());
}

TEST_F(DevUILogTest, AMenuOverADestroyedMenusHandlerPassesOnThroughIt) {
    DevUI* first = Menu();
    DevUI* second = Engine::GameObject::Create("Second")->AddComponent<DevUI>();
    EXPECT_EQ(DevUI::Current(), second) << "every menu made takes the log over";
    EXPECT_EQ(second->LogHandler()->Previous(), first->LogHandler());
    // A weak pointer keeps the test from owning the handler. If it has not expired after the first
    // menu is gone, the second menu's handler is what holds it alive as its predecessor.
    const std::weak_ptr<PelkDebug::DevUILogHandler> firstHandler = first->LogHandler();
    Engine::Object::DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(Engine::Log::GetLogHandler(), second->LogHandler()) << "not the current menu: the log stays";
    // The message travels from the second handler through the detached first one to the recorder,
    // and the detached one passes it on without storing it.
    Engine::Log::Info("after the first");
    EXPECT_EQ(previous->Texts(), (std::vector<std::string>{"after the first"}));
    ASSERT_FALSE(firstHandler.expired());
    EXPECT_FALSE(firstHandler.lock()->IsAttached());
    EXPECT_TRUE(firstHandler.lock()->TakeMessages().empty()) << "a gone menu's handler keeps nothing";

    // The second menu hands the log back to the handler it saved, which is the first menu's. The
    // next message still arrives, because that handler goes on forwarding without a menu.
    Engine::Object::DestroyImmediate(second->GetGameObject());
    Engine::Log::Info("after both");
    EXPECT_EQ(previous->Texts().back(), "after both");
    EXPECT_EQ(DevUI::Current(), nullptr);
}

// The current menu gives the log back its saved handler even over one set after it, and leaves the bug reporter
// through its Instance, which makes a reporter again when it is gone.
TEST_F(DevUILogTest, DestroyingTheCurrentMenuRestoresTheSavedHandlerAndReadsTheReporter) {
    DevUI* devUI = Menu();
    const auto later = std::make_shared<RecordingLogHandler>();
    Engine::Log::SetLogHandler(later);
    // The reporter is removed first, so that finding one after the menu's destruction proves that
    // the destruction asked for the instance and made it again. The new reporter must have no
    // subscribers left from the menu.
    Engine::Object::DestroyImmediate(PelkDebug::BugReporter::Instance()->GetGameObject());
    ASSERT_EQ(Engine::GameObject::Find(PelkDebug::BugReporter::ObjectName), nullptr);

    Engine::Object::DestroyImmediate(devUI->GetGameObject());
    EXPECT_EQ(Engine::Log::GetLogHandler(), previous);
    EXPECT_NE(Engine::GameObject::Find(PelkDebug::BugReporter::ObjectName), nullptr);
    EXPECT_EQ(PelkDebug::BugReporter::Instance()->OnCreateBugReport().Count(), 0u);
}

} // namespace
} // namespace DevUITests
