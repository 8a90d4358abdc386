#pragma once

#include "src/game/flying/PlaneSpawnConfig.h"

#include "engine/data/SettingsAsset.h"

#include <vector>

namespace Aerivo::Flying {

// Which object template belongs to which plane type; the first entry of a type wins.
class PlaneSpawnSet : public Engine::SettingsAsset {
public:
    const PlaneSpawnConfig* GetConfig(Aerivo::PlaneType type) const;
    Engine::GameObject* GetPrefab(Aerivo::PlaneType type) const;
    PelkCore::Resources::ResourceReference* GetPlaneResourceReference(Aerivo::PlaneType type) const;

    std::vector<PlaneSpawnConfig> m_Planes;
};

} // namespace Aerivo::Flying
