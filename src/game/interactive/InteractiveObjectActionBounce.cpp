/*
 * Turns a start, with or without a plane, into one push on a bounce spring; an object that has no
 * spring ignores it.
 */
#include "src/game/interactive/InteractiveObjectActionBounce.h"

#include "src/game/BounceScale.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectActionBounce, "Aerivo.Interactive.InteractiveObjectActionBounce") {
    type.Base<Engine::Behaviour>().Field("m_BounceForce", &Self::m_BounceForce).Field("m_Bounce", &Self::m_Bounce);
}

namespace Aerivo::Interactive {

BounceScale* InteractiveObjectActionBounce::Bounce() {
    // While nothing is found the search repeats on each call, so a spring added later is still
    // picked up.
    if (!m_Bounce) m_Bounce = GetComponentInChildren<BounceScale>(true);
    return m_Bounce.Get();
}

Engine::Transform* InteractiveObjectActionBounce::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void InteractiveObjectActionBounce::Execute() {
    if (BounceScale* bounce = Bounce()) bounce->Bounce(m_BounceForce);
}

void InteractiveObjectActionBounce::Execute(Flying::PlaneController*) {
    Execute();
}

} // namespace Aerivo::Interactive
