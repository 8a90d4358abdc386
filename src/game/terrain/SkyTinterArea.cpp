/*
 * Joins the current sky controller's tinter list in Start and leaves it in OnDestroy. In between,
 * the controller asks it for a sky colour and the tint object manager for a prop colour; both go
 * through Tint, so sky and props fade over the same distances.
 */
#include "src/game/terrain/SkyTinterArea.h"

#include "src/game/terrain/SkyController.h"

#include "engine/core/Transform.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Terrain::SkyTinterArea, "Aerivo.Terrain.SkyTinterArea") {
    type.Base<Engine::Behaviour>()
        .Field("m_ToColor", &Self::m_ToColor)
        .Field("m_AbsoluteRadius", &Self::m_AbsoluteRadius)
        .Field("m_GradientRadius", &Self::m_GradientRadius)
        .Method("Reset", &Self::Reset);
}

namespace Aerivo::Terrain {

void SkyTinterArea::Reset() {
    const SkyTinterArea initial;
    m_ToColor = initial.m_ToColor;
    m_AbsoluteRadius = initial.m_AbsoluteRadius;
    m_GradientRadius = initial.m_GradientRadius;
}

void SkyTinterArea::Start() {
    if (SkyController* sky = SkyController::Current()) sky->RegisterSkyTinter(this);
}

// Being registered lasts until destruction; disabling the area does not take it off the list.
void SkyTinterArea::OnDestroy() {
    if (SkyController* sky = SkyController::Current()) sky->UnregisterSkyTinter(this);
}

Engine::Color SkyTinterArea::Tint(Engine::Vector3 position, Engine::Color currentColor) {
    const Engine::Vector3 centre = GetTransform()->Position();
    // Only x and y count: the area tints whatever depth the camera or the props are at.
    const float d = Engine::Vector2::Distance({position.x, position.y}, {centre.x, centre.y});
    // Testing the full radius first also covers a gradient radius of 0: every distance then
    // returns here or on the next line, and the division below is not reached.
    if (d >= FullRadius()) return currentColor;
    if (d < m_AbsoluteRadius) return m_ToColor;
    // With both radii at 3, a distance of 4.5 gives 1 - 1.5 / 3 = 0.5, halfway to the area's
    // colour. The strength is 1 at the inner edge and nears 0 at the outer one, so there is no
    // visible step.
    return currentColor + (m_ToColor - currentColor) * (1.0f - (d - m_AbsoluteRadius) / m_GradientRadius);
}

Engine::Color SkyTinterArea::ApplySkyTint(Engine::Vector3 position, Engine::Color currentColor) {
    return Tint(position, currentColor);
}

Engine::Color SkyTinterArea::ApplyObjectTint(Engine::Vector3 position, Engine::Color currentColor) {
    return Tint(position, currentColor);
}

} // namespace Aerivo::Terrain
