/*
 * Describes a box as one four-cornered polygon around the offset; a size change is stored first
 * and then passed on through ShapeChanged.
 */
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/data/Reflect.h"

#include "engine/core/Log.h"

namespace Engine {

void BoxCollider2D::SetSize(const Vector2& size) {
    // The negated test also refuses NaN; zero passes.
    if (!(size.x >= 0.0f) || !(size.y >= 0.0f)) {
        Log::Error("A BoxCollider2D's size cannot be negative.", this);
        return;
    }
    m_Size = size;
    ShapeChanged();
}

void BoxCollider2D::GetShapes(std::vector<ColliderShape2D>& out) const {
    // With no offset, size (2, 1) gives h = (1, 0.5), and the corners run counter-clockwise from
    // (-1, -0.5).
    const Vector2 h = m_Size * 0.5f;
    const Vector2 o = Offset();
    out.push_back({ColliderShape2D::Kind::Polygon,
                   {o + Vector2(-h.x, -h.y), o + Vector2(h.x, -h.y), o + Vector2(h.x, h.y), o + Vector2(-h.x, h.y)},
                   0.0f});
}

} // namespace Engine

ENGINE_TYPE(Engine::BoxCollider2D, "Engine.BoxCollider2D") {
    type.Base<Engine::Collider2D>().Field("m_Size", &Self::m_Size);
}
