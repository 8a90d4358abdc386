#pragma once

#include "src/core/resources/IResourceReference.h"

#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <string>

namespace PelkCore::Resources {

// Names an asset by guid; where it loads from is looked up in the resource map on every read (nothing cached),
// so the answers follow the map. Authored as a settings asset or made by code and given a guid.
//
// Guid() here is the referenced asset's guid; the reference's own file guid stays SettingsAsset::Guid().
class ResourceReference : public Engine::SettingsAsset, public IResourceReference {
    ENGINE_TYPE_ACCESS(ResourceReference);

public:
    std::string Guid() const override { return m_ReferencedGuid; }
    // Assigns only when the value differs.
    void SetGuid(std::string guid);

    // Resource-map lookups: InvalidOperationException when the map is missing, empty when it lacks the guid.
    std::string AssetBundleName() const override;
    std::string AssetPath() const override;
    std::string ResourcePath() const override;

private:
    std::string m_ReferencedGuid;
};

} // namespace PelkCore::Resources
