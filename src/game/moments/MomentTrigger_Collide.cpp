/*
 * Forwards both contact callbacks to the inherited SaveMoment without looking at the other object
 * or remembering earlier contacts, so each new contact calls it again.
 */
#include "src/game/moments/MomentTrigger_Collide.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Moments::MomentTrigger_Collide, "Aerivo.Moments.MomentTrigger_Collide") {
    type.Base<Aerivo::Moments::MomentTrigger>();
}

namespace Aerivo::Moments {

void MomentTrigger_Collide::OnTriggerEnter2D(Engine::Collider2D*) {
    SaveMoment();
}

void MomentTrigger_Collide::OnCollisionEnter2D(const Engine::Collision2D&) {
    SaveMoment();
}

} // namespace Aerivo::Moments
