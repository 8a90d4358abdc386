/*
 * Looks up the MomentTrigger on the same object at each contact, holding no reference to it, and
 * does nothing when there is none.
 */
#include "src/game/interactive/SaveMomentOnTrigger.h"

#include "src/game/moments/MomentTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::SaveMomentOnTrigger, "Aerivo.Interactive.SaveMomentOnTrigger") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Interactive {

void SaveMomentOnTrigger::OnTriggerEnter2D(Engine::Collider2D*) {
    if (auto* trigger = GetComponent<Moments::MomentTrigger>()) trigger->SaveMoment();
}

} // namespace Aerivo::Interactive
