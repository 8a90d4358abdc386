/*
 * Registers the three render modes by name with the engine's reflection.
 */
#include "src/mesh/MeshAnimatorRenderMode.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkMesh::MeshAnimatorRenderMode, "PelkMesh.MeshAnimatorRenderMode") {
    type.Value("Auto", Self::Auto).Value("Default", Self::Default).Value("Canvas", Self::Canvas);
}
