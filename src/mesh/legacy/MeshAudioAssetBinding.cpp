/*
 * Registers the binding's clips and frame number for reflection, without a base type.
 */
#include "src/mesh/legacy/MeshAudioAssetBinding.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkEngine::MeshAudioAssetBinding, "PelkEngine.MeshAudioAssetBinding") {
    type.Field("m_AudioClips", &Self::m_AudioClips).Field("m_Frame", &Self::m_Frame);
}
