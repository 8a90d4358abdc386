#pragma once

namespace PelkDebug {

class CrashTest;

// Sets up the crash-test object at start-up.
class CrashLogger {
public:
    // Run at load time: makes the crash-test object (CrashTest::Create).
    static CrashTest* Initialize();
    // Load-time entry (a routine returns nothing).
    static void InitializeOnLoad() { Initialize(); }
};

} // namespace PelkDebug
