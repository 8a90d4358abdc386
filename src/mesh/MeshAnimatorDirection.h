/*
 * Declares the forward and reverse choices with fixed numeric values.
 */
#pragma once

namespace PelkMesh {

enum class MeshAnimatorDirection { Forward = 0, Reverse = 1 };

} // namespace PelkMesh
