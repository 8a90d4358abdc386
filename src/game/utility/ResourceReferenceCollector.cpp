/*
 * Registers the collector's settings and its result list with the engine's reflection under fixed
 * field names; there is no runtime logic here.
 */
#include "src/game/utility/ResourceReferenceCollector.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Utility::ResourceReferenceCollector, "Aerivo.Utility.ResourceReferenceCollector") {
    type.Base<Engine::SettingsAsset>()
        .Field("m_ClearAfterBuild", &Self::m_ClearAfterBuild)
        .Field("m_SourceObjects", &Self::m_SourceObjects)
        .Field("m_Exclusions", &Self::m_Exclusions)
        .Field("m_CollectedReferences", &Self::m_CollectedReferences);
}
