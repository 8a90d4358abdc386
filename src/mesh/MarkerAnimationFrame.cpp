#include "src/mesh/MarkerAnimationFrame.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkMesh::MarkerAnimationFrame, "PelkMesh.MarkerAnimationFrame") {
    type.Field("Active", &Self::Active)
        .Field("Position", &Self::Position)
        .Field("Rotation", &Self::Rotation)
        .Field("Scale", &Self::Scale)
        .Field("Skew", &Self::Skew);
}
