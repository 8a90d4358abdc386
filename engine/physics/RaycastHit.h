#pragma once

#include "engine/core/math/Vector3.h"

namespace Engine {

class Collider;

// Where a ray met a 3D collider: the world point, the surface normal (facing the ray), the distance along
// the ray and, for a mesh, the index of the triangle (its first index is 3 x triangleIndex); -1 otherwise.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    int triangleIndex = -1;
};

} // namespace Engine
