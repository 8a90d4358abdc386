#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Aerivo::Utility {

// A list of assets for the build tools to take out of the built-in resources. The game only carries it.
class DeResourcifier : public Engine::SettingsAsset {
public:
    const std::vector<Engine::Asset<Engine::Object>>& SourceObjects() const { return m_SourceObjects; }

private:
    ENGINE_TYPE_ACCESS(DeResourcifier);

    std::vector<Engine::Asset<Engine::Object>> m_SourceObjects;
};

} // namespace Aerivo::Utility
