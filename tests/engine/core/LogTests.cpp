/*
 * Checks both ways out of Log: the one installed ILogHandler, which gets the format and its
 * arguments apart, and the added listeners, which get a finished LogMessage. RecordingHandler
 * watches the first and can chain to the handler it replaces; the fixture's Capture watches the
 * second. Log's state is shared by the whole process, so SetUp and TearDown reset it around each
 * test. The tests go from plain delivery and bad formats through chaining, throwing and re-entrant
 * listeners to logging from several threads while handlers change.
 */
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace LogTestTypes {
// Sits in a named namespace so that ExceptionTexts can check that the qualifier is dropped: the
// text is "CustomError: custom", without "LogTestTypes::".
struct CustomError : std::logic_error {
    using std::logic_error::logic_error;
};
} // namespace LogTestTypes

namespace {

using Engine::FormatArg;
using Engine::Log;
using Engine::LogMessage;
using Engine::LogType;

// Puts the kind before the value, so a comparison also fails when the text is right but the
// argument changed its kind on the way: the integer 1 gives "Signed 1" and 2.5f gives "Float 2.5".
// Text is read directly, the other kinds are formatted with an empty format.
std::string DescribeArg(const FormatArg& arg) {
    switch (arg.GetKind()) {
        case FormatArg::Kind::Signed:
            return "Signed " + Engine::ToStringWithFormat(arg, {});
        case FormatArg::Kind::Float:
            return "Float " + Engine::ToStringWithFormat(arg, {});
        case FormatArg::Kind::Text:
            return "Text " + std::string(arg.GetText());
        default:
            return "Other " + Engine::ToStringWithFormat(arg, {});
    }
}

// A handler that records each call and, like the developer console, passes it on to the handler it replaced.
class RecordingHandler final : public Engine::ILogHandler {
public:
    // LogFormat fills the format and args and leaves the exception text empty; LogException does
    // the reverse and sets the type to Exception.
    struct Call {
        LogType type = LogType::Log;
        const Engine::Object* context = nullptr;
        std::string format;
        std::vector<std::string> args;
        std::string exception;
    };

    // A null previous handler makes this one the end of the chain. With keep false the calls are
    // counted but not stored, so the threaded test takes no lock here and collects no thousands of
    // records.
    explicit RecordingHandler(std::shared_ptr<Engine::ILogHandler> previous = nullptr, bool keep = true)
        : m_Previous(std::move(previous)), m_Keep(keep) {}

    void LogFormat(LogType type, const Engine::Object* context, std::string_view format,
                   std::span<const FormatArg> args) override {
        m_Count.fetch_add(1);
        if (m_Keep) {
            // The view and the span do not own what they point at, so both are turned into strings
            // before the call returns. This happens ahead of the lock, which then covers only the
            // append.
            Call call{type, context, std::string(format), {}, {}};
            for (const FormatArg& arg : args)
                call.args.push_back(DescribeArg(arg));
            std::lock_guard lock(m_Mutex);
            m_Calls.push_back(std::move(call));
        }
        // The lock ended with the block above, so the next handler runs without this one's mutex
        // held.
        if (m_Previous) m_Previous->LogFormat(type, context, format, args);
    }
    void LogException(const std::exception& exception, const Engine::Object* context) override {
        m_Count.fetch_add(1);
        if (m_Keep) {
            std::lock_guard lock(m_Mutex);
            m_Calls.push_back({LogType::Exception, context, {}, {}, Log::DescribeException(exception)});
        }
        if (m_Previous) m_Previous->LogException(exception, context);
    }

    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // logging.
    std::vector<Call> Calls() {
        std::lock_guard lock(m_Mutex);
        return m_Calls;
    }
    int Count() const { return m_Count.load(); }

private:
    // Shared ownership keeps the replaced handler alive for as long as this one may still forward
    // to it.
    std::shared_ptr<Engine::ILogHandler> m_Previous;
    bool m_Keep;
    std::mutex m_Mutex;
    std::vector<Call> m_Calls;
    std::atomic<int> m_Count{0};
};

class LogTest : public ::testing::Test {
protected:
    // The order matters: a reset switches the console back on, so it has to come before the
    // console is disabled.
    void SetUp() override {
        Log::ResetForTests();
        Log::SetConsoleEnabled(false);
    }
    // Listeners capture the fixture or locals of a test, so they must be gone before the next test
    // logs anything.
    void TearDown() override { Log::ResetForTests(); }

    // Records every message; safe to call from several threads.
    int Capture() {
        // Hands back the listener's id from AddHandler; a caller that ignores it relies on the
        // reset in TearDown for removal.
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
    // The address of a local serves as a distinct non-null context. The test compares the pointer
    // and never reads through it.
    const auto* context = reinterpret_cast<const Engine::Object*>(&anchor);

    Log::Info("info", context);
    Log::Warning("warning");
    Log::Error("error", context);
    // An assertion that holds logs nothing, so the thirteen calls here give twelve messages.
    Log::Assert(true, "holds");
    Log::Assert(false, "broken", context);
    Log::InfoFormat("{0} + {1}", 1, 2.5f);
    Log::WarningFormat("{0:D2}", 3);
    Log::ErrorFormat("{0}", true);
    Log::Exception(Engine::InvalidOperationException("bad"), context);
    Log::InfoFormat(context, "{0}-{1}", "a", 'b');
    Log::WarningFormat(context, "w");
    Log::ErrorFormat(context, "{0:D3}", 4);
    Log::LogFormat(LogType::Assert, context, "{0}", 5);

    struct Expected {
        LogType type;
        std::string message;
        const Engine::Object* context;
    };
    // Rows follow the order of the calls above. They also fix the formatting: 3 with D2 is padded
    // to "03", 4 with D3 to "004", and a bool reads "True" with a capital.
    const Expected expected[] = {
        {LogType::Log, "info", context},    {LogType::Warning, "warning", nullptr},
        {LogType::Error, "error", context}, {LogType::Assert, "broken", context},
        {LogType::Log, "1 + 2.5", nullptr}, {LogType::Warning, "03", nullptr},
        {LogType::Error, "True", nullptr},  {LogType::Exception, "InvalidOperationException: bad", context},
        {LogType::Log, "a-b", context},     {LogType::Warning, "w", context},
        {LogType::Error, "004", context},   {LogType::Assert, "5", context},
    };
    const auto messages = Messages();
    // Asserted rather than expected, because the loop indexes both lists by the same number and
    // must not run past the shorter one.
    ASSERT_EQ(messages.size(), std::size(expected));
    for (size_t i = 0; i < messages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(messages[i].type, expected[i].type);
        EXPECT_EQ(messages[i].message, expected[i].message);
        EXPECT_EQ(messages[i].context, expected[i].context);
    }
}

TEST_F(LogTest, MismatchedFormatThrowsToTheCallerBeforeAnyHandlerSeesIt) {
    Capture();
    auto handler = std::make_shared<RecordingHandler>();
    Log::SetLogHandler(handler);
    const Engine::Object* context = reinterpret_cast<const Engine::Object*>(handler.get());
    // Four different mistakes: an index beyond the single argument, the integer format D on a
    // floating-point value, a brace that is never closed, and a placeholder without any arguments.
    EXPECT_THROW(Log::InfoFormat("{1}", 1), Engine::FormatException);
    EXPECT_THROW(Log::WarningFormat(context, "{0:D}", 2.5), Engine::FormatException);
    EXPECT_THROW(Log::LogFormat(LogType::Error, context, "{0", 1), Engine::FormatException);
    EXPECT_THROW(Log::ErrorFormat("{0}"), Engine::FormatException);
    // Both lists being empty shows that the message is formatted before the handler or the
    // listeners are called, so a bad format leaves no half-delivered message.
    EXPECT_TRUE(handler->Calls().empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LogTest, ChainedHandlerGetsTheFormatAndArgumentsUnchangedAndPassesThemOn) {
    // SetUp disabled the console, but the default handler at the end of this chain has to write
    // for the output check below.
    Log::SetConsoleEnabled(true);
    auto first = std::make_shared<RecordingHandler>(Log::GetLogHandler());
    Log::SetLogHandler(first);
    // GetLogHandler now returns the first recorder, so a message runs from second to first and
    // then to the default handler.
    auto second = std::make_shared<RecordingHandler>(Log::GetLogHandler());
    Log::SetLogHandler(second);
    EXPECT_EQ(Log::GetLogHandler(), second);
    int anchor = 0;
    const auto* context = reinterpret_cast<const Engine::Object*>(&anchor);

    ::testing::internal::CaptureStderr();
    // The leading spaces and the trailing newline have to survive. F2 is left to whoever formats:
    // the recorders still see the argument as 2.5, while the default handler prints 2.50.
    Log::WarningFormat(context, "  {0} + {1:F2} = {2}\n", 1, 2.5f, std::string("three"));
    // Parsed as a format this text would name an invalid placeholder, so it shows that plain
    // messages are not parsed.
    Log::Info("plain {braces}", context);
    Log::Exception(Engine::InvalidOperationException("bad"), context);
    const std::string output = ::testing::internal::GetCapturedStderr();

    // Comparing both recorders with the same values proves that second passed on exactly what it
    // was given.
    for (RecordingHandler* handler : {second.get(), first.get()}) {
        const auto calls = handler->Calls();
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0].type, LogType::Warning);
        EXPECT_EQ(calls[0].context, context);
        EXPECT_EQ(calls[0].format, "  {0} + {1:F2} = {2}\n");
        EXPECT_EQ(calls[0].args, (std::vector<std::string>{"Signed 1", "Float 2.5", "Text three"}));
        // A plain message travels as the format "{0}" with the text as its one argument.
        EXPECT_EQ(calls[1].format, "{0}");
        EXPECT_EQ(calls[1].args, (std::vector<std::string>{"Text plain {braces}"}));
        EXPECT_EQ(calls[1].context, context);
        EXPECT_EQ(calls[2].exception, "InvalidOperationException: bad");
        EXPECT_EQ(calls[2].context, context);
    }
    // The default handler at the end of the chain writes as it always did.
    EXPECT_EQ(output,
              "[Warning]   1 + 2.50 = three\n\n[Info] plain {braces}\n[Exception] InvalidOperationException: bad\n");
}

TEST_F(LogTest, AHandlerWithoutPredecessorKeepsStandardErrorQuietButListenersStillHear) {
    Log::SetConsoleEnabled(true);
    Capture();
    auto handler = std::make_shared<RecordingHandler>();
    // The recorder has no previous handler, so the default one is never reached and nothing is
    // written although the console is enabled.
    Log::SetLogHandler(handler);
    ::testing::internal::CaptureStderr();
    Log::Error("only kept");
    Log::InfoFormat("{0}", 7);
    Log::Exception(std::make_exception_ptr(42));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // Guards the index 2 used below.
    ASSERT_EQ(handler->Calls().size(), 3u);
    // Anything thrown that is not a std::exception arrives as an engine exception.
    EXPECT_EQ(handler->Calls()[2].exception, "Exception: unknown");
    EXPECT_EQ(Messages().size(), 3u);

    // A null handler is refused with an exception, so there is always one installed to receive
    // messages.
    EXPECT_THROW(Log::SetLogHandler(nullptr), Engine::ArgumentNullException);
    Log::ResetForTests();
    EXPECT_EQ(Log::GetLogHandler(), Log::DefaultLogHandler());
}

TEST_F(LogTest, MessagesFromFourThreadsAllReachTheHandlerWhileItIsSwapped) {
    // Count-only, and shared by both routes a message can take while the handler is being swapped.
    auto counter = std::make_shared<RecordingHandler>(nullptr, /*keep=*/false);
    Log::SetLogHandler(counter);
    constexpr int Threads = 4;
    constexpr int PerThread = 1000;
    std::atomic<bool> logging{true};
    // Swapping in handlers that chain to the counter: a message in flight keeps the one it started with alive.
    std::thread swapper([&] {
        while (logging.load()) {
            // The temporary handler forwards to the counter, so a message adds one to the counter
            // whether it meets the wrapper or the counter itself. The wrapper's own count is
            // ignored.
            Log::SetLogHandler(std::make_shared<RecordingHandler>(counter, false));
            Log::SetLogHandler(counter);
        }
    });
    std::vector<std::thread> loggers;
    for (int t = 0; t < Threads; ++t)
        loggers.emplace_back([t] {
            for (int i = 0; i < PerThread; ++i)
                Log::WarningFormat("thread {0} message {1}", t, i);
        });
    for (auto& logger : loggers)
        logger.join();
    // Cleared only after the loggers have finished, so the swapping goes on during the whole of
    // the logging.
    logging.store(false);
    swapper.join();
    // 4 threads with 1000 messages each make 4000: a lower count means a message was lost in a
    // swap, a higher one that it was delivered twice.
    EXPECT_EQ(counter->Count(), Threads * PerThread);
}

TEST_F(LogTest, ExceptionTexts) {
    const auto ptrOf = [](auto exception) { return std::make_exception_ptr(exception); };
    struct Case {
        std::string actual;
        std::string expected;
    };
    // The text is the type name without its namespace, a colon and the message. The parameter name
    // of an argument exception is left out, and an empty exception_ptr reads the same as a thrown
    // int.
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

    // Binding the temporary to a const reference keeps it alive to the end of the test, and
    // reading it through the base type shows that message and parameter name are stored there.
    const Engine::ArgumentException& argument = Engine::ArgumentNullException("value is null", "value");
    EXPECT_STREQ(argument.what(), "value is null");
    EXPECT_EQ(argument.ParamName(), "value");

    Capture();
    try {
        throw Engine::FormatException("broken");
    } catch (...) {
        // current_exception yields the exception only while it is being handled; after the catch
        // block it would be null and the text would be "Exception: unknown".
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
    // Removing an id a second time, or one that was never handed out, does nothing and leaves the
    // other listener in place.
    Log::RemoveHandler(firstId);
    Log::RemoveHandler(12345);
    Log::Info("second only");
    Log::ResetForTests();
    // The reset enabled the console again, so it is turned off to keep the last message off
    // standard error.
    Log::SetConsoleEnabled(false);
    Log::Info("nobody");
    // The first listener hears only "both"; the second hears "both" and "second only", and neither
    // hears "nobody".
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_THROW(Log::AddHandler(nullptr), Engine::ArgumentNullException);
}

TEST_F(LogTest, ThrowingHandlerIsContained) {
    Log::AddHandler([](const LogMessage&) { throw std::runtime_error("handler bug"); });
    // An int is not a std::exception, so containing the first listener's error alone would let
    // this one through.
    Log::AddHandler([](const LogMessage&) { throw 7; });
    // Added after the two that throw, so delivery has to carry on past them to reach it.
    Capture();
    EXPECT_NO_THROW(Log::Error("still delivered"));
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, "still delivered");
}

TEST_F(LogTest, HandlerMayLogAndChangeHandlers) {
    // Added first, so "outer" is stored before the second listener logs "nested" from inside its
    // own call.
    Capture();
    int added = 0;
    Log::AddHandler([&](const LogMessage& message) {
        // The nested warning comes back to this same listener; without this check it would log
        // again until the depth limit stopped it.
        if (message.message != "outer") return;
        Log::Warning("nested");
        // Changing the listeners from inside a listener works only if Log does not hold a
        // non-recursive lock while it calls them.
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
    // "start" makes the first call and seven nested "again" messages the others; the "again"
    // logged by the eighth call is dropped.
    EXPECT_EQ(calls, 8);
    Log::Info("next message starts from depth zero");
    // Another 8 calls show that the depth went back to zero once the first chain had unwound.
    EXPECT_EQ(calls, 16);
}

TEST_F(LogTest, ConsoleOutputHasALevelPrefixAndCanBeFilteredOrDisabled) {
    // Undoes the disabled console from SetUp and so checks the default state.
    Log::ResetForTests();
    EXPECT_TRUE(Log::IsConsoleEnabled());
    ::testing::internal::CaptureStderr();
    Log::Warning("careful");
    // The level applies to messages logged from here on: Info ranks below Warning and is dropped,
    // Error still passes.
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
    // Relaxed order is enough because only the total matters, and it is read after the logging
    // threads are joined.
    Log::AddHandler([&](const LogMessage&) { counted.fetch_add(1, std::memory_order_relaxed); });

    constexpr int Threads = 4;
    constexpr int PerThread = 2000;
    std::atomic<bool> logging{true};
    std::atomic<int> transientCalls{0};
    std::thread churn([&] {
        while (logging.load()) {
            // How many messages this short-lived listener catches depends on timing, so its count
            // is not checked. It is there to change the list while others log.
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
    // The churn has to outlast the loggers, so the flag falls only after they are joined.
    logging.store(false);
    churn.join();

    // The permanent listener must hear all 4 * 2000 = 8000 messages, however often the list
    // changed around it.
    EXPECT_EQ(counted.load(), Threads * PerThread);
}

} // namespace
