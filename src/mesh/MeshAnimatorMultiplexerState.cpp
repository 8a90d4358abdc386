/*
 * Registers the three states of the key tables by name with the engine's reflection.
 */
#include "src/mesh/MeshAnimatorMultiplexerState.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkMesh::MeshAnimatorMultiplexerState, "PelkMesh.MeshAnimatorMultiplexerState") {
    type.Value("Unknown", Self::Unknown).Value("Generate", Self::Generate).Value("Ready", Self::Ready);
}
