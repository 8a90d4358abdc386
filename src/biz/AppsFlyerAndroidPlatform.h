#pragma once

#include "src/biz/IAppsFlyerPlatform.h"

#include <map>
#include <string>

namespace PelkBiz {

// The attribution SDK's plug-in class on the phone.
class AppsFlyerAndroidPlatform : public IAppsFlyerPlatform {
public:
    static constexpr const char* SdkClass = "AppsFlyer";

    // Logs the SDK's version, initialises it (developer key, app identifier, the listener's object by name) and
    // starts it.
    void Initialize(const std::string& apiKey, const std::string& appId, AppsFlyerListener* appsFlyerListener) override;
    void EnableCoppaCompliance() override;
    void DisableCoppaCompliance() override;

    // The SDK's version text; "" when the SDK does not answer.
    static std::string SdkVersion();
    // The SDK's own log: a tag and a text.
    static void AFLog(const std::string& tag, const std::string& text);
    // An event for the SDK, every value a text.
    static void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& eventValues);
    // The one-link template of the next invite links.
    static void SetAppInviteOneLinkID(const std::string& oneLinkId);
    // Asks for a personal invite link with the parameters; the answer reaches the listener's object by name.
    static void GenerateUserInviteLink(const std::map<std::string, std::string>& parameters,
                                       const std::string& callbackObjectName);
};

} // namespace PelkBiz
