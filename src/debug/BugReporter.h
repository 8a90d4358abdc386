#pragma once

#include "src/debug/BugReport.h"
#include "src/utils/CoroutineHelper.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/routine/Routine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace PelkDebug {

// Sends the developer console, with what the app knows of itself, to the support service. One per process, on
// the object "BugReporter" kept across scene loads. A report is made fresh for each send, offered to every
// contributor, and uploaded as one JSON document by the routine "Export"; while it runs no other starts.
class BugReporter : public Engine::Behaviour {
public:
    static constexpr const char* ObjectName = "BugReporter";
    static constexpr const char* CoKeyExport = "Export";
    static constexpr const char* ExportPathFormat = "{0}/api/1.0/support/uploadConsoleLog";
    // The most answer bytes read; a longer answer counts as one that does not parse.
    static constexpr uint64_t MaxAnswerBytes = 64 * 1024;

    // The reporter; made whenever there is none.
    static BugReporter* Instance();

    // Contributors add their sections to each new report, in subscription order.
    Engine::EventSink<BugReport&> OnCreateBugReport() { return m_OnCreateBugReport; }

    bool IsSendingBugReport() const;
    // Nothing while an upload runs. Otherwise makes the report (a contributor's exception propagates and nothing
    // is sent) and starts its upload; returns at once. Without a usable support address nothing is sent and a
    // warning says so.
    void SendBugReport();
    // A new report, offered to every contributor.
    BugReport CreateBugReport();
    // The upload address for the configured support address; empty when none is usable.
    static std::string GetExportUrl();
    // Posts `data` to `url` and logs how it went.
    Engine::Routine ExportAsync(std::string data, std::string url);

    // "System Info:" and one entry per field of the device record.
    static std::string GetSystemInfoDump();

    static void ResetStatics();

private:
    Engine::Event<BugReport&> m_OnCreateBugReport;

    PelkUtils::CoroutineHelper& Coroutines();

    std::unique_ptr<PelkUtils::CoroutineHelper> m_CoroutineHelper;
};

} // namespace PelkDebug
