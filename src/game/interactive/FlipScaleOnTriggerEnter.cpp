/*
 * Mirrors an object to match the plane's direction, once for each pass. m_Collider links the two
 * callbacks: while it holds the collider that came in, further entries are ignored, until that
 * same collider leaves.
 */
#include "src/game/interactive/FlipScaleOnTriggerEnter.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/interactive/PlaneContact.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Collider2D.h"

ENGINE_TYPE(Aerivo::Interactive::FlipScaleOnTriggerEnter, "Aerivo.Interactive.FlipScaleOnTriggerEnter") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Interactive {

Engine::Transform* FlipScaleOnTriggerEnter::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void FlipScaleOnTriggerEnter::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (m_Collider) return;
    Flying::PlaneController* plane = PlaneContact::AnyCollider(other);
    if (!plane) return;
    m_Collider = other;
    Engine::Vector3 scale = Transform()->LocalScale();
    // The size of x is replaced, not just its sign: 2.5 becomes 1 or -1. A plane without sideways
    // speed gives -1.
    scale.x = plane->Velocity().x > 0 ? 1.0f : -1.0f;
    Transform()->SetLocalScale(scale);
}

void FlipScaleOnTriggerEnter::OnTriggerExit2D(Engine::Collider2D* other) {
    if (other && other == m_Collider.Get()) m_Collider = nullptr;
}

} // namespace Aerivo::Interactive
