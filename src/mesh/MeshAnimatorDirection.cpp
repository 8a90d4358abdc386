/*
 * Registers both playback directions by name with the engine's reflection.
 */
#include "src/mesh/MeshAnimatorDirection.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkMesh::MeshAnimatorDirection, "PelkMesh.MeshAnimatorDirection") {
    type.Value("Forward", Self::Forward).Value("Reverse", Self::Reverse);
}
