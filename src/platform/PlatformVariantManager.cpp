/*
 * Registers the active variant and the list of variants as reflected fields, on top of the
 * Behaviour base.
 */
#include "src/platform/PlatformVariantManager.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlatform::PlatformVariantManager, "PelkPlatform.PlatformVariantManager") {
    type.Base<Engine::Behaviour>()
        .Field("m_ActivePlatformVariant", &Self::m_ActivePlatformVariant)
        .Field("m_AllPlatformVariants", &Self::m_AllPlatformVariants);
}
