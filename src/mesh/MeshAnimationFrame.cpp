/*
 * Registers a frame's clips and meshes, which are its whole state.
 */
#include "src/mesh/MeshAnimationFrame.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkMesh::MeshAnimationFrame, "PelkMesh.MeshAnimationFrame") {
    type.Field("m_AudioClips", &Self::m_AudioClips).Field("m_Meshes", &Self::m_Meshes);
}
