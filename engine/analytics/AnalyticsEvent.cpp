/*
 * Builds the one-line JSON-like text of an event's parameters, keeping their order.
 */
#include "engine/analytics/AnalyticsEvent.h"

#include "engine/core/Format.h"

#include <nlohmann/json.hpp>

namespace Engine {

namespace {
// Dumping through the JSON library escapes quotes and control characters. The replace handler
// substitutes invalid UTF-8, where the default one would throw.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
} // namespace

std::string AnalyticsEvent::ParametersText() const {
    std::string text = "{";
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) text += ", ";
        text += Quoted(parameters[i].first) + ": ";
        const AnalyticsValue& value = parameters[i].second;
        // The last branch takes bool for granted: a type added to AnalyticsValue needs its own
        // branch, or std::get throws.
        if (const auto* s = std::get_if<std::string>(&value))
            text += Quoted(*s);
        else if (const auto* n = std::get_if<int64_t>(&value))
            text += std::to_string(*n);
        else if (const auto* f = std::get_if<float>(&value))
            text += Format("{0}", *f);
        else
            text += std::get<bool>(value) ? "true" : "false";
    }
    return text + "}";
}

} // namespace Engine
