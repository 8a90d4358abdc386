/*
 * Registers the map element's three string fields with the engine's reflection, each under its
 * name without the prefix.
 */
#include "src/core/submodules/SubmoduleMapElement.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkCore::Submodules::SubmoduleMapElement, "PelkCore.Submodules.SubmoduleMapElement") {
    type.Field("SubmoduleName", &Self::m_SubmoduleName)
        .Field("SubmodulePath", &Self::m_SubmodulePath)
        .Field("SubmoduleType", &Self::m_SubmoduleType);
}
