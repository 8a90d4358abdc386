/*
 * Feeds the crash reporter from two sources, the unhandled-exception hook and the engine's log
 * messages. InitializePlatformTracker subscribes to both, and the destructor ends both
 * subscriptions. The two handlers share m_Reporting, which marks a report in progress.
 */
#include "src/biz/MixpanelCrashReporterAndroidPlatform.h"

#include "engine/core/LogMessageEvent.h"
#include "engine/core/MainThread.h"
#include "engine/core/UnhandledExceptionEvent.h"

namespace PelkBiz {

// Both handlers capture this, so they must be gone before the object is. A negative handle means
// that the hook was never registered.
MixpanelCrashReporterAndroidPlatform::~MixpanelCrashReporterAndroidPlatform() {
    if (m_UnhandledExceptionHandler >= 0) Engine::UnhandledExceptionEvent::Remove(m_UnhandledExceptionHandler);
    m_LogConnection.Disconnect();
}

void MixpanelCrashReporterAndroidPlatform::InitializePlatformTracker() {
    m_UnhandledExceptionHandler = Engine::UnhandledExceptionEvent::Add(
        [this](const Engine::UnhandledExceptionEventArgs& args) { OnUnhandledException(args); });
    m_LogConnection = Engine::LogMessageEvent::OnMessage().Add(
        [this](const std::string& text, const std::string& stackTrace, Engine::LogType type) {
            OnLogMessage(text, stackTrace, type);
        });
}

void MixpanelCrashReporterAndroidPlatform::OnUnhandledException(const Engine::UnhandledExceptionEventArgs& args) {
    if (!args.exception) return;
    // Returns before m_Reporting is written, so a crash on another thread leaves that plain bool
    // alone.
    if (!Engine::MainThread::IsCurrent()) {
        SaveCrashLogForNextLaunch(args.typeName, args.message, args.stackTrace);
        return;
    }
    m_Reporting = true;
    try {
        TrackCrashEvent(args.typeName, args.message, args.stackTrace);
    } catch (...) {
        SaveCrashLogForNextLaunch(args.typeName, args.message, args.stackTrace);
    }
    m_Reporting = false;
}

void MixpanelCrashReporterAndroidPlatform::OnLogMessage(const std::string& text, const std::string& stackTrace,
                                                        Engine::LogType type) {
    if (type != Engine::LogType::Exception || m_Reporting) return;
    m_Reporting = true;
    try {
        TrackUnhandledExceptionEvent(text, "Exception", stackTrace);
    } catch (...) {
        // Cleared before rethrowing; if it stayed set, every later logged exception would be
        // ignored.
        m_Reporting = false;
        throw;
    }
    m_Reporting = false;
}

} // namespace PelkBiz
