#pragma once

#include <string>

namespace PelkBiz {

// The analytics project tokens and the overlay's own event names. The tokens are configuration: they come
// from the built-in settings "PelkBizSettings" and are never logged.
class MixpanelConstants {
public:
    static constexpr const char* EventForParentsClicksHomeScreenIcon = "For Parents - Clicked on Home Screen";
    static constexpr const char* EventXPromoClicksHomeScreenIcon = "X-Promo - Clicks Home Screen Icon";
    static constexpr const char* EventXPromoImpressionIconOnHomeScreen = "X-Promo - Impression Icon on Home Screen";

    // The token of Development mode; "" when the settings have none.
    static std::string TokenDebug();
    // The token of Production mode; "" when the settings have none.
    static std::string TokenRelease();
};

} // namespace PelkBiz
