/*
 * Carries conversion data and custom events into analytics. Initialize subscribes
 * TrackConversionEvent to the wrapper's event and applies cached data at once; the handler
 * unsubscribes itself on its first call. Both paths end in SetSuperProperties, which passes over
 * organic installs.
 */
#include "src/biz/AppsFlyerAnalyticsBridge.h"

#include "src/biz/Analytics.h"
#include "src/biz/AnalyticsController.h"
#include "src/biz/AppsFlyerAndroidPlatform.h"
#include "src/biz/AppsFlyerWrapper.h"
#include "src/biz/Controller.h"
#include "src/biz/ConversionData.h"

#include <map>
#include <utility>

namespace PelkBiz {

namespace {

// Only its address matters: it is the key for Add and RemoveAll, so removing this handler leaves
// those under other keys in place.
const char s_HandlerTag = 0;

} // namespace

void AppsFlyerAnalyticsBridge::Initialize(const std::optional<ConversionData>& cachedConversionData) {
    AppsFlyerWrapper::OnConversionDataReceived().Add(&s_HandlerTag, &TrackConversionEvent);
    if (cachedConversionData) SetSuperProperties(*cachedConversionData);
}

void AppsFlyerAnalyticsBridge::TrackCustomEvent(const std::string& eventName, const AnalyticsEventInfo& eventParameters,
                                                bool sendAnalyticEvent) {
    std::map<std::string, std::string> texts;
    // The SDK takes texts only: 3 becomes "3", true becomes "true", null becomes an empty text,
    // and a string goes over without JSON quotes.
    for (const auto& [key, value] : eventParameters)
        texts[key] = value.is_string() ? value.get<std::string>() : value.is_null() ? std::string() : value.dump();
    AppsFlyerAndroidPlatform::SendEvent(eventName, texts);
    if (sendAnalyticEvent) AnalyticsController::TrackEvent(eventName, eventParameters);
}

AnalyticsEventInfo AppsFlyerAnalyticsBridge::AttributionProperties(const ConversionData& data) {
    const std::pair<const char*, const std::string*> table[] = {
        {ClickTimeProperty, &data.ClickTime()},     {StatusProperty, &data.Status()},
        {ClickIdProperty, &data.ClickId()},         {CostCentsProperty, &data.CostCentsUSD()},
        {InstallTimeProperty, &data.InstallTime()}, {CampaignProperty, &data.CampaignName()},
        {MediaSourceProperty, &data.MediaSource()}, {OriginalCostProperty, &data.OriginalCost()},
        {RedirectUrlProperty, &data.RedirectUrl()},
    };
    AnalyticsEventInfo properties;
    // An empty value is left out, so it never appears as an empty property.
    for (const auto& [name, value] : table)
        if (!value->empty()) properties[name] = *value;
    return properties;
}

void AppsFlyerAnalyticsBridge::TrackConversionEvent(bool isFirstDataResponse, const ConversionData& conversionData) {
    // One dispatch only.
    AppsFlyerWrapper::OnConversionDataReceived().RemoveAll(&s_HandlerTag);
    if (conversionData.IsOrganicInstall()) return;
    // Later responses skip the event, so the attribution is not counted again, but still refresh
    // the super properties.
    if (isFirstDataResponse)
        AnalyticsController::TrackEvent(AttributionEventName, AttributionProperties(conversionData));
    SetSuperProperties(conversionData);
}

void AppsFlyerAnalyticsBridge::SetSuperProperties(const ConversionData& conversionData) {
    if (conversionData.IsOrganicInstall()) return;
    Controller* controller = Controller::Instance();
    Analytics* analytics = controller ? controller->Analytics() : nullptr;
    // Without a controller or its analytics the values are dropped, not queued, so both have to
    // exist before conversion data arrives.
    if (!analytics) return;
    // The loop owns the returned properties, so their values can be moved out.
    for (auto& [name, value] : AttributionProperties(conversionData))
        analytics->SetProperty(name, std::move(value));
}

} // namespace PelkBiz
