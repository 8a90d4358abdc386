/*
 * Registers the composite animation's two asset fields with the reflection system, on top of the
 * settings-asset base.
 */
#include "src/animation/CompositeAnimation.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkAnimation::CompositeAnimation, "PelkAnimation.CompositeAnimation") {
    type.Base<Engine::SettingsAsset>()
        .Field("m_AudioAnimation", &Self::m_AudioAnimation)
        .Field("m_MeshAnimation", &Self::m_MeshAnimation);
}
