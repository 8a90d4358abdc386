#pragma once

#include "src/biz/ServiceMode.h"

#include "engine/core/Asset.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <string>

namespace PelkBiz {

// The business layer's hosts and tokens, the built-in resource "PelkBizSettings". Hosts are base addresses
// ("https://host" or "https://host:port", no path); an empty host means the layer has no such server, and the
// address built on it is none. The file ships with every field empty, as the hosted-bundle settings do; a
// build that talks to the services fills it in.
class BizSettings : public Engine::SettingsAsset {
    ENGINE_TYPE_ACCESS(BizSettings);

public:
    static constexpr const char* ResourceName = "PelkBizSettings";

    // Loaded on first use and kept; empty settings (every server none) when the resource is missing, logged once.
    static Engine::Asset<BizSettings> Instance();

    // The analytics service's track endpoint host.
    const std::string& TrackHost() const { return m_TrackHost; }
    // The cross-promotion server of Staging and Production; "" for the others (Development asks the loopback
    // development server of ServiceDebug).
    const std::string& ServiceHost(ServiceMode mode) const;
    // The parents' page server, staging and production.
    const std::string& ParentsStagingHost() const { return m_ParentsStagingHost; }
    const std::string& ParentsProductionHost() const { return m_ParentsProductionHost; }
    // The analytics project tokens of development and release builds.
    const std::string& TokenDebug() const { return m_TokenDebug; }
    const std::string& TokenRelease() const { return m_TokenRelease; }
    // The address an invite link stands in with where none can be made.
    const std::string& InviteMockUrl() const { return m_InviteMockUrl; }

    void SetTrackHost(std::string host) { m_TrackHost = std::move(host); }
    void SetServiceHost(ServiceMode mode, std::string host);
    void SetParentsStagingHost(std::string host) { m_ParentsStagingHost = std::move(host); }
    void SetParentsProductionHost(std::string host) { m_ParentsProductionHost = std::move(host); }
    void SetTokenDebug(std::string token) { m_TokenDebug = std::move(token); }
    void SetTokenRelease(std::string token) { m_TokenRelease = std::move(token); }
    void SetInviteMockUrl(std::string url) { m_InviteMockUrl = std::move(url); }

private:
    std::string m_TrackHost;
    std::string m_ServiceStagingHost;
    std::string m_ServiceProductionHost;
    std::string m_ParentsStagingHost;
    std::string m_ParentsProductionHost;
    std::string m_TokenDebug;
    std::string m_TokenRelease;
    std::string m_InviteMockUrl;
};

} // namespace PelkBiz
