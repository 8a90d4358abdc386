#pragma once

#include "engine/data/TypeDeclaration.h"
#include "engine/physics2d/Collider2D.h"

namespace Engine {

// An open chain of two-sided segments through the points (local space). Points closer than the physics
// library's tolerance to the previous one are skipped.
class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D();
    const std::vector<Vector2>& Points() const { return m_Points; }
    int PointCount() const { return static_cast<int>(m_Points.size()); }
    // Fewer than 2 points is refused (logged); the shape is rebuilt at once.
    void SetPoints(std::vector<Vector2> points);
    void GetShapes(std::vector<ColliderShape2D>& out) const override;

private:
    ENGINE_TYPE_ACCESS(EdgeCollider2D);
    std::vector<Vector2> m_Points;
};

} // namespace Engine
