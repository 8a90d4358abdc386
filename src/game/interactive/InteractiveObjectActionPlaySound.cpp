/*
 * Keeps one audio player per action and restarts it on each start. The first start creates it
 * through the collection and hangs it under the flying scene; later starts only move it to the
 * collection and play it again.
 */
#include "src/game/interactive/InteractiveObjectActionPlaySound.h"

#include "src/audio/AudioPlayer.h"
#include "src/audio/AudioSetElementCollection.h"
#include "src/game/flying/FlyingSceneController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectActionPlaySound,
            "Aerivo.Interactive.InteractiveObjectActionPlaySound") {
    type.Base<Engine::Behaviour>().Field("m_Audio", &Self::m_Audio);
}

namespace Aerivo::Interactive {

PelkAudio::AudioPlayer*
InteractiveObjectActionPlaySound::PlayUnderFlyingScene(PelkAudio::AudioSetElementCollection& collection) {
    PelkAudio::AudioPlayer* player = collection.Play();
    if (!player) return nullptr;
    // Without a flying scene the player stays under whatever parent the collection gave it.
    if (Flying::FlyingSceneController* scene = Flying::FlyingSceneController::Current())
        player->Transform()->SetParent(scene->GetTransform());
    return player;
}

void InteractiveObjectActionPlaySound::Replay(PelkAudio::AudioPlayer& player,
                                              PelkAudio::AudioSetElementCollection& collection) {
    player.Transform()->SetPosition(collection.Transform()->Position());
    player.Play();
}

Engine::Transform* InteractiveObjectActionPlaySound::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

PelkAudio::AudioPlayer* InteractiveObjectActionPlaySound::AudioPlayer() {
    // The collection is asked only while no player is held, which is why later starts repeat the
    // same element. If it answers none, the next start asks again.
    if (!m_AudioPlayer && m_Audio) m_AudioPlayer = PlayUnderFlyingScene(*m_Audio);
    return m_AudioPlayer.Get();
}

void InteractiveObjectActionPlaySound::Execute() {
    if (PelkAudio::AudioPlayer* player = AudioPlayer()) Replay(*player, *m_Audio);
}

void InteractiveObjectActionPlaySound::Execute(Flying::PlaneController*) {
    Execute();
}

void InteractiveObjectActionPlaySound::OnDestroy() {
    // The player may hang under the scene instead of this object, so it would not go away with the
    // action and has to be destroyed here.
    if (m_AudioPlayer) Engine::Object::Destroy(m_AudioPlayer->GetGameObject());
}

} // namespace Aerivo::Interactive
