#pragma once

#include "src/core/resources/ResourceReference.h"

#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Aerivo::Utility {

// The assets whose resource references a build collects: the references found in SourceObjects less Exclusions
// go to CollectedReferences, which a build may clear afterwards. The build tools fill it; the game only carries it.
class ResourceReferenceCollector : public Engine::SettingsAsset {
public:
    bool ClearAfterBuild() const { return m_ClearAfterBuild; }
    const std::vector<Engine::Asset<Engine::Object>>& SourceObjects() const { return m_SourceObjects; }
    const std::vector<Engine::Asset<PelkCore::Resources::ResourceReference>>& Exclusions() const {
        return m_Exclusions;
    }
    const std::vector<Engine::Asset<Engine::Object>>& CollectedReferences() const { return m_CollectedReferences; }
    void SetCollectedReferences(std::vector<Engine::Asset<Engine::Object>> references) {
        m_CollectedReferences = std::move(references);
    }

private:
    ENGINE_TYPE_ACCESS(ResourceReferenceCollector);

    bool m_ClearAfterBuild = false;
    std::vector<Engine::Asset<Engine::Object>> m_SourceObjects;
    std::vector<Engine::Asset<PelkCore::Resources::ResourceReference>> m_Exclusions;
    std::vector<Engine::Asset<Engine::Object>> m_CollectedReferences;
};

} // namespace Aerivo::Utility
