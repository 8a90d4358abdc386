/*
 * Binds the kind's private fields to text names for the engine's reflection, on top of the
 * settings asset base; a new authored field needs its own entry here.
 */
#include "src/game/moments/MomentInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Moments::MomentInfo, "Aerivo.Moments.MomentInfo") {
    type.Base<Engine::SettingsAsset>()
        .Field("m_MomentName", &Self::m_MomentName)
        .Field("m_Priority", &Self::m_Priority)
        .Field("m_PriorityDoesDecay", &Self::m_PriorityDoesDecay)
        .Field("m_View", &Self::m_View)
        .Field("m_ViewPrefab", &Self::m_ViewPrefab)
        .Field("m_PassengerSpawnSet", &Self::m_PassengerSpawnSet)
        .Field("m_PassengerReaction", &Self::m_PassengerReaction);
}
