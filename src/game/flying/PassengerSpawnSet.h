#pragma once

#include "src/game/flying/PassengerSpawnConfig.h"

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Aerivo::Flying {

// Which object template belongs to which passenger type; the first entry of a type wins. The game's own set is
// the built-in resource "Passengers"; the photo views hold sets of their own.
class PassengerSpawnSet : public Engine::SettingsAsset {
public:
    static constexpr const char* ResourceName = "Passengers";

    const std::vector<PassengerSpawnConfig>& Passengers() const { return m_Passengers; }
    const PassengerSpawnConfig* GetConfig(Aerivo::PassengerType type) const;
    // Both none for a type without an entry.
    Engine::GameObject* GetPrefab(Aerivo::PassengerType type) const;
    PelkCore::Resources::ResourceReference* GetResourceReference(Aerivo::PassengerType type) const;

    std::vector<PassengerSpawnConfig> m_Passengers;
};

} // namespace Aerivo::Flying
