#pragma once

#include <string>

namespace PelkBiz {

class AppsFlyerListener;

// The calls into the attribution SDK.
class IAppsFlyerPlatform {
public:
    virtual ~IAppsFlyerPlatform() = default;
    // Sets the SDK up with the developer key and the app's identifier; its callbacks go to the listener.
    virtual void Initialize(const std::string& apiKey, const std::string& appId,
                            AppsFlyerListener* appsFlyerListener) = 0;
    // Anonymizes the user (on) or not (off).
    virtual void EnableCoppaCompliance() = 0;
    virtual void DisableCoppaCompliance() = 0;
};

} // namespace PelkBiz
