/*
 * Registers the five stored values of a marker pose with reflection; the flip test and angles are
 * methods and stay out.
 */
#include "src/mesh/MarkerAnimationFrame.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkMesh::MarkerAnimationFrame, "PelkMesh.MarkerAnimationFrame") {
    type.Field("Active", &Self::active)
        .Field("Position", &Self::position)
        .Field("Rotation", &Self::rotation)
        .Field("Scale", &Self::scale)
        .Field("Skew", &Self::skew);
}
