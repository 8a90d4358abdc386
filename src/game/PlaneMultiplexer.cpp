/*
 * Keeps the chosen type and its plane as a cache, and switches the child objects when that cache
 * does not fit the type asked for. The getters and the setter test with NeedsActivation before
 * they call Activate, while Find leaves the cache alone.
 */
#include "src/game/PlaneMultiplexer.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::PlaneMultiplexer, "Aerivo.PlaneMultiplexer") {
    type.Base<Engine::Behaviour>().Field("m_PlaneType", &Self::m_PlaneType);
}

namespace Aerivo {

bool PlaneMultiplexer::NeedsActivation(Aerivo::PlaneType type) const {
    if (type != m_PlaneType) return true;
    if (m_Plane) return m_Plane->PlaneType() != type || type == PlaneType::Unknown;
    // With no plane cached, a known type is searched for again at each request, so a plane added
    // later is still picked up.
    return type != PlaneType::Unknown;
}

void PlaneMultiplexer::Activate(Aerivo::PlaneType type) {
    // Cleared first, so a type without a matching plane leaves null and not the previous plane.
    m_Plane = nullptr;
    for (IPlane* plane : GetComponentsInChildren<IPlane>(true)) {
        // IPlane is no component itself, so the cast is needed to reach the game object.
        auto* component = dynamic_cast<Engine::Component*>(plane);
        if (!component) continue;
        const bool on = plane->PlaneType() == type;
        component->GetGameObject()->SetActive(on);
        if (on) m_Plane = plane;
    }
    m_PlaneType = type;
}

IPlane* PlaneMultiplexer::Find(Aerivo::PlaneType type) const {
    for (IPlane* plane : GetComponentsInChildren<IPlane>(true))
        if (plane->PlaneType() == type) return plane;
    return nullptr;
}

Aerivo::PlaneType PlaneMultiplexer::PlaneType() {
    if (NeedsActivation(m_PlaneType)) Activate(m_PlaneType);
    return m_PlaneType;
}

IPlane* PlaneMultiplexer::Plane() {
    if (NeedsActivation(m_PlaneType)) Activate(m_PlaneType);
    return m_Plane;
}

void PlaneMultiplexer::SetPlaneType(Aerivo::PlaneType type) {
    if (NeedsActivation(type)) Activate(type);
}

} // namespace Aerivo
