#pragma once

#include "src/core/resources/ResourceReference.h"
#include "src/game/PassengerType.h"

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Aerivo::Flying {

// One passenger's object template, held directly or by resource reference.
class PassengerSpawnConfig {
public:
    Aerivo::PassengerType m_PassengerType = Aerivo::PassengerType::Unknown;
    Engine::Asset<PelkCore::Resources::ResourceReference> m_Resource;
    Engine::Asset<Engine::GameObject> m_Prefab;
};

// Which object template belongs to which passenger type; the first entry of a type wins.
class PassengerSpawnSet : public Engine::SettingsAsset {
public:
    const PassengerSpawnConfig* GetConfig(Aerivo::PassengerType type) const;
    // Both none for a type without an entry.
    Engine::GameObject* GetPrefab(Aerivo::PassengerType type) const;
    PelkCore::Resources::ResourceReference* GetResourceReference(Aerivo::PassengerType type) const;

    std::vector<PassengerSpawnConfig> m_Passengers;
};

} // namespace Aerivo::Flying
