/*
 * Loads the business layer's settings asset once, keeps it, and picks a server host by service
 * mode. Instance gives an empty object when the resource is missing, so callers read empty hosts
 * instead of testing for null. ServiceHost and SetServiceHost follow the same rule: Staging and
 * Production have a stored host, the other modes have none.
 */
#include "src/biz/BizSettings.h"

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"

ENGINE_TYPE(PelkBiz::BizSettings, "PelkBiz.BizSettings") {
    type.Base<Engine::SettingsAsset>()
        .Field("m_TrackHost", &Self::m_TrackHost)
        .Field("m_ServiceStagingHost", &Self::m_ServiceStagingHost)
        .Field("m_ServiceProductionHost", &Self::m_ServiceProductionHost)
        .Field("m_ParentsStagingHost", &Self::m_ParentsStagingHost)
        .Field("m_ParentsProductionHost", &Self::m_ParentsProductionHost)
        .Field("m_TokenDebug", &Self::m_TokenDebug)
        .Field("m_TokenRelease", &Self::m_TokenRelease)
        .Field("m_InviteMockUrl", &Self::m_InviteMockUrl);
}

namespace PelkBiz {

namespace {

Engine::Asset<BizSettings> s_Instance;

// Letting go of the asset makes the next Instance call load the resource again.
void ResetSettings() {
    s_Instance = nullptr;
}

ENGINE_STATIC_RESET(ResetSettings);

// ServiceHost returns a reference, so the empty answer needs an object that outlives the call.
const std::string s_None;

} // namespace

Engine::Asset<BizSettings> BizSettings::Instance() {
    if (s_Instance) return s_Instance;
    s_Instance = Engine::Resources::Load<BizSettings>(ResourceName);
    if (!s_Instance) {
        Engine::Log::Error("[PelkBiz] The settings \"PelkBizSettings\" are missing: the business services have no "
                           "servers.");
        // Kept like a loaded asset, so later calls return at the first test and neither repeat the
        // load nor the error.
        s_Instance = std::make_shared<BizSettings>();
    }
    return s_Instance;
}

const std::string& BizSettings::ServiceHost(ServiceMode mode) const {
    switch (mode) {
        case ServiceMode::Staging:
            return m_ServiceStagingHost;
        case ServiceMode::Production:
            return m_ServiceProductionHost;
        case ServiceMode::Development:
        case ServiceMode::Disabled:
            break;
    }
    return s_None;
}

void BizSettings::SetServiceHost(ServiceMode mode, std::string host) {
    switch (mode) {
        case ServiceMode::Staging:
            m_ServiceStagingHost = std::move(host);
            break;
        case ServiceMode::Production:
            m_ServiceProductionHost = std::move(host);
            break;
        // These modes have no field, so the host passed in is dropped.
        case ServiceMode::Development:
        case ServiceMode::Disabled:
            break;
    }
}

} // namespace PelkBiz
