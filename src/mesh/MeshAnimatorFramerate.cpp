/*
 * Registers both frame rate modes by name with the engine's reflection.
 */
#include "src/mesh/MeshAnimatorFramerate.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkMesh::MeshAnimatorFramerate, "PelkMesh.MeshAnimatorFramerate") {
    type.Value("Variable", Self::Variable).Value("Fixed", Self::Fixed);
}
