#pragma once

#include "src/biz/IAnalyticsObserver.h"

#include <optional>
#include <string>

namespace PelkBiz {

class ConversionData;

// Conversion data to analytics: the attribution event once per install (for the first data of a campaign
// install) and the attribution values as super properties.
class AppsFlyerAnalyticsBridge {
public:
    static constexpr const char* AttributionEventName = "AppsFlyer Attribution";
    static constexpr const char* ClickTimeProperty = "AppsFlyer-ClickTime";
    static constexpr const char* StatusProperty = "AppsFlyer-Status";
    static constexpr const char* ClickIdProperty = "AppsFlyer-ClickId";
    static constexpr const char* CostCentsProperty = "AppsFlyer-CostCents";
    static constexpr const char* InstallTimeProperty = "AppsFlyer-InstallTime";
    static constexpr const char* CampaignProperty = "AppsFlyer-Campaign";
    static constexpr const char* MediaSourceProperty = "AppsFlyer-MediaSource";
    static constexpr const char* OriginalCostProperty = "AppsFlyer-OriginalCost";
    static constexpr const char* RedirectUrlProperty = "AppsFlyer-RedirectUrl";

    // Handles the next conversion data the wrapper delivers; the cached data, when given, becomes super
    // properties at once.
    static void Initialize(const std::optional<ConversionData>& cachedConversionData);

    // The event to the attribution SDK with every value as its text, and, when sendAnalyticEvent is set, to
    // analytics with the values as they are.
    static void TrackCustomEvent(const std::string& eventName, const AnalyticsEventInfo& eventParameters,
                                 bool sendAnalyticEvent);

    // The attribution properties of the data: only the values that are non-empty texts, in the order above.
    static AnalyticsEventInfo AttributionProperties(const ConversionData& conversionData);

private:
    static void TrackConversionEvent(bool isFirstDataResponse, const ConversionData& conversionData);
    static void SetSuperProperties(const ConversionData& conversionData);
};

} // namespace PelkBiz
