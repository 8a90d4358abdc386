#pragma once

#include "src/biz/ISocialSharePlatform.h"

namespace PelkBiz {

// Logs the share and reports it as done.
class SocialShareMockPlatform : public ISocialSharePlatform {
public:
    void SocialShare(const std::string& link, const std::string& text, std::function<void(bool)> completion) override;
};

} // namespace PelkBiz
