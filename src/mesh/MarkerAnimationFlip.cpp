/*
 * Registers the flip values with reflection under the names None, Horizontal and Vertical.
 */
#include "src/mesh/MarkerAnimationFlip.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkMesh::MarkerAnimationFlip, "PelkMesh.MarkerAnimationFlip") {
    type.Value("None", Self::None).Value("Horizontal", Self::Horizontal).Value("Vertical", Self::Vertical);
}
