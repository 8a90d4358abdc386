/*
 * Registers both edit modes by name with the engine's reflection.
 */
#include "src/mesh/MeshAnimatorMultiplexerEditMode.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkMesh::MeshAnimatorMultiplexerEditMode, "PelkMesh.MeshAnimatorMultiplexerEditMode") {
    type.Value("Animator", Self::Animator).Value("Everything", Self::Everything);
}
