#pragma once

#include "src/biz/IShareInviteUrlPlatform.h"

#include <memory>

namespace PelkBiz {

// The layer's invite links; made by the attribution SDK unless another platform is set.
class ShareInviteUrlUtil {
public:
    static IShareInviteUrlPlatform& Platform();
    // A null platform restores the SDK's.
    static void SetPlatform(std::unique_ptr<IShareInviteUrlPlatform> platform);

    static void GenerateShareInviteUrl(const std::string& channel, const std::string& campaign,
                                       const std::string& linkTemplateId,
                                       std::function<void(const std::string&)> completion) {
        Platform().GenerateShareInviteUrl(channel, campaign, linkTemplateId, std::move(completion));
    }
};

} // namespace PelkBiz
