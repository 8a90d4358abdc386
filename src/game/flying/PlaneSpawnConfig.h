#pragma once

#include "src/core/resources/ResourceReference.h"
#include "src/game/PlaneType.h"

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeDeclaration.h"

#include <string>

namespace Aerivo::Flying {

// One plane model: its type and its object template, held directly or by resource reference.
class PlaneSpawnConfig {
public:
    Aerivo::PlaneType PlaneType() const { return m_PlaneType; }
    PelkCore::Resources::ResourceReference* ResourceReference() const { return m_Resource.get(); }
    Engine::GameObject* Prefab() const { return m_Prefab.get(); }
    // The reference's resource path; empty without a reference.
    std::string ResourcePath() const { return m_Resource ? m_Resource->ResourcePath() : std::string(); }

    Aerivo::PlaneType m_PlaneType = Aerivo::PlaneType::Unknown;
    Engine::Asset<PelkCore::Resources::ResourceReference> m_Resource;
    Engine::Asset<Engine::GameObject> m_Prefab;
};

} // namespace Aerivo::Flying
