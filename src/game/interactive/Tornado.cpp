/*
 * Answers only to the collider that the current plane returns from Collider(): the plane is told
 * first, then the moment is saved, then the passengers react. The last two steps need a
 * MomentTrigger on this object; without one the plane is still told.
 */
#include "src/game/interactive/Tornado.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::Tornado, "Aerivo.Interactive.Tornado") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Interactive {

Engine::Collider2D* Tornado::Collider() {
    if (!m_Collider) m_Collider = GetComponentInChildren<Engine::Collider2D>();
    return m_Collider.Get();
}

Engine::Transform* Tornado::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void Tornado::OnTriggerEnter2D(Engine::Collider2D* other) {
    Flying::PlaneController* plane = Flying::PlaneController::Current();
    // Compared by identity, so another collider of the same plane does not count as an entry.
    if (!plane || !other || other != plane->Collider()) return;
    plane->OnTornadoEnter(this);
    if (auto* trigger = GetComponent<Moments::MomentTrigger>()) {
        trigger->SaveMoment();
        if (const Engine::Asset<Moments::MomentInfo>& info = trigger->GetMomentInfo())
            plane->DoPassengerReaction(info->PassengerReaction(), false);
    }
}

} // namespace Aerivo::Interactive
