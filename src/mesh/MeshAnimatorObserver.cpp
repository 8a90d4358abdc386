/*
 * Registers the callback observer as a behaviour with the engine's reflection.
 */
#include "src/mesh/MeshAnimatorObserver.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkMesh::MeshAnimatorObserver, "PelkMesh.MeshAnimatorObserver") {
    type.Base<Engine::Behaviour>();
}
