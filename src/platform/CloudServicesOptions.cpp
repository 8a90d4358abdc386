/*
 * Registers the two identity strings for reflection; they are private and have no setters.
 */
#include "src/platform/CloudServicesOptions.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlatform::CloudServicesOptions, "PelkPlatform.CloudServicesOptions") {
    type.Base<Engine::SettingsAsset>()
        .Field("m_ProjectId", &Self::m_ProjectId)
        .Field("m_ProjectName", &Self::m_ProjectName);
}
