#pragma once

#include "engine/analytics/AnalyticsValue.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {

// A custom analytics event as sent: its name and its key / value pairs in the order given.
struct AnalyticsEvent {
    using Parameters = std::vector<std::pair<std::string, AnalyticsValue>>;

    std::string name;
    Parameters parameters;

    // {"Name": "JumboJet", "Landed": true}: texts quoted, floats in their shortest exact form.
    std::string ParametersText() const;
};

} // namespace Engine
