/*
 * Every start first gets the action's own player, which is made from the sound collection when
 * there is none yet. Normally that player is simply replayed. When the object is about to go, the
 * player only supplies its clip to a second one, because OnDestroy takes the own player away with
 * this action and would cut the sound off.
 */
#include "src/game/interactive/InteractiveObjectPlaySoundAction.h"

#include "src/audio/AudioManager.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/AudioSetElementCollection.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/interactive/InteractiveObjectActionPlaySound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectPlaySoundAction,
            "Aerivo.Interactive.InteractiveObjectPlaySoundAction") {
    type.Base<Engine::Behaviour>()
        .Field("m_Audio", &Self::m_Audio)
        .Field("m_ObjectWillBeDestroyedAfterPlay", &Self::m_ObjectWillBeDestroyedAfterPlay);
}

namespace Aerivo::Interactive {

Engine::Transform* InteractiveObjectPlaySoundAction::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

PelkAudio::AudioPlayer* InteractiveObjectPlaySoundAction::AudioPlayer() {
    // Without a collection no player is made, and a start then does nothing.
    if (!m_AudioPlayer && m_Audio) m_AudioPlayer = InteractiveObjectActionPlaySound::PlayUnderFlyingScene(*m_Audio);
    return m_AudioPlayer.Get();
}

void InteractiveObjectPlaySoundAction::Execute() {
    PelkAudio::AudioPlayer* player = AudioPlayer();
    if (!player) return;
    if (!m_ObjectWillBeDestroyedAfterPlay) {
        InteractiveObjectActionPlaySound::Replay(*player, *m_Audio);
        return;
    }
    PelkAudio::AudioManager* manager = PelkAudio::AudioManager::Instance();
    const Engine::Asset<Engine::AudioClip>& clip = player->Source()->Clip();
    // The clip is needed twice below, for playing and for the length of the timer.
    if (!manager || !clip) return;
    Flying::FlyingSceneController* scene = Flying::FlyingSceneController::Current();
    PelkAudio::AudioPlayer* timed = manager->Play(clip, scene ? scene->GetTransform() : nullptr);
    if (!timed) return;
    // Kept out of the manager's pool: the timer below destroys it, so nobody may be handed it meanwhile.
    timed->SetDontPool(true);
    // The parent is the scene or nothing, so the place has to be copied from the collection.
    timed->Transform()->SetPosition(m_Audio->Transform()->Position());
    // A clip of 2.5 seconds keeps its player for 2.5 seconds.
    Engine::Object::Destroy(timed->GetGameObject(), clip->Length());
}

void InteractiveObjectPlaySoundAction::Execute(Flying::PlaneController*) {
    Execute();
}

void InteractiveObjectPlaySoundAction::OnDestroy() {
    // Only the own player is held in a field; timed players are left to their timers.
    if (m_AudioPlayer) Engine::Object::Destroy(m_AudioPlayer->GetGameObject());
}

} // namespace Aerivo::Interactive
