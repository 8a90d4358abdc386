#pragma once

#include <nlohmann/json.hpp>
#include <nlohmann/ordered_map.hpp>

#include <string>

namespace PelkBiz {

// The properties of one analytics event, by name, in the order they were first added (the order they are sent in).
using AnalyticsEventInfo = nlohmann::ordered_map<std::string, nlohmann::json>;

// Adds properties to analytics events before they are sent; observers are asked in ascending priority.
class IAnalyticsObserver {
public:
    virtual ~IAnalyticsObserver() = default;
    virtual int Priority() const = 0;
    // May add or replace entries of eventInfo.
    virtual void OnTrackEvent(const std::string& eventName, AnalyticsEventInfo& eventInfo) = 0;
};

} // namespace PelkBiz
