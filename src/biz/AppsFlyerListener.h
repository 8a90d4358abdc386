#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"

#include <string>

namespace PelkBiz {

// Receives the attribution SDK's callbacks, delivered as native messages to its object
// ("AppsFlyerTrackerCallbacks"), and passes them on.
class AppsFlyerListener : public Engine::Behaviour {
public:
    Engine::EventSink<const std::string&> OnConversionDataReceivedSuccess() {
        return m_OnConversionDataReceivedSuccess;
    }
    Engine::EventSink<const std::string&> OnConversionDataReceivedFailed() { return m_OnConversionDataReceivedFailed; }
    // The success flag and the link ("" on failure).
    Engine::EventSink<bool, const std::string&> OnInviteLinkGenerated() { return m_OnInviteLinkGenerated; }

    // The SDK's callbacks, by the names it calls them.
    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);
    void onInviteLinkGenerated(const std::string& link);
    void onInviteLinkGeneratedFailure(const std::string& error);
    void onOpenStoreLinkGenerated(const std::string& link);

protected:
    void OnDestroy() override;

private:
    // Answers in the SDK's place, without the SDK's own log call.
    friend class AppsFlyerMockPlatform;

    Engine::Event<const std::string&> m_OnConversionDataReceivedSuccess;
    Engine::Event<const std::string&> m_OnConversionDataReceivedFailed;
    Engine::Event<bool, const std::string&> m_OnInviteLinkGenerated;
};

} // namespace PelkBiz
