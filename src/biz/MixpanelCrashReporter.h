#pragma once

#include <memory>

namespace PelkBiz {

class AbstractMixpanelCrashReporter;

// The running crash reporter, started once per engine run by analytics' first native configuration.
class MixpanelCrashReporter {
public:
    static bool IsInitialized();
    // Null until Initialize.
    static AbstractMixpanelCrashReporter* CrashReporter();
    // Makes the phone build's reporter and starts it; later calls do nothing.
    static void Initialize();
};

} // namespace PelkBiz
