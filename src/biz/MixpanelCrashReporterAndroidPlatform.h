#pragma once

#include "src/biz/AbstractMixpanelCrashReporter.h"

#include "engine/core/Event.h"
#include "engine/core/LogType.h"

#include <string>

namespace Engine {
struct UnhandledExceptionEventArgs;
}

namespace PelkBiz {

// The reporter of the phone build: it listens to the process's unhandled-exception hook and to the engine's
// log-message event.
class MixpanelCrashReporterAndroidPlatform : public AbstractMixpanelCrashReporter {
public:
    ~MixpanelCrashReporterAndroidPlatform() override;

    // An exception that ends the process: sent as "App Crashed" when that can be done, else kept in the crash
    // file. Off the main thread nothing of the engine or the plug-ins may be called, so it goes straight to the
    // file there.
    void OnUnhandledException(const Engine::UnhandledExceptionEventArgs& args);
    // A logged exception (only the type Exception) is sent as "App Unhandled Exception"; one logged while the
    // reporter itself sends is not reported again.
    void OnLogMessage(const std::string& text, const std::string& stackTrace, Engine::LogType type);

protected:
    void InitializePlatformTracker() override;

private:
    int m_UnhandledExceptionHandler = -1;
    Engine::EventConnection m_LogConnection;
    bool m_Reporting = false;
};

} // namespace PelkBiz
