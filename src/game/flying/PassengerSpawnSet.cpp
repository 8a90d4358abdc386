/*
 * Finds spawn entries by passenger type with a linear search. The prefab and reference lookups
 * both go through GetConfig, so they agree on the entry.
 */
#include "src/game/flying/PassengerSpawnSet.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::PassengerSpawnSet, "Aerivo.Flying.PassengerSpawnSet") {
    type.Base<Engine::SettingsAsset>().Field("m_Passengers", &Self::m_Passengers);
}

namespace Aerivo::Flying {

// The result points into m_Passengers, so it holds only while that vector is unchanged.
const PassengerSpawnConfig* PassengerSpawnSet::GetConfig(Aerivo::PassengerType type) const {
    for (const PassengerSpawnConfig& config : m_Passengers)
        if (config.m_PassengerType == type) return &config;
    return nullptr;
}

Engine::GameObject* PassengerSpawnSet::GetPrefab(Aerivo::PassengerType type) const {
    const PassengerSpawnConfig* config = GetConfig(type);
    // Also null for an entry that has just a resource reference, which is not loaded here.
    return config ? config->m_Prefab.get() : nullptr;
}

PelkCore::Resources::ResourceReference* PassengerSpawnSet::GetResourceReference(Aerivo::PassengerType type) const {
    const PassengerSpawnConfig* config = GetConfig(type);
    return config ? config->m_Resource.get() : nullptr;
}

} // namespace Aerivo::Flying
