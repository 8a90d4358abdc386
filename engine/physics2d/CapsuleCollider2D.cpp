/*
 * Builds a capsule from simpler primitives, working in across and along lengths so that one
 * calculation serves both directions. Setters store the value and then call ShapeChanged.
 */
#include "engine/physics2d/CapsuleCollider2D.h"

#include "engine/core/Log.h"

namespace Engine {

void CapsuleCollider2D::SetSize(const Vector2& size) {
    if (!(size.x >= 0.0f) || !(size.y >= 0.0f)) {
        Log::Error("A CapsuleCollider2D's size cannot be negative.", this);
        return;
    }
    m_Size = size;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    m_Direction = direction;
    ShapeChanged();
}

void CapsuleCollider2D::GetShapes(std::vector<ColliderShape2D>& out) const {
    const bool vertical = m_Direction == CapsuleDirection2D::Vertical;
    const float across = vertical ? m_Size.x : m_Size.y;
    const float along = vertical ? m_Size.y : m_Size.x;
    const float radius = across * 0.5f;
    // Default size (0.5, 1), vertical: radius 0.25, half 0.25, so the circles sit at y = 0.25 and
    // -0.25. The clamp stops a size wider than long from giving a negative half.
    const float half = Mathf::Max(0.0f, along * 0.5f - radius); // centre of each rounded end
    const Vector2 axis = vertical ? Vector2(0.0f, half) : Vector2(half, 0.0f);
    const Vector2 o = Offset();
    out.push_back({ColliderShape2D::Kind::Circle, {o + axis}, radius});
    // With no straight part both ends coincide, so one circle is enough and a flat box is avoided.
    if (half <= 0.0f) return;
    out.push_back({ColliderShape2D::Kind::Circle, {o - axis}, radius});
    const Vector2 h = vertical ? Vector2(radius, half) : Vector2(half, radius);
    out.push_back({ColliderShape2D::Kind::Polygon,
                   {o + Vector2(-h.x, -h.y), o + Vector2(h.x, -h.y), o + Vector2(h.x, h.y), o + Vector2(-h.x, h.y)},
                   0.0f});
}

} // namespace Engine
