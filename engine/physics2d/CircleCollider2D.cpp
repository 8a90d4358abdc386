/*
 * Describes itself as one circle centred on the offset, with the radius unscaled; a new radius is
 * checked, stored, then announced through ShapeChanged.
 */
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/data/Reflect.h"

#include "engine/core/Log.h"

namespace Engine {

void CircleCollider2D::SetRadius(float radius) {
    // Negated so that NaN is refused as well.
    if (!(radius >= 0.0f)) {
        Log::Error("A CircleCollider2D's radius cannot be negative.", this);
        return;
    }
    m_Radius = radius;
    ShapeChanged();
}

void CircleCollider2D::GetShapes(std::vector<ColliderShape2D>& out) const {
    out.push_back({ColliderShape2D::Kind::Circle, {Offset()}, m_Radius});
}

} // namespace Engine

ENGINE_TYPE(Engine::CircleCollider2D, "Engine.CircleCollider2D") {
    type.Base<Engine::Collider2D>().Field("m_Radius", &Self::m_Radius);
}
