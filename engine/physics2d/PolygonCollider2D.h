#pragma once

#include "engine/physics2d/Collider2D.h"

namespace Engine {

// A simple polygon (convex or not, any winding) given by its outline in local space. Concave outlines and
// outlines of more than 8 points are split into triangles.
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();
    const std::vector<Vector2>& Points() const { return m_Points; }
    // Fewer than 3 points, a point that is not finite, or an outline that cannot be split into triangles is
    // refused (logged).
    void SetPoints(std::vector<Vector2> points);
    void GetShapes(std::vector<ColliderShape2D>& out) const override;

private:
    std::vector<Vector2> m_Points;
    std::vector<std::vector<Vector2>> m_Pieces; // convex, at most 8 points each
};

} // namespace Engine
