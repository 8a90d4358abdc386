/*
 * Registers the component's platform field for reflection on top of Engine::Behaviour.
 */
#include "src/platform/PlatformSettingsPrefab.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlatform::PlatformSettingsPrefab, "PelkPlatform.PlatformSettingsPrefab") {
    type.Base<Engine::Behaviour>().Field("m_Platform", &Self::m_Platform);
}
