/*
 * Tests how log messages and exceptions travel to the main thread and its hooks. The fixture
 * subscribes to LogMessageEvent before each test and stores what arrives together with the
 * receiving thread. Messages logged on the main thread are expected there at once, while a
 * worker's messages, like callbacks posted to MainThread, wait until Step runs a frame. The last
 * two tests separate an exception the engine catches, which is only logged, from one that ends a
 * thread, which runs the hook and kills the process.
 */
#include "EngineTest.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/ILogHandler.h"
#include "engine/core/Log.h"
#include "engine/core/LogMessageEvent.h"
#include "engine/core/MainThread.h"
#include "engine/core/UnhandledExceptionEvent.h"
#include "engine/routine/NextFrame.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::Log;
using Engine::LogMessageEvent;
using Engine::LogType;
using Engine::UnhandledExceptionEvent;

struct Received {
    std::string text;
    std::string trace;
    LogType type;
    std::thread::id thread;
};

// Keeps every message to itself: nothing reaches standard error or a previous handler.
class SilentHandler final : public Engine::ILogHandler {
public:
    void LogFormat(LogType, const Engine::Object*, std::string_view, std::span<const Engine::FormatArg>) override {}
    void LogException(const std::exception&, const Engine::Object*) override {}
};

class LogEventsTest : public Support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Appends without a lock, which is enough only because the event is raised on the main
        // thread.
        LogMessageEvent::OnMessage().Add([this](const std::string& text, const std::string& trace, LogType type) {
            m_Received.push_back({text, trace, type, std::this_thread::get_id()});
        });
    }
    std::vector<Received> m_Received;
};

TEST_F(LogEventsTest, MainThreadMessagesRaiseTheEventAtOnceWhateverHandlerIsInstalled) {
    // This handler forwards nothing, so whatever lands in m_Received did not come through the
    // handler chain.
    Log::SetLogHandler(std::make_shared<SilentHandler>());
    Log::Warning("careful");
    Log::ErrorFormat("{0} failed", "load");
    Log::Exception(Engine::InvalidOperationException("bad"));
    ASSERT_EQ(m_Received.size(), 3u);
    EXPECT_EQ(m_Received[0].text, "careful");
    EXPECT_EQ(m_Received[0].type, LogType::Warning);
    EXPECT_EQ(m_Received[1].text, "load failed");
    EXPECT_EQ(m_Received[1].type, LogType::Error);
    EXPECT_EQ(m_Received[2].text, "InvalidOperationException: bad");
    EXPECT_EQ(m_Received[2].type, LogType::Exception);
    // A best-effort trace: at least one frame line.
    EXPECT_NE(m_Received[2].trace.find("  at "), std::string::npos) << m_Received[2].trace;
}

TEST_F(LogEventsTest, OtherThreadsMessagesAreRaisedOnTheMainThreadInTheNextFrame) {
    std::thread worker([] {
        Log::Info("from the worker");
        Log::Error("second");
    });
    // With the worker joined, both messages have certainly been logged, so an empty list means
    // they are waiting for a frame.
    worker.join();
    EXPECT_TRUE(m_Received.empty());
    // The listeners heard them on the worker already.
    EXPECT_EQ(CountLogs(LogType::Log, "from the worker"), 1u);
    Step();
    ASSERT_EQ(m_Received.size(), 2u);
    EXPECT_EQ(m_Received[0].text, "from the worker");
    EXPECT_EQ(m_Received[1].type, LogType::Error);
    EXPECT_EQ(m_Received[0].thread, std::this_thread::get_id());
}

TEST_F(LogEventsTest, MainThreadQueueRunsPostsInOrderAndIsBounded) {
    std::vector<int> ran;
    std::thread poster([&] {
        // The index is captured by value because the loop has ended by the time the callbacks run.
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(Engine::MainThread::Post([&ran, i] { ran.push_back(i); }));
    });
    poster.join();
    EXPECT_TRUE(ran.empty());
    Step();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));

    size_t accepted = 0;
    // The Step above emptied the queue, so exactly Capacity posts fit; the five beyond that return
    // false and add 0.
    for (size_t i = 0; i < Engine::MainThread::Capacity + 5; ++i)
        accepted += Engine::MainThread::Post([] {}) ? 1 : 0;
    EXPECT_EQ(accepted, Engine::MainThread::Capacity);
    Step();
    EXPECT_TRUE(Engine::MainThread::Post([] {}));
}

class Thrower : public Engine::Behaviour {
public:
    Engine::Routine Fail() {
        // Waiting a frame moves the throw out of the StartRoutine call and into the engine's own
        // resumption of the routine.
        co_await Engine::NextFrame();
        throw std::runtime_error("routine boom");
    }
};

TEST_F(LogEventsTest, AnExceptionTheEngineCatchesIsOnlyLogged) {
    int hooked = 0;
    UnhandledExceptionEvent::Add([&](const Engine::UnhandledExceptionEventArgs&) { ++hooked; });
    auto* thrower = Engine::GameObject::Create("Thrower")->AddComponent<Thrower>();
    thrower->StartRoutine(thrower->Fail());
    Step(2);
    EXPECT_EQ(CountLogs(LogType::Exception, "runtime_error: routine boom"), 1u);
    EXPECT_EQ(hooked, 0);
}

using LogEventsDeathTest = LogEventsTest;

TEST_F(LogEventsDeathTest, AnExceptionEndingAThreadRunsTheHookOnceAndEndsTheProcess) {
    // The threadsafe style runs the test binary again for the child process instead of only
    // forking, which suits a statement that starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            UnhandledExceptionEvent::Add([](const Engine::UnhandledExceptionEventArgs& args) {
                // The count lives in the dying child, where the parent cannot read it, so it is
                // printed to standard error for EXPECT_DEATH to match.
                static int calls = 0;
                std::fprintf(stderr, "hook call %d: %s: %s terminating=%d\n", ++calls, args.typeName.c_str(),
                             args.message.c_str(), args.isTerminating ? 1 : 0);
            });
            std::thread([] { throw Engine::InvalidOperationException("thread boom"); }).join();
        },
        "hook call 1: InvalidOperationException: thread boom terminating=1");
}

} // namespace
