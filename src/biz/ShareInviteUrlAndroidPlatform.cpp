/*
 * Asks the attribution SDK for an invite link and hands the answer to one stored completion. A
 * request stores the completion, subscribes this object to the listener's event and gives the SDK
 * the name of the listener's game object; the event then unsubscribes and completes. Failure
 * reaches the caller as an empty link.
 */
#include "src/biz/ShareInviteUrlAndroidPlatform.h"

#include "src/biz/AppsFlyerAndroidPlatform.h"
#include "src/biz/AppsFlyerListener.h"
#include "src/biz/AppsFlyerWrapper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <map>

namespace PelkBiz {

// The subscribed handler captures this object, so it has to leave the listener before the object
// is gone.
ShareInviteUrlAndroidPlatform::~ShareInviteUrlAndroidPlatform() {
    RemoveHandler();
}

void ShareInviteUrlAndroidPlatform::GenerateShareInviteUrl(const std::string& channel, const std::string& campaign,
                                                           const std::string& linkTemplateId,
                                                           std::function<void(const std::string&)> completion) {
    m_LinkGeneratedAction = std::move(completion);
    // An empty id is not passed on, so it does not overwrite one set by an earlier request.
    if (!linkTemplateId.empty()) AppsFlyerAndroidPlatform::SetAppInviteOneLinkID(linkTemplateId);
    const std::map<std::string, std::string> parameters = {{ChannelParameter, channel}, {CampaignParameter, campaign}};
    AppsFlyerListener* listener = AppsFlyerWrapper::SDKListener();
    if (!listener) {
        Engine::Log::Error("[ShareInviteUrlAndroidPlatform] no invite link before the attribution SDK was started "
                           "(AppsFlyerWrapper.LoadConversionData)");
        Complete(std::string());
        return;
    }
    // Removing first keeps this object to one subscription when a request is repeated before the
    // answer.
    listener->OnInviteLinkGenerated().RemoveAll(this);
    listener->OnInviteLinkGenerated().Add(
        this, [this](bool success, const std::string& link) { OnInviteLinkGenerated(success, link); });
    AppsFlyerAndroidPlatform::GenerateUserInviteLink(parameters, listener->GetGameObject()->Name());
}

void ShareInviteUrlAndroidPlatform::OnInviteLinkGenerated(bool success, const std::string& link) {
    // Unsubscribes before completing: the completion may request the next link, and removing
    // afterwards would drop that request's new handler.
    RemoveHandler();
    Complete(success ? link : std::string());
}

void ShareInviteUrlAndroidPlatform::RemoveHandler() {
    if (AppsFlyerListener* listener = AppsFlyerWrapper::SDKListener())
        listener->OnInviteLinkGenerated().RemoveAll(this);
}

void ShareInviteUrlAndroidPlatform::Complete(const std::string& link) {
    // Forgotten before it runs: the completion may ask for the next link.
    if (std::function<void(const std::string&)> action = std::exchange(m_LinkGeneratedAction, nullptr)) action(link);
}

} // namespace PelkBiz
