#include "src/game/flying/PlaneSpawnSet.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::PlaneSpawnSet, "Aerivo.Flying.PlaneSpawnSet") {
    type.Base<Engine::SettingsAsset>().Field("m_Planes", &Self::m_Planes);
}

namespace Aerivo::Flying {

const PlaneSpawnConfig* PlaneSpawnSet::GetConfig(Aerivo::PlaneType type) const {
    for (const PlaneSpawnConfig& config : m_Planes)
        if (config.PlaneType() == type) return &config;
    return nullptr;
}

Engine::GameObject* PlaneSpawnSet::GetPrefab(Aerivo::PlaneType type) const {
    const PlaneSpawnConfig* config = GetConfig(type);
    return config ? config->Prefab() : nullptr;
}

PelkCore::Resources::ResourceReference* PlaneSpawnSet::GetPlaneResourceReference(Aerivo::PlaneType type) const {
    const PlaneSpawnConfig* config = GetConfig(type);
    return config ? config->ResourceReference() : nullptr;
}

} // namespace Aerivo::Flying
