/*
 * Lets an owner's own code act as a renderer. The box set here gives GetBounds its answer, and
 * Draw passes the camera's CustomDraw through the virtual OnCustomDraw to the stored handler.
 */
#include "engine/render/CustomDrawRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

#include <cmath>

ENGINE_TYPE(Engine::CustomDrawRenderer, "Engine.CustomDrawRenderer") {
    type.Base<Engine::Renderer>();
}

namespace Engine {

// The handler is missing from this list on purpose of ownership, so a clone's is empty and the
// base OnCustomDraw does nothing until one is set.
CustomDrawRenderer::CustomDrawRenderer(const CustomDrawRenderer& other)
    : Renderer(other), m_WorldBounds(other.m_WorldBounds), m_HasWorldBounds(other.m_HasWorldBounds) {}

void CustomDrawRenderer::SetWorldBounds(const Bounds& bounds) {
    const Vector3& c = bounds.center;
    const Vector3& e = bounds.extents;
    // All six values are checked before either member is written, so a refusal changes nothing.
    for (float value : {c.x, c.y, c.z, e.x, e.y, e.z})
        if (!std::isfinite(value)) {
            Log::Error("CustomDrawRenderer: world bounds must be finite; the old bounds are kept.", this);
            return;
        }
    m_WorldBounds = bounds;
    m_HasWorldBounds = true;
}

Bounds CustomDrawRenderer::GetBounds() const {
    if (m_HasWorldBounds) return m_WorldBounds;
    return Bounds(GetTransform()->Position(), Vector3::Zero());
}

void CustomDrawRenderer::Draw(const CustomDraw& draw) {
    OnCustomDraw(draw);
}

void CustomDrawRenderer::OnCustomDraw(const CustomDraw& draw) {
    if (m_Handler) m_Handler(*this, draw);
}

} // namespace Engine
