/*
 * Receives the SDK's answers as texts and passes them on as events. Conversion results are logged
 * through AFLog and then raised to subscribers, app-open attribution is only logged, and both
 * outcomes of an invite link share one event.
 */
#include "src/biz/AppsFlyerListener.h"

#include "src/biz/AppsFlyerAndroidPlatform.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::AppsFlyerListener, "PelkBiz.AppsFlyerListener") {
    // The methods are registered under the names by which they are called from outside, so a
    // rename in C++ must leave these strings alone.
    type.Base<Engine::Behaviour>()
        .Method("onConversionDataSuccess", &Self::onConversionDataSuccess)
        .Method("onConversionDataFail", &Self::onConversionDataFail)
        .Method("onAppOpenAttribution", &Self::onAppOpenAttribution)
        .Method("onAppOpenAttributionFailure", &Self::onAppOpenAttributionFailure)
        .Method("onInviteLinkGenerated", &Self::onInviteLinkGenerated)
        .Method("onInviteLinkGeneratedFailure", &Self::onInviteLinkGeneratedFailure)
        .Method("onOpenStoreLinkGenerated", &Self::onOpenStoreLinkGenerated);
}

namespace PelkBiz {

void AppsFlyerListener::onConversionDataSuccess(const std::string& conversionData) {
    // Logged before raising, so the entry precedes whatever the subscribers do with the data.
    AppsFlyerAndroidPlatform::AFLog("onConversionDataSuccess", conversionData);
    m_OnConversionDataReceivedSuccess.Raise(conversionData);
}

void AppsFlyerListener::onConversionDataFail(const std::string& error) {
    AppsFlyerAndroidPlatform::AFLog("onConversionDataFail", error);
    m_OnConversionDataReceivedFailed.Raise(error);
}

void AppsFlyerListener::onAppOpenAttribution(const std::string& attributionData) {
    AppsFlyerAndroidPlatform::AFLog("onAppOpenAttribution", attributionData);
}

void AppsFlyerListener::onAppOpenAttributionFailure(const std::string& error) {
    AppsFlyerAndroidPlatform::AFLog("onAppOpenAttributionFailure", error);
}

void AppsFlyerListener::onInviteLinkGenerated(const std::string& link) {
    m_OnInviteLinkGenerated.Raise(true, link);
}

void AppsFlyerListener::onInviteLinkGeneratedFailure(const std::string&) {
    // Failure is told by the false flag and an empty link; the error text is not passed on.
    m_OnInviteLinkGenerated.Raise(false, std::string());
}

// Takes the call and does nothing with the link.
void AppsFlyerListener::onOpenStoreLinkGenerated(const std::string&) {}

void AppsFlyerListener::OnDestroy() {
    m_OnConversionDataReceivedSuccess.Clear();
    m_OnConversionDataReceivedFailed.Clear();
}

} // namespace PelkBiz
