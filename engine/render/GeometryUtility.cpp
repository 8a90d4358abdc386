#include "engine/render/GeometryUtility.h"

#include "engine/render/Camera.h"

#include <cmath>

namespace Engine {

GeometryUtility::FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
}

GeometryUtility::FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    // A clip-space point is inside when -w <= x, y, z <= w: each bound is the w row plus or minus another row.
    const Vector4 x = m.GetRow(0), y = m.GetRow(1), z = m.GetRow(2), w = m.GetRow(3);
    auto plane = [](const Vector4& row) { return Plane(Vector3(row.x, row.y, row.z), row.w); };
    return {plane(w + x), plane(w - x), plane(w + y), plane(w - y), plane(w + z), plane(w - z)};
}

bool GeometryUtility::TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds) {
    const Vector3 c = bounds.center, s = bounds.extents;
    // A box that is not a number anywhere is nowhere, so in no view.
    if (!std::isfinite(c.x + c.y + c.z + s.x + s.y + s.z)) return false;
    for (const Plane& plane : planes) {
        // The corner farthest along the normal: if even that one is behind the plane, the whole box is.
        const Vector3 e = bounds.extents;
        const float reach =
            e.x * std::abs(plane.normal.x) + e.y * std::abs(plane.normal.y) + e.z * std::abs(plane.normal.z);
        if (plane.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}

} // namespace Engine
