/*
 * Turns a list of points into separate two-point edges, one for each step long enough to be made.
 */
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/data/Reflect.h"

#include "engine/core/Log.h"

namespace Engine {

namespace {
// The physics library's distance tolerance; shorter segments cannot be made.
constexpr float MinimumSegment = 0.005f;
} // namespace

EdgeCollider2D::EdgeCollider2D() : m_Points{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    if (points.size() < 2) {
        Log::Error("An EdgeCollider2D needs at least 2 points.", this);
        return;
    }
    m_Points = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::GetShapes(std::vector<ColliderShape2D>& out) const {
    const Vector2 o = Offset();
    size_t last = 0;
    for (size_t i = 1; i < m_Points.size(); ++i) {
        // Compares squared lengths to avoid a square root. Distance is taken from the last kept
        // point, so short steps add up: x = 0, 0.003, 0.006 yields one edge from 0 to 0.006. If
        // all points coincide, nothing is added.
        if ((m_Points[i] - m_Points[last]).SqrMagnitude() <= MinimumSegment * MinimumSegment) continue;
        out.push_back({ColliderShape2D::Kind::Edge, {o + m_Points[last], o + m_Points[i]}, 0.0f});
        last = i;
    }
}

} // namespace Engine

ENGINE_TYPE(Engine::EdgeCollider2D, "Engine.EdgeCollider2D") {
    type.Base<Engine::Collider2D>().Field("m_Points", &Self::m_Points);
}
