/*
 * Starts a sound on contact with the plane and, if so configured, lets its player outlive this
 * object. Control runs from the collider test to the collection's Play, then to the move under the
 * flying scene and last to a timed destroy of the player's object.
 */
#include "src/game/interactive/PlaySoundTrigger.h"

#include "src/audio/AudioPlayer.h"
#include "src/audio/AudioSetElementCollection.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/interactive/PlaneContact.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::PlaySoundTrigger, "Aerivo.Interactive.PlaySoundTrigger") {
    type.Base<Engine::Behaviour>()
        .Field("m_AudioElementCollection", &Self::m_AudioElementCollection)
        .Field("m_AudioPlaysAfterThisIsDestroyed", &Self::m_AudioPlaysAfterThisIsDestroyed)
        .Field("m_OnlyCheckAgainstPlaneCollider", &Self::m_OnlyCheckAgainstPlaneCollider);
}

namespace Aerivo::Interactive {

void PlaySoundTrigger::OnTriggerEnter2D(Engine::Collider2D* other) {
    const bool plane = m_OnlyCheckAgainstPlaneCollider ? PlaneContact::MainCollider(other) != nullptr
                                                       : PlaneContact::AnyCollider(other) != nullptr;
    if (!plane || !m_AudioElementCollection) return;
    PelkAudio::AudioPlayer* player = m_AudioElementCollection->Play();
    if (!player || !m_AudioPlaysAfterThisIsDestroyed) return;
    // Without a current flying scene the player stays under its parent, but the timed destroy
    // below is still set up.
    if (Flying::FlyingSceneController* scene = Flying::FlyingSceneController::Current())
        player->Transform()->SetParent(scene->GetTransform());
    Engine::AudioSource* source = player->Source();
    // A looping source has no end to wait for and a missing clip has no length, so neither gets a
    // timer; a clip of 2.5 s has its player destroyed after 2.5 s.
    if (!source->Loop() && source->Clip()) Engine::Object::Destroy(player->GetGameObject(), source->Clip()->Length());
}

} // namespace Aerivo::Interactive
