#include "src/biz/AppsFlyerController.h"

#include "src/biz/AppsFlyerAnalyticsBridge.h"
#include "src/biz/AppsFlyerWrapper.h"

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/data/StoredSettings.h"

namespace PelkBiz {

namespace {

const char s_HandlerTag = 0;

void ResetController() {
    AppsFlyerController::OnInstallPromotionFetchStarted().Clear();
    AppsFlyerController::OnInstallPromotionFound().Clear();
    AppsFlyerController::OnInstallPromotionNone().Clear();
    AppsFlyerController::OnInstallPromotionShowParentalLock().Clear();
}

ENGINE_STATIC_RESET(ResetController);

} // namespace

void AppsFlyerController::Initialize(const std::string& iosApiKey, const std::string& iosAppId,
                                     const std::string& androidApiKey, const std::string& androidAppId) {
    AppsFlyerWrapper::SetAPIKeys(AppsFlyerData(iosApiKey, iosAppId, androidApiKey, androidAppId));
    AppsFlyerAnalyticsBridge::Initialize(AppsFlyerWrapper::LoadCachedConversionData());
}

Engine::Event<>& AppsFlyerController::OnInstallPromotionFetchStarted() {
    static Engine::Event<> event;
    return event;
}

Engine::Event<const ConversionData::Parameters&>& AppsFlyerController::OnInstallPromotionFound() {
    static Engine::Event<const ConversionData::Parameters&> event;
    return event;
}

Engine::Event<>& AppsFlyerController::OnInstallPromotionNone() {
    static Engine::Event<> event;
    return event;
}

Engine::Event<>& AppsFlyerController::OnInstallPromotionShowParentalLock() {
    static Engine::Event<> event;
    return event;
}

void AppsFlyerController::LoadInstallPromotionData() {
    if (Engine::StoredSettings::HasKey(AppsFlyer_InstallPromotionProcessed)) {
        OnInstallPromotionNone().Raise();
        return;
    }
    if (AppsFlyerWrapper::RequestInProgress()) {
        OnInstallPromotionFetchStarted().Raise();
        ListenForConversionData();
        return;
    }
    if (AppsFlyerWrapper::HasCachedConversionData()) {
        if (std::optional<ConversionData> cached = AppsFlyerWrapper::LoadCachedConversionData())
            HandleConversionData(false, *cached);
        return;
    }
    if (OnInstallPromotionShowParentalLock().Empty()) {
        Engine::Log::Error(std::string(LogPrefix) + "Could not spawn parental gate.");
        return;
    }
    ListenForConversionData();
    OnInstallPromotionShowParentalLock().Raise();
}

void AppsFlyerController::ParentalGatePassed() {
    OnInstallPromotionFetchStarted().Raise();
}

void AppsFlyerController::ParentalGateCancelled() {
    StoreDecided();
    StopListening();
    OnInstallPromotionNone().Raise();
}

void AppsFlyerController::ListenForConversionData() {
    StopListening();
    AppsFlyerWrapper::OnConversionDataReceived().Add(&s_HandlerTag, &HandleConversionData);
}

void AppsFlyerController::StopListening() {
    AppsFlyerWrapper::OnConversionDataReceived().RemoveAll(&s_HandlerTag);
}

void AppsFlyerController::HandleConversionData(bool, const ConversionData& conversionData) {
    StopListening();
    StoreDecided();
    const ConversionData::Parameters parameters = conversionData.GetUrlParametersFromData(true);
    if (parameters.empty())
        OnInstallPromotionNone().Raise();
    else
        OnInstallPromotionFound().Raise(parameters);
}

void AppsFlyerController::StoreDecided() {
    Engine::StoredSettings::SetInt(AppsFlyer_InstallPromotionProcessed, 1);
}

} // namespace PelkBiz
