/*
 * Its platform start-up step writes one warning to the log and registers no handlers.
 */
#include "src/biz/MixpanelCrashReporterMockPlatform.h"

#include "engine/core/Log.h"

namespace PelkBiz {

void MixpanelCrashReporterMockPlatform::InitializePlatformTracker() {
    Engine::Log::Warning("Mixpanel crash reporter is not supported on the current build target.");
}

} // namespace PelkBiz
