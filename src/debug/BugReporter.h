#pragma once

#include "src/utils/CoroutineHelper.h"

#include "engine/core/Behaviour.h"

#include <memory>
#include <string>

namespace PelkDebug {

// Sends the developer console, with what the app knows of itself, to the support service. One per process, on
// the object "BugReporter" kept across scene loads. An upload runs as the routine "Export"; while it runs no
// other starts.
class BugReporter : public Engine::Behaviour {
public:
    static constexpr const char* ObjectName = "BugReporter";
    static constexpr const char* CoKeyExport = "Export";

    // The reporter; made whenever there is none.
    static BugReporter* Instance();
    bool IsSendingBugReport() const;
    // Nothing while an upload runs. The report and its upload come with the report sections.
    void SendBugReport();
    // "System Info:" and one entry per field of the device record (the record comes with the report sections).
    static std::string GetSystemInfoDump();

    static void ResetStatics();

private:
    PelkUtils::CoroutineHelper& Coroutines();

    std::unique_ptr<PelkUtils::CoroutineHelper> m_CoroutineHelper;
};

} // namespace PelkDebug
