/*
 * Passes each start of the interactive object on to a BounceScale as one kick, whether or not a
 * plane caused it.
 */
#include "src/game/interactive/InteractiveObjectBounce.h"

#include "src/game/BounceScale.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectBounce, "Aerivo.Interactive.InteractiveObjectBounce") {
    type.Base<Engine::Behaviour>().Field("m_BounceAmount", &Self::m_BounceAmount).Field("m_Bounce", &Self::m_Bounce);
}

namespace Aerivo::Interactive {

BounceScale* InteractiveObjectBounce::Bounce() {
    // While nothing is found the reference stays empty, so a later call searches again.
    if (!m_Bounce) m_Bounce = GetComponentInChildren<BounceScale>(true);
    return m_Bounce.Get();
}

void InteractiveObjectBounce::Execute() {
    if (BounceScale* bounce = Bounce()) bounce->Bounce(m_BounceAmount);
}

void InteractiveObjectBounce::Execute(Flying::PlaneController*) {
    Execute();
}

} // namespace Aerivo::Interactive
