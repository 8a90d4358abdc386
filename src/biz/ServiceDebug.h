#pragma once

#include <string>

namespace PelkBiz {

// The development server of the cross-promotion service: the addresses that Development mode asks, stored
// settings when set (even to an empty text), the loopback server otherwise.
class ServiceDebug {
public:
    static constexpr const char* playerPrefsConfigUrl = "PelkBizConfigUrl";
    static constexpr const char* playerPrefsPromoUrl = "PelkBizPromoUrl";
    static constexpr const char* ConfigUrlDefault = "https://127.0.0.1:8000/appList";
    static constexpr const char* PromoUrlDefault = "https://127.0.0.1:8000/api/titleTile";

    static std::string ConfigUrl();
    static void SetConfigUrl(const std::string& url);
    static std::string PromoUrl();
    static void SetPromoUrl(const std::string& url);
};

} // namespace PelkBiz
