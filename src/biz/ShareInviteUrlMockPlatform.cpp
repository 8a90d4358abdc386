/*
 * Answers an invite request on the spot: the completion, when there is one, runs before the call
 * returns. The template id is ignored, and channel and campaign go to the log alone.
 */
#include "src/biz/ShareInviteUrlMockPlatform.h"

#include "src/biz/BizSettings.h"

#include "engine/core/Log.h"

namespace PelkBiz {

void ShareInviteUrlMockPlatform::GenerateShareInviteUrl(const std::string& channel, const std::string& campaign,
                                                        const std::string&,
                                                        std::function<void(const std::string&)> completion) {
    Engine::Log::InfoFormat("GenerateShareInviteUrl Mock Platform\nChannel: {0}\nCampaign: {1}", channel, campaign);
    if (completion) completion(BizSettings::Instance()->InviteMockUrl());
}

} // namespace PelkBiz
