/*
 * Checks a custom event, logs it and passes it to the recorders. Validation comes first and stops
 * at the first problem found, so a refused event reaches neither the Info log nor a recorder.
 */
#include "engine/analytics/Analytics.h"

#include "engine/analytics/AnalyticsRecorder.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

#include <cmath>
#include <set>

namespace Engine {

namespace {

// The reason the event cannot be sent, or "" when it can.
std::string Problem(const std::string& name, const AnalyticsEvent::Parameters& parameters) {
    if (name.empty()) return "it has no name";
    // The views point into the caller's parameters, which outlive this set, so no key is copied.
    std::set<std::string_view> keys;
    for (const auto& [key, value] : parameters) {
        if (key.empty()) return "a value has no key";
        if (!keys.insert(key).second) return Format("the key \"{0}\" comes twice", key);
        // Only the float alternative can hold NaN or infinity; for other types get_if yields null
        // and the check is skipped.
        if (const auto* f = std::get_if<float>(&value); f && !std::isfinite(*f))
            return Format("the value of \"{0}\" is not a finite number", key);
    }
    return {};
}

} // namespace

AnalyticsResult Analytics::CustomEvent(const std::string& name, const AnalyticsEvent::Parameters& parameters) {
    if (const std::string problem = Problem(name, parameters); !problem.empty()) {
        Log::Error(Format("Analytics event \"{0}\" not sent: {1}.", name, problem));
        return AnalyticsResult::InvalidData;
    }
    const AnalyticsEvent event{name, parameters};
    Log::Info(Format("Analytics event \"{0}\" {1}", name, event.ParametersText()));
    AnalyticsRecorder::Deliver(event);
    return AnalyticsResult::Ok;
}

} // namespace Engine
