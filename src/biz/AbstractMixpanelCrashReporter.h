#pragma once

#include <string>

namespace PelkBiz {

// Turns exceptions into analytics events sent through the facade: a crash as "App Crashed" (kept in the crash
// file for the next launch when it cannot be sent at once), an exception the engine logged as
// "App Unhandled Exception". The platforms differ in the handlers they install.
class AbstractMixpanelCrashReporter {
public:
    static constexpr const char* MixpanelCrashEvent = "App Crashed";
    static constexpr const char* MixpanelUnhandledExceptionEvent = "App Unhandled Exception";
    static constexpr const char* MixpanelExceptionType = "Exception Type";
    static constexpr const char* MixpanelExceptionMessage = "Exception Message";
    static constexpr const char* MixpanelExceptionStackTrace = "Exception StackTrace";
    static constexpr const char* JsonKeyExceptionType = "type";
    static constexpr const char* JsonKeyExceptionMessage = "message";
    static constexpr const char* JsonKeyExceptionStackTrace = "stackTrace";
    static constexpr const char* CrashLogFileName = "exception.txt";

    virtual ~AbstractMixpanelCrashReporter() = default;

    // The app's persistent data folder, set by StartTracker.
    std::string PersistentDataPath;

    // Remembers the data folder, reports and deletes the previous launch's crash file, installs the handlers.
    void StartTracker();
    std::string CrashLogFilePath() const;

    // Each logs the three texts, sends its event with them and asks analytics to archive its pending events.
    void TrackCrashEvent(const std::string& exceptionType, const std::string& exceptionMessage,
                         const std::string& stackTrace);
    void TrackUnhandledExceptionEvent(const std::string& exceptionType, const std::string& exceptionMessage,
                                      const std::string& stackTrace);
    // Writes the crash file, replacing an earlier one.
    void SaveCrashLogForNextLaunch(const std::string& exceptionType, const std::string& exceptionMessage,
                                   const std::string& stackTrace);
    // Sends the crash file as "App Crashed" and deletes it; a file that cannot be read or lacks a member is
    // deleted and logged as an exception, with no event.
    void SendAndPurgePreviousLaunchCrashLog();

protected:
    virtual void InitializePlatformTracker() = 0;

private:
    static void Report(const char* logFormat, const char* eventName, const std::string& exceptionType,
                       const std::string& exceptionMessage, const std::string& stackTrace);
};

} // namespace PelkBiz
