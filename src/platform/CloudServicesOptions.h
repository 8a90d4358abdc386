#pragma once

#include "src/core/menu/CreateAssetAttribute.h"

#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <string>

namespace PelkPlatform {

// The project's cloud-service identity, used for crash reporting; nothing in the app reads it.
class CloudServicesOptions : public Engine::SettingsAsset {
    ENGINE_TYPE_ACCESS(CloudServicesOptions);

public:
    static inline const PelkCore::Menu::CreateAssetAttribute CreateAssetMenu{"Pelk/Platform"};

    const std::string& ProjectId() const { return m_ProjectId; }
    const std::string& ProjectName() const { return m_ProjectName; }

private:
    std::string m_ProjectId;
    std::string m_ProjectName;
};

} // namespace PelkPlatform
