#pragma once

#include "src/biz/AbstractMixpanelCrashReporter.h"

namespace PelkBiz {

// The reporter of builds without crash reporting: it only says so and listens to nothing.
class MixpanelCrashReporterMockPlatform : public AbstractMixpanelCrashReporter {
protected:
    void InitializePlatformTracker() override;
};

} // namespace PelkBiz
