#pragma once

namespace PelkDebug {

class CrashTest;

// Sets up the crash-test object at start-up.
class CrashLogger {
public:
    static constexpr const char* ObjectName = "CrashTest";

    // Run at load time: a new object "CrashTest", kept across scene loads, with the crash-test component.
    static CrashTest* Initialize();
    // Load-time entry (a routine returns nothing).
    static void InitializeOnLoad() { Initialize(); }
};

} // namespace PelkDebug
