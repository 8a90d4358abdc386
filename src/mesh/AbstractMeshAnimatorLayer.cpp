/*
 * Registers the layer base for reflection as an abstract behaviour.
 */
#include "src/mesh/AbstractMeshAnimatorLayer.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkMesh::AbstractMeshAnimatorLayer, "PelkMesh.AbstractMeshAnimatorLayer") {
    type.Base<Engine::Behaviour>().Abstract();
}
