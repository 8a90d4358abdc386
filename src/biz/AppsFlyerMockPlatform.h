#pragma once

#include "src/biz/IAppsFlyerPlatform.h"

namespace PelkBiz {

// Attribution where there is no SDK: one second after set-up, an empty answer ("{}") to whichever listener is in
// the loaded scenes.
class AppsFlyerMockPlatform : public IAppsFlyerPlatform {
public:
    static constexpr float AnswerDelaySeconds = 1.0f;

    void Initialize(const std::string& apiKey, const std::string& appId, AppsFlyerListener* appsFlyerListener) override;
    void EnableCoppaCompliance() override {}
    void DisableCoppaCompliance() override {}
};

} // namespace PelkBiz
