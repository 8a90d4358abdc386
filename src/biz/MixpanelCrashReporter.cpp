#include "src/biz/MixpanelCrashReporter.h"

#include "src/biz/MixpanelCrashReporterAndroidPlatform.h"

#include "engine/core/StaticResets.h"

namespace PelkBiz {

namespace {

bool s_IsInitialized = false;
std::unique_ptr<AbstractMixpanelCrashReporter> s_CrashReporter;

// A new engine starts without the hook's handlers and the log event's subscriptions: the reporter starts anew.
void ResetCrashReporter() {
    s_IsInitialized = false;
    s_CrashReporter.reset();
}

ENGINE_STATIC_RESET(ResetCrashReporter);

} // namespace

bool MixpanelCrashReporter::IsInitialized() {
    return s_IsInitialized;
}

AbstractMixpanelCrashReporter* MixpanelCrashReporter::CrashReporter() {
    return s_CrashReporter.get();
}

void MixpanelCrashReporter::Initialize() {
    if (s_IsInitialized) return;
    s_CrashReporter = std::make_unique<MixpanelCrashReporterAndroidPlatform>();
    s_CrashReporter->StartTracker();
    s_IsInitialized = true;
}

} // namespace PelkBiz
