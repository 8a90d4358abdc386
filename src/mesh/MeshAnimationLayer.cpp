/*
 * Registers the layer's mesh list, which is its whole state.
 */
#include "src/mesh/MeshAnimationLayer.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkMesh::MeshAnimationLayer, "PelkMesh.MeshAnimationLayer") {
    type.Field("m_Meshes", &Self::m_Meshes);
}
