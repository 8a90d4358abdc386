/*
 * Registers the trail config's four authored values under their data names, including the private
 * priority, which code reaches through accessors.
 */
#include "src/game/flying/trails/PlaneTrailConfig.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Trails::PlaneTrailConfig, "Aerivo.Flying.Trails.PlaneTrailConfig") {
    type.Field("Prefab", &Self::Prefab)
        .Field("m_Priority", &Self::m_Priority)
        .Field("IsActiveWhenThrottleOn", &Self::IsActiveWhenThrottleOn)
        .Field("IsActiveWhenThrottleOff", &Self::IsActiveWhenThrottleOff);
}
