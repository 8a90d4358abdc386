#pragma once

#include "src/biz/IShareInviteUrlPlatform.h"

namespace PelkBiz {

// Logs the request and answers with the fixed address of the layer's settings ("PelkBizSettings").
class ShareInviteUrlMockPlatform : public IShareInviteUrlPlatform {
public:
    void GenerateShareInviteUrl(const std::string& channel, const std::string& campaign,
                                const std::string& linkTemplateId,
                                std::function<void(const std::string&)> completion) override;
};

} // namespace PelkBiz
