#pragma once

#include "engine/core/math/Bounds.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Plane.h"

#include <array>

namespace Engine {

class Camera;

// Visibility worked out now, from where things are in the middle of a frame, beside Renderer::IsVisible (what
// the last render drew) and the became-visible / became-invisible callbacks (after each render).
class GeometryUtility {
public:
    using FrustumPlanes = std::array<Plane, 6>;
    // The six planes of the camera's view as it is now, normals pointing inwards: left, right, bottom, top,
    // near, far.
    static FrustumPlanes CalculateFrustumPlanes(const Camera& camera);
    // The same from a world-to-clip matrix (projection x world-to-camera).
    static FrustumPlanes CalculateFrustumPlanes(const Matrix4x4& worldToProjection);
    // True when the box is inside the planes or crosses them (a box touching a plane counts as inside);
    // false when it lies wholly outside one of them, or
    // is not a number anywhere.
    static bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds);
};

} // namespace Engine
