#pragma once

#include "src/biz/IShareInviteUrlPlatform.h"

namespace PelkBiz {

// Invite links from the attribution SDK, answered through the attribution listener. Without that listener (no
// attribution request was made yet) the link cannot be asked for and the completion gets "" at once.
class ShareInviteUrlAndroidPlatform : public IShareInviteUrlPlatform {
public:
    static constexpr const char* ChannelParameter = "channel";
    static constexpr const char* CampaignParameter = "campaign";

    ~ShareInviteUrlAndroidPlatform() override;

    void GenerateShareInviteUrl(const std::string& channel, const std::string& campaign,
                                const std::string& linkTemplateId,
                                std::function<void(const std::string&)> completion) override;

private:
    void OnInviteLinkGenerated(bool success, const std::string& link);
    void RemoveHandler();
    void Complete(const std::string& link);

    std::function<void(const std::string&)> m_LinkGeneratedAction;
};

} // namespace PelkBiz
