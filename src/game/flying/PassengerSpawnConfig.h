#pragma once

#include "src/core/resources/ResourceReference.h"
#include "src/game/PassengerType.h"

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeDeclaration.h"

#include <string>

namespace Aerivo::Flying {

// One passenger's object template, held directly or by resource reference (the template wins).
class PassengerSpawnConfig {
public:
    Aerivo::PassengerType PassengerType() const { return m_PassengerType; }
    PelkCore::Resources::ResourceReference* Resource() const { return m_Resource.get(); }
    Engine::GameObject* Prefab() const { return m_Prefab.get(); }
    // The reference's resource path; empty without a reference.
    std::string ResourcePath() const { return m_Resource ? m_Resource->ResourcePath() : std::string(); }

    Aerivo::PassengerType m_PassengerType = Aerivo::PassengerType::Unknown;
    Engine::Asset<PelkCore::Resources::ResourceReference> m_Resource;
    Engine::Asset<Engine::GameObject> m_Prefab;
};

} // namespace Aerivo::Flying
