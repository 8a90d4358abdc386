/*
 * Turns exception details into analytics events, either at once or on the next launch through a
 * small JSON file. Startup fixes the data folder, replays and removes a file left by an earlier
 * run, then lets the platform subclass install its handlers. Both tracking methods share one path
 * that logs, sends and archives, while saving only writes to disk. The writer and the replay must
 * agree on the file path and the three JSON keys.
 */
#include "src/biz/AbstractMixpanelCrashReporter.h"

#include "src/biz/Facade.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/Files.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace PelkBiz {

namespace {

// Live and replayed exceptions both build their rows here, so the two carry the same keys.
AnalyticsEventInfo ExceptionProperties(const std::string& type, const std::string& message,
                                       const std::string& stackTrace) {
    return {{AbstractMixpanelCrashReporter::MixpanelExceptionType, type},
            {AbstractMixpanelCrashReporter::MixpanelExceptionMessage, message},
            {AbstractMixpanelCrashReporter::MixpanelExceptionStackTrace, stackTrace}};
}

} // namespace

void AbstractMixpanelCrashReporter::StartTracker() {
    // CrashLogFilePath reads this folder, so it is set first. The handlers come last, so the old
    // file is dealt with before one of them can write to the same path.
    PersistentDataPath = Engine::Application::PersistentDataPath();
    SendAndPurgePreviousLaunchCrashLog();
    InitializePlatformTracker();
}

std::string AbstractMixpanelCrashReporter::CrashLogFilePath() const {
    return Engine::Files::Combine(PersistentDataPath, CrashLogFileName);
}

void AbstractMixpanelCrashReporter::TrackCrashEvent(const std::string& exceptionType,
                                                    const std::string& exceptionMessage,
                                                    const std::string& stackTrace) {
    Report("[MixpanelCrashReporter] - Unhandled crash exception occured.\nName: {0}\nMessage: {1}\nStackTrace: {2}",
           MixpanelCrashEvent, exceptionType, exceptionMessage, stackTrace);
}

void AbstractMixpanelCrashReporter::TrackUnhandledExceptionEvent(const std::string& exceptionType,
                                                                 const std::string& exceptionMessage,
                                                                 const std::string& stackTrace) {
    Report("[MixpanelCrashReporter] - Unhandled exception occured.\nName: {0}\nMessage: {1}\nStackTrace: {2}",
           MixpanelUnhandledExceptionEvent, exceptionType, exceptionMessage, stackTrace);
}

void AbstractMixpanelCrashReporter::Report(const char* logFormat, const char* eventName,
                                           const std::string& exceptionType, const std::string& exceptionMessage,
                                           const std::string& stackTrace) {
    Engine::Log::InfoFormat(logFormat, exceptionType, exceptionMessage, stackTrace);
    Facade::TrackEvent(eventName, ExceptionProperties(exceptionType, exceptionMessage, stackTrace));
    // Secured before the process ends.
    Facade::ArchiveEvents();
}

void AbstractMixpanelCrashReporter::SaveCrashLogForNextLaunch(const std::string& exceptionType,
                                                              const std::string& exceptionMessage,
                                                              const std::string& stackTrace) {
    // Ordered, so the file holds type, message and stackTrace in that order, on one line. The
    // replace handler in the dump swaps invalid UTF-8 for U+FFFD; the default one would throw
    // while the process is ending.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json[JsonKeyExceptionType] = exceptionType;
    json[JsonKeyExceptionMessage] = exceptionMessage;
    json[JsonKeyExceptionStackTrace] = stackTrace;
    // Only the crash file's own write: the process is ending and may have no engine left to log through.
    Engine::Files::WriteReplace(CrashLogFilePath(),
                                json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void AbstractMixpanelCrashReporter::SendAndPurgePreviousLaunchCrashLog() {
    const std::string path = CrashLogFilePath();
    if (!Engine::Files::Exists(path)) return;
    try {
        std::string error;
        std::optional<std::string> text = Engine::Files::Read(path, &error);
        // Deleted before the read result is checked or parsed, so a damaged file does not come
        // back at every launch.
        Engine::Files::Delete(path);
        if (!text) throw std::runtime_error("Could not read " + path + ": " + error);
        const nlohmann::json json = nlohmann::json::parse(*text);
        // Here at() throws for a missing key and get() for a value that is not a string. The
        // arguments are built before TrackEvent is entered, so either failure means no event.
        const auto member = [&](const char* key) { return json.at(key).get<std::string>(); };
        Facade::TrackEvent(MixpanelCrashEvent,
                           ExceptionProperties(member(JsonKeyExceptionType), member(JsonKeyExceptionMessage),
                                               member(JsonKeyExceptionStackTrace)));
    } catch (const std::exception& exception) {
        // Swallowed here so that StartTracker still goes on to install the handlers.
        Engine::Log::Exception(exception);
    }
}

} // namespace PelkBiz
