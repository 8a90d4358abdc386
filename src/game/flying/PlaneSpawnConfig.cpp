#include "src/game/flying/PlaneSpawnConfig.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::PlaneSpawnConfig, "Aerivo.Flying.PlaneSpawnConfig") {
    type.Field("m_PlaneType", &Self::m_PlaneType)
        .Field("m_Resource", &Self::m_Resource)
        .Field("m_Prefab", &Self::m_Prefab);
}
