/*
 * Registers a spawn entry's passenger type, resource reference and prefab with reflection under
 * their field names.
 */
#include "src/game/flying/PassengerSpawnConfig.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::PassengerSpawnConfig, "Aerivo.Flying.PassengerSpawnConfig") {
    type.Field("m_PassengerType", &Self::m_PassengerType)
        .Field("m_Resource", &Self::m_Resource)
        .Field("m_Prefab", &Self::m_Prefab);
}
