/*
 * Registers the atlas as a settings asset without fields of its own.
 */
#include "src/mesh/MeshAnimationAtlas.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkMesh::MeshAnimationAtlas, "PelkMesh.MeshAnimationAtlas") {
    type.Base<Engine::SettingsAsset>();
}
