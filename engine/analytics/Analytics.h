#pragma once

#include "engine/analytics/AnalyticsEvent.h"
#include "engine/analytics/AnalyticsResult.h"

#include <string>

namespace Engine {

// The engine's custom analytics events. The desktop build has no analytics service: it writes each event to
// the log at Info level ("Analytics event \"Plane Selected\" {\"Name\": \"JumboJet\"}") and hands it to every
// AnalyticsRecorder. Bad data is refused with a logged error and nothing is sent.
class Analytics {
public:
    static AnalyticsResult CustomEvent(const std::string& name, const AnalyticsEvent::Parameters& parameters = {});
};

} // namespace Engine
