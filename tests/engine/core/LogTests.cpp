#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace LogTestTypes {
struct CustomError : std::logic_error {
    using std::logic_error::logic_error;
};
} // namespace LogTestTypes

namespace {

using Engine::Log;
using Engine::LogMessage;
using Engine::LogType;

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ResetForTests();
        Log::SetConsoleEnabled(false);
    }
    void TearDown() override { Log::ResetForTests(); }

    // Records every message; safe to call from several threads.
    int Capture() {
        return Log::AddHandler([this](const LogMessage& message) {
            std::lock_guard lock(m_Mutex);
            m_Messages.push_back(message);
        });
    }

    std::vector<LogMessage> Messages() {
        std::lock_guard lock(m_Mutex);
        return m_Messages;
    }

private:
    std::mutex m_Mutex;
    std::vector<LogMessage> m_Messages;
};

TEST_F(LogTest, HandlerReceivesTypeMessageAndContext) {
    Capture();
    int anchor = 0;
    const auto* context = reinterpret_cast<const Engine::Object*>(&anchor);

    Log::Info("info", context);
    Log::Warning("warning");
    Log::Error("error", context);
    Log::Assert(true, "holds");
    Log::Assert(false, "broken", context);
    Log::InfoFormat("{0} + {1}", 1, 2.5f);
    Log::WarningFormat("{0:D2}", 3);
    Log::ErrorFormat("{0}", true);
    Log::Exception(Engine::InvalidOperationException("bad"), context);

    struct Expected {
        LogType type;
        std::string message;
        const Engine::Object* context;
    };
    const Expected expected[] = {
        {LogType::Log, "info", context},    {LogType::Warning, "warning", nullptr},
        {LogType::Error, "error", context}, {LogType::Assert, "broken", context},
        {LogType::Log, "1 + 2.5", nullptr}, {LogType::Warning, "03", nullptr},
        {LogType::Error, "True", nullptr},  {LogType::Exception, "InvalidOperationException: bad", context},
    };
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), std::size(expected));
    for (size_t i = 0; i < messages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(messages[i].type, expected[i].type);
        EXPECT_EQ(messages[i].message, expected[i].message);
        EXPECT_EQ(messages[i].context, expected[i].context);
    }
}

TEST_F(LogTest, MalformedFormatIsLoggedAsAnErrorInsteadOfThrowing) {
    Capture();
    EXPECT_NO_THROW(Log::InfoFormat("{1}", 1));
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, LogType::Error);
    EXPECT_EQ(messages[0].message.rfind("FormatException: ", 0), 0u) << messages[0].message;
}

TEST_F(LogTest, ExceptionTexts) {
    const auto ptrOf = [](auto exception) { return std::make_exception_ptr(exception); };
    struct Case {
        std::string actual;
        std::string expected;
    };
    const Case cases[] = {
        {Log::DescribeException(Engine::InvalidOperationException("Object is destroyed")),
         "InvalidOperationException: Object is destroyed"},
        {Log::DescribeException(Engine::ArgumentNullException("value is null", "value")),
         "ArgumentNullException: value is null"},
        {Log::DescribeException(Engine::ArgumentOutOfRangeException("index 3")),
         "ArgumentOutOfRangeException: index 3"},
        {Log::DescribeException(Engine::KeyNotFoundException("no 'x'")), "KeyNotFoundException: no 'x'"},
        {Log::DescribeException(Engine::Exception("plain")), "Exception: plain"},
        {Log::DescribeException(std::runtime_error("io")), "runtime_error: io"},
        {Log::DescribeException(LogTestTypes::CustomError("custom")), "CustomError: custom"},
        {Log::DescribeException(ptrOf(Engine::NotSupportedException("nope"))), "NotSupportedException: nope"},
        {Log::DescribeException(ptrOf(std::out_of_range("range"))), "out_of_range: range"},
        {Log::DescribeException(ptrOf(42)), "Exception: unknown"},
        {Log::DescribeException(std::exception_ptr()), "Exception: unknown"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);

    const Engine::ArgumentException& argument = Engine::ArgumentNullException("value is null", "value");
    EXPECT_STREQ(argument.what(), "value is null");
    EXPECT_EQ(argument.ParamName(), "value");

    Capture();
    try {
        throw Engine::FormatException("broken");
    } catch (...) {
        Log::Exception(std::current_exception());
    }
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, LogType::Exception);
    EXPECT_EQ(messages[0].message, "FormatException: broken");
}

TEST_F(LogTest, RemovedHandlersStopReceivingAndResetRemovesAll) {
    int first = 0;
    int second = 0;
    const int firstId = Log::AddHandler([&](const LogMessage&) { ++first; });
    Log::AddHandler([&](const LogMessage&) { ++second; });
    Log::Info("both");
    Log::RemoveHandler(firstId);
    Log::RemoveHandler(firstId);
    Log::RemoveHandler(12345);
    Log::Info("second only");
    Log::ResetForTests();
    Log::SetConsoleEnabled(false);
    Log::Info("nobody");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_THROW(Log::AddHandler(nullptr), Engine::ArgumentNullException);
}

TEST_F(LogTest, ThrowingHandlerIsContained) {
    Log::AddHandler([](const LogMessage&) { throw std::runtime_error("handler bug"); });
    Log::AddHandler([](const LogMessage&) { throw 7; });
    Capture();
    EXPECT_NO_THROW(Log::Error("still delivered"));
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, "still delivered");
}

TEST_F(LogTest, HandlerMayLogAndChangeHandlers) {
    Capture();
    int added = 0;
    Log::AddHandler([&](const LogMessage& message) {
        if (message.message != "outer") return;
        Log::Warning("nested");
        const int id = Log::AddHandler([](const LogMessage&) {});
        Log::RemoveHandler(id);
        ++added;
    });
    Log::Info("outer");
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].message, "outer");
    EXPECT_EQ(messages[1].message, "nested");
    EXPECT_EQ(added, 1);
}

TEST_F(LogTest, EndlessReentrantLoggingIsCutOffAtTheDepthLimit) {
    int calls = 0;
    Log::AddHandler([&](const LogMessage&) {
        ++calls;
        Log::Info("again");
    });
    Log::Info("start");
    EXPECT_EQ(calls, 8);
    Log::Info("next message starts from depth zero");
    EXPECT_EQ(calls, 16);
}

TEST_F(LogTest, ConsoleOutputHasALevelPrefixAndCanBeFilteredOrDisabled) {
    Log::ResetForTests();
    EXPECT_TRUE(Log::IsConsoleEnabled());
    ::testing::internal::CaptureStderr();
    Log::Warning("careful");
    Log::SetMinimumConsoleLevel(LogType::Warning);
    Log::Info("filtered");
    Log::Error("shown");
    Log::SetConsoleEnabled(false);
    Log::Error("silent");
    const std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(output, "[Warning] careful\n[Error] shown\n");
}

TEST_F(LogTest, ConcurrentLoggingWhileHandlersAreAddedAndRemoved) {
    std::atomic<int> counted{0};
    Log::AddHandler([&](const LogMessage&) { counted.fetch_add(1, std::memory_order_relaxed); });

    constexpr int Threads = 4;
    constexpr int PerThread = 2000;
    std::atomic<bool> logging{true};
    std::atomic<int> transientCalls{0};
    std::thread churn([&] {
        while (logging.load()) {
            const int id = Log::AddHandler([&](const LogMessage&) { transientCalls.fetch_add(1); });
            Log::RemoveHandler(id);
        }
    });
    std::vector<std::thread> loggers;
    for (int t = 0; t < Threads; ++t) {
        loggers.emplace_back([t] {
            for (int i = 0; i < PerThread; ++i)
                Log::InfoFormat("thread {0} message {1}", t, i);
        });
    }
    for (auto& logger : loggers)
        logger.join();
    logging.store(false);
    churn.join();

    EXPECT_EQ(counted.load(), Threads * PerThread);
}

} // namespace
