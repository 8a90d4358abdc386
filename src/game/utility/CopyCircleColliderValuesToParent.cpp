/*
 * Runs once in Start and removes itself, so the target keeps the radius it was given at that
 * moment.
 */
#include "src/game/utility/CopyCircleColliderValuesToParent.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/CircleCollider2D.h"

ENGINE_TYPE(Aerivo::Utility::CopyCircleColliderValuesToParent, "Aerivo.Utility.CopyCircleColliderValuesToParent") {
    type.Base<Engine::Behaviour>().Field("m_CopyTo", &Self::m_CopyTo);
}

namespace Aerivo::Utility {

Engine::CircleCollider2D* CopyCircleColliderValuesToParent::Collider() {
    if (!m_Collider) m_Collider = GetComponent<Engine::CircleCollider2D>();
    return m_Collider.Get();
}

void CopyCircleColliderValuesToParent::Start() {
    Engine::CircleCollider2D* own = Collider();
    // When both are missing, the warning names only the missing source.
    if (!own || !m_CopyTo) {
        // Nothing to copy from or to: the step is left undone, and says so, rather than failing.
        Engine::Log::Warning(
            own ? "No circle collider to copy the radius to" : "No circle collider to copy the radius from", this);
    } else {
        m_CopyTo->SetRadius(own->Radius());
    }
    // Reached with or without a copy: a missing target still costs the object its own collider,
    // and the component does not stay to try again.
    if (own) Destroy(own);
    Destroy(this);
}

} // namespace Aerivo::Utility
