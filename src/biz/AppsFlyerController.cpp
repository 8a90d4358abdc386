/*
 * Decides once per install whether a promotion came with it and reports that through four events.
 * LoadInstallPromotionData answers from the stored flag, a running request or cached data, and
 * otherwise asks the app for a parental gate. Conversion data ends in HandleConversionData, which
 * stores the decision and raises found or none. Subscribe to the events before loading, since an
 * answer can be raised within the call itself.
 */
#include "src/biz/AppsFlyerController.h"

#include "src/biz/AppsFlyerAnalyticsBridge.h"
#include "src/biz/AppsFlyerWrapper.h"

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/data/StoredSettings.h"

namespace PelkBiz {

namespace {

const char s_HandlerTag = 0;

// Built on first use, so it is ready even for a subscriber that runs during static initialisation.
Engine::Event<>& FetchStartedEvent() {
    static Engine::Event<> event;
    return event;
}

Engine::Event<const ConversionData::Parameters&>& FoundEvent() {
    static Engine::Event<const ConversionData::Parameters&> event;
    return event;
}

Engine::Event<>& NoneEvent() {
    static Engine::Event<> event;
    return event;
}

Engine::Event<>& ShowParentalLockEvent() {
    static Engine::Event<> event;
    return event;
}

void ResetController() {
    FetchStartedEvent().Clear();
    FoundEvent().Clear();
    NoneEvent().Clear();
    ShowParentalLockEvent().Clear();
}

ENGINE_STATIC_RESET(ResetController);

} // namespace

void AppsFlyerController::Initialize(const std::string& iosApiKey, const std::string& iosAppId,
                                     const std::string& androidApiKey, const std::string& androidAppId) {
    // The wrapper gets its keys before the bridge subscribes to its data.
    AppsFlyerWrapper::SetAPIKeys(AppsFlyerData(iosApiKey, iosAppId, androidApiKey, androidAppId));
    AppsFlyerAnalyticsBridge::Initialize(AppsFlyerWrapper::LoadCachedConversionData());
}

Engine::EventSink<> AppsFlyerController::OnInstallPromotionFetchStarted() {
    return FetchStartedEvent();
}

Engine::EventSink<const ConversionData::Parameters&> AppsFlyerController::OnInstallPromotionFound() {
    return FoundEvent();
}

Engine::EventSink<> AppsFlyerController::OnInstallPromotionNone() {
    return NoneEvent();
}

Engine::EventSink<> AppsFlyerController::OnInstallPromotionShowParentalLock() {
    return ShowParentalLockEvent();
}

void AppsFlyerController::LoadInstallPromotionData() {
    // Once decided, the answer is none, even if a promotion was found earlier, so a promotion is
    // not offered twice.
    if (Engine::StoredSettings::HasKey(AppsFlyer_InstallPromotionProcessed)) {
        NoneEvent().Raise();
        return;
    }
    // A request is already under way, so no gate is shown; its result is simply awaited.
    if (AppsFlyerWrapper::RequestInProgress()) {
        FetchStartedEvent().Raise();
        ListenForConversionData();
        return;
    }
    if (AppsFlyerWrapper::HasCachedConversionData()) {
        // Cached data takes the same path as delivered data; HandleConversionData ignores the
        // flag.
        if (std::optional<ConversionData> cached = AppsFlyerWrapper::LoadCachedConversionData())
            HandleConversionData(false, *cached);
        return;
    }
    // With no subscriber nobody could answer the gate. Nothing is stored here, so a later call can
    // try again.
    if (ShowParentalLockEvent().Empty()) {
        Engine::Log::Error(std::string(LogPrefix) + "Could not spawn parental gate.");
        return;
    }
    // Listens before raising: a subscriber may cancel at once, and the cancel must find the
    // handler to remove. The other way round, it would be added after the cancel.
    ListenForConversionData();
    ShowParentalLockEvent().Raise();
}

void AppsFlyerController::ParentalGatePassed() {
    // The handler was added before the gate was shown, so only the start of the fetch is announced
    // here.
    FetchStartedEvent().Raise();
}

void AppsFlyerController::ParentalGateCancelled() {
    // A cancel counts as a decision: later loads answer none without showing the gate again.
    StoreDecided();
    StopListening();
    NoneEvent().Raise();
}

void AppsFlyerController::ListenForConversionData() {
    // Removes an earlier registration first, so repeated loads leave one handler and one answer.
    StopListening();
    AppsFlyerWrapper::OnConversionDataReceived().Add(&s_HandlerTag, &HandleConversionData);
}

void AppsFlyerController::StopListening() {
    AppsFlyerWrapper::OnConversionDataReceived().RemoveAll(&s_HandlerTag);
}

void AppsFlyerController::HandleConversionData(bool, const ConversionData& conversionData) {
    // Unsubscribes and stores the decision before raising, so a subscriber that loads again from
    // its callback gets none and does not start a second round.
    StopListening();
    StoreDecided();
    const ConversionData::Parameters parameters = conversionData.GetUrlParametersFromData(true);
    if (parameters.empty())
        NoneEvent().Raise();
    else
        FoundEvent().Raise(parameters);
}

void AppsFlyerController::StoreDecided() {
    Engine::StoredSettings::SetInt(AppsFlyer_InstallPromotionProcessed, 1);
}

} // namespace PelkBiz
