/*
 * Turns one outline into convex pieces and hands them out as polygon shapes. SetPoints checks the
 * input, works on a counter-clockwise copy, and keeps that copy whole or cuts it into triangles.
 * The members are replaced only after every check has passed, so a refused outline leaves the old
 * one in use. GetShapes reads just the pieces.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr size_t MaxPieceVertices = 8;

// Positive when o, a, b turn counter-clockwise, 0 when they lie on one line: (0,0), (1,0), (0,1)
// gives 1.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<Vector2>& p) {
    float area = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& a = p[i];
        const Vector2& b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Expects counter-clockwise points; a straight corner (0) passes, only a right turn fails.
bool IsConvex(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0.0f) return false;
    return true;
}

bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    // Points on an edge count as inside, so a vertex touching a candidate ear blocks it.
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Splits a counter-clockwise simple outline into triangles by clipping ears; false for an outline that
// crosses itself.
bool Triangulate(std::vector<Vector2> p, std::vector<std::vector<Vector2>>& out) {
    // Every pass removes one vertex or gives up, so the loop ends; n points yield at most n - 2
    // triangles.
    while (p.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            const size_t ia = (i + p.size() - 1) % p.size(), ib = (i + 1) % p.size();
            const Vector2 a = p[ia], b = p[i], c = p[ib];
            const float corner = Cross(a, b, c);
            if (corner == 0.0f) { // a straight or doubled point adds nothing
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
            // An inward corner cannot be an ear.
            if (corner < 0.0f) continue;
            bool empty = true;
            for (size_t j = 0; j < p.size() && empty; ++j)
                if (j != ia && j != i && j != ib && InTriangle(p[j], a, b, c)) empty = false;
            if (!empty) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) return false;
    }
    if (p.size() == 3 && Cross(p[0], p[1], p[2]) > 0.0f) out.push_back(p);
    return true;
}

} // namespace

PolygonCollider2D::PolygonCollider2D() {
    m_Points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    m_Pieces = {m_Points};
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    if (points.size() < 3) {
        Log::Error("A PolygonCollider2D needs at least 3 points.", this);
        return;
    }
    for (const Vector2& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            Log::Error("A PolygonCollider2D's points must be finite.", this);
            return;
        }
    std::vector<Vector2> outline = points;
    // Only the copy is reversed; Points() keeps the caller's order.
    if (SignedArea(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
    std::vector<std::vector<Vector2>> pieces;
    // An L of 6 points is not convex and becomes 4 triangles; a convex outline of 10 points is
    // over the limit and becomes 8.
    if (IsConvex(outline) && outline.size() <= MaxPieceVertices) {
        pieces.push_back(outline);
    } else if (!Triangulate(outline, pieces)) {
        Log::Error("A PolygonCollider2D's outline crosses itself; the points were not changed.", this);
        return;
    }
    m_Points = std::move(points);
    m_Pieces = std::move(pieces);
    ShapeChanged();
}

void PolygonCollider2D::GetShapes(std::vector<ColliderShape2D>& out) const {
    const Vector2 o = Offset();
    for (const auto& piece : m_Pieces) {
        // The shape holds a copy of the piece, so the offset does not build up over repeated
        // calls.
        ColliderShape2D shape{ColliderShape2D::Kind::Polygon, piece, 0.0f};
        for (Vector2& p : shape.points)
            p += o;
        out.push_back(std::move(shape));
    }
}

} // namespace Engine
