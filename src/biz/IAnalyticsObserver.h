#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace PelkBiz {

// The properties of one analytics event, by name.
using AnalyticsEventInfo = std::map<std::string, nlohmann::json>;

// Adds properties to analytics events before they are sent; observers are asked in ascending priority.
class IAnalyticsObserver {
public:
    virtual ~IAnalyticsObserver() = default;
    virtual int Priority() const = 0;
    // May add or replace entries of eventInfo.
    virtual void OnTrackEvent(const std::string& eventName, AnalyticsEventInfo& eventInfo) = 0;
};

} // namespace PelkBiz
