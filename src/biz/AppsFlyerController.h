#pragma once

#include "src/biz/ConversionData.h"

#include "engine/core/EventSink.h"

#include <string>

namespace PelkBiz {

// The entry of install attribution, and the install-promotion flow: once per install it tells the app whether
// the install came with a promotion (address parameters of the deep link, the referrer or the one-link address),
// asking it to show a parental gate first when the answer still has to be fetched.
class AppsFlyerController {
public:
    static constexpr const char* AppsFlyer_InstallPromotionProcessed = "Orbalo.AppsFlyer.InstallPromotionProcessed";
    static constexpr const char* LogPrefix = "[AppsFlyerController] - ";

    // Keeps the SDK keys and sets the analytics bridge up with the cached conversion data.
    static void Initialize(const std::string& iosApiKey, const std::string& iosAppId, const std::string& androidApiKey,
                           const std::string& androidAppId);

    // The app should show that the promotion is being fetched.
    static Engine::EventSink<> OnInstallPromotionFetchStarted();
    // A promotion with these address parameters.
    static Engine::EventSink<const ConversionData::Parameters&> OnInstallPromotionFound();
    static Engine::EventSink<> OnInstallPromotionNone();
    // The app should show a parental gate and answer with ParentalGatePassed or ParentalGateCancelled.
    static Engine::EventSink<> OnInstallPromotionShowParentalLock();

    static void LoadInstallPromotionData();
    static void ParentalGatePassed();
    static void ParentalGateCancelled();

private:
    static void ListenForConversionData();
    static void StopListening();
    static void HandleConversionData(bool isFirstDataResponse, const ConversionData& conversionData);
    static void StoreDecided();
};

} // namespace PelkBiz
