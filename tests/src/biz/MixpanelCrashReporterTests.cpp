/*
 * Checks how exceptions become analytics events. An exception that is logged goes out as an
 * unhandled exception event, while one passed to the crash handler goes out as a crash. On the
 * main thread a crash is sent at once; on another thread it is written to a file, which the next
 * tracker start sends and deletes. The fixture starts the reporter by tracking one event, then
 * clears the recorded calls so that each test sees its own.
 */
#include "AnalyticsTest.h"

#include "src/biz/Facade.h"
#include "src/biz/MixpanelCrashReporter.h"
#include "src/biz/MixpanelCrashReporterAndroidPlatform.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/UnhandledExceptionEvent.h"
#include "engine/data/Files.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <thread>

namespace {

using PelkBiz::MixpanelCrashReporter;
using PelkBiz::MixpanelCrashReporterAndroidPlatform;

// Analytics configured by a first event, which starts the reporter.
class CrashReporterTest : public Support::AnalyticsTest {
public:
    // The base set-up must come first, as the event needs analytics to be in place. The calls are
    // cleared last because the event itself is recorded too.
    void SetUp() override {
        AnalyticsTest::SetUp();
        PelkBiz::Facade::TrackEvent("Tap");
        Engine::NativePlugins::Get().ClearCalls();
    }
    // The cast gives null when no reporter has started or when it is of another platform, which
    // the first test rules out.
    static MixpanelCrashReporterAndroidPlatform* Reporter() {
        return dynamic_cast<MixpanelCrashReporterAndroidPlatform*>(MixpanelCrashReporter::CrashReporter());
    }
    static std::string CrashFile() {
        return Engine::Files::Combine(Engine::Application::PersistentDataPath(), "exception.txt");
    }
    // Matches what a real crash delivers: the exception pointer and its texts are separate fields,
    // and the pointer decides whether there is anything to report.
    static Engine::UnhandledExceptionEventArgs Crash() {
        Engine::UnhandledExceptionEventArgs args;
        args.exception = std::make_exception_ptr(std::runtime_error("it broke"));
        args.typeName = "runtime_error";
        args.message = "it broke";
        args.stackTrace = "  at Fly";
        return args;
    }
};

TEST_F(CrashReporterTest, ALoggedExceptionIsSentOnceAndOtherLogTypesAreNot) {
    ASSERT_NE(Reporter(), nullptr);
    Engine::Log::Warning("low fuel");
    Engine::Log::Error("no fuel");
    Engine::Log::Info("fuel");
    EXPECT_TRUE(MixpanelCalls().empty());

    Engine::Log::Exception(std::runtime_error("bad wing"));
    const std::vector<std::string> calls = MixpanelCalls();
    ASSERT_EQ(calls.size(), 2u);
    const std::string prefix = R"(trackEventWithProperties("App Unhandled Exception", ")";
    ASSERT_EQ(calls[0].rfind(prefix, 0), 0u) << calls[0];
    // The prefix ends with the quote that opens the JSON argument, and the call ends with a quote
    // and a parenthesis. Cutting the prefix and those 2 characters leaves the bare JSON, whose
    // inner quotes are not escaped in the description.
    const nlohmann::json properties =
        nlohmann::json::parse(calls[0].substr(prefix.size(), calls[0].size() - prefix.size() - 2));
    // For a logged exception the type property holds type and message together, and the message
    // property holds just the word Exception. A crash fills them differently, one text each.
    EXPECT_EQ(properties.at("Exception Type"), "runtime_error: bad wing");
    EXPECT_EQ(properties.at("Exception Message"), "Exception");
    EXPECT_TRUE(properties.contains("Exception StackTrace"));
    EXPECT_EQ(calls[1], "archiveEvents()");
    // What the engine caught is no crash.
    EXPECT_TRUE(MixpanelCalls("App Crashed").empty());
}

TEST_F(CrashReporterTest, AnExceptionLoggedWhileTheReporterSendsIsNotReportedAgain) {
    // The plug-in's answer logs a second exception from inside the send. If that were reported as
    // well, each report would cause the next without end.
    Answer(PelkBiz::Native::MixpanelClass, "trackEventWithProperties", [](const Engine::NativeArgs&) {
        Engine::Log::Exception(std::runtime_error("the plug-in failed"));
        return Engine::NativeValue();
    });
    Engine::Log::Exception(std::runtime_error("bad wing"));
    EXPECT_EQ(MixpanelCalls("App Unhandled Exception").size(), 1u);
    // The inner exception is kept out of analytics but still reaches the log.
    EXPECT_EQ(CountLogs(Engine::LogType::Exception, "the plug-in failed"), 1u);
}

TEST_F(CrashReporterTest, AMainThreadCrashIsSentAndArchived) {
    Reporter()->OnUnhandledException(Crash());
    EXPECT_EQ(MixpanelCalls(),
              (std::vector<std::string>{R"(trackEventWithProperties("App Crashed", )"
                                        R"("{"Exception Type":"runtime_error","Exception Message":"it broke",)"
                                        R"("Exception StackTrace":"  at Fly"}"))",
                                        "archiveEvents()"}));
    EXPECT_FALSE(Engine::Files::Exists(CrashFile()));
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "[MixpanelCrashReporter] - Unhandled crash exception occured.\nName: "
                                              "runtime_error\nMessage: it broke\nStackTrace:   at Fly"),
              1u);

    // Without an exception there is nothing to report.
    Engine::NativePlugins::Get().ClearCalls();
    // Default arguments hold a null exception pointer.
    Reporter()->OnUnhandledException(Engine::UnhandledExceptionEventArgs{});
    EXPECT_TRUE(MixpanelCalls().empty());
}

TEST_F(CrashReporterTest, AnotherThreadsCrashGoesToTheFileAndIsSentAtTheNextStart) {
    // The join makes sure the file is complete before it is read. Nothing may reach the plug-in
    // from this thread, as the empty call list shows.
    std::thread([] { Reporter()->OnUnhandledException(Crash()); }).join();
    EXPECT_TRUE(MixpanelCalls().empty());
    const std::optional<std::string> stored = Engine::Files::Read(CrashFile());
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, R"({"type":"runtime_error","message":"it broke","stackTrace":"  at Fly"})");

    // The next start reports it before it listens.
    MixpanelCrashReporterAndroidPlatform next;
    // A second reporter object plays the part of the next run: it finds the file left by the first
    // one, sends its content and removes it, so a later start has nothing to send again.
    next.StartTracker();
    EXPECT_EQ(MixpanelCalls("App Crashed").size(), 1u);
    EXPECT_NE(MixpanelCalls("App Crashed")[0].find(R"("Exception StackTrace":"  at Fly")"), std::string::npos);
    EXPECT_FALSE(Engine::Files::Exists(CrashFile()));
}

TEST_F(CrashReporterTest, StartingTwiceInstallsTheHandlersOnce) {
    auto* first = MixpanelCrashReporter::CrashReporter();
    // Both ways of starting are repeated, the direct one and the one through a tracked event. The
    // reporter object must stay the same.
    MixpanelCrashReporter::Initialize();
    PelkBiz::Facade::TrackEvent("Tap");
    EXPECT_EQ(MixpanelCrashReporter::CrashReporter(), first);
    Engine::NativePlugins::Get().ClearCalls();
    Engine::Log::Exception(std::runtime_error("bad wing"));
    // Handlers installed twice would report this one exception twice.
    EXPECT_EQ(MixpanelCalls("App Unhandled Exception").size(), 1u);
}

} // namespace
