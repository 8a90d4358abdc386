/*
 * Starts a sound collection when a plane collider enters and stops it when that same collider
 * leaves. m_CurrentCollider is the latch between the two callbacks, and StopSound releases it.
 */
#include "src/game/interactive/ToggleSoundTrigger.h"

#include "src/audio/AudioSetElementCollection.h"
#include "src/game/interactive/PlaneContact.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Collider2D.h"

ENGINE_TYPE(Aerivo::Interactive::ToggleSoundTrigger, "Aerivo.Interactive.ToggleSoundTrigger") {
    type.Base<Engine::Behaviour>().Field("m_AudioElementCollection", &Self::m_AudioElementCollection);
}

namespace Aerivo::Interactive {

void ToggleSoundTrigger::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (m_CurrentCollider || !PlaneContact::AnyCollider(other)) return;
    m_CurrentCollider = other;
    if (m_AudioElementCollection) m_AudioElementCollection->Play();
}

void ToggleSoundTrigger::OnTriggerExit2D(Engine::Collider2D* other) {
    // The null test is needed: with nothing inside, the current collider is null too and a null
    // argument would match it.
    if (other && other == m_CurrentCollider.Get() && PlaneContact::AnyCollider(other)) StopSound();
}

void ToggleSoundTrigger::StopSound() {
    m_CurrentCollider = nullptr;
    if (m_AudioElementCollection) m_AudioElementCollection->Stop();
}

} // namespace Aerivo::Interactive
