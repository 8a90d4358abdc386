#pragma once

#include <functional>
#include <string>

namespace PelkBiz {

// Personal invite links; the completion (when given) gets the link, or "" when none could be made.
class IShareInviteUrlPlatform {
public:
    virtual ~IShareInviteUrlPlatform() = default;
    virtual void GenerateShareInviteUrl(const std::string& channel, const std::string& campaign,
                                        const std::string& linkTemplateId,
                                        std::function<void(const std::string&)> completion) = 0;
};

} // namespace PelkBiz
