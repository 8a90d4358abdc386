/*
 * Takes one audio player from the collection on the first enable, keeps it, and replays it from
 * the collection's current position on each later enable. The kept player lives under the current
 * flying scene, apart from this object, so destroying this component must also destroy the
 * player's object.
 */
#include "src/game/utility/PlaySoundOnEnable.h"

#include "src/game/flying/FlyingSceneController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Utility::PlaySoundOnEnable, "Aerivo.Utility.PlaySoundOnEnable") {
    type.Base<Engine::Behaviour>().Field("m_AudioElementCollection", &Self::m_AudioElementCollection);
}

namespace Aerivo::Utility {

void PlaySoundOnEnable::OnEnable() {
    PelkAudio::AudioSetElementCollection* collection = m_AudioElementCollection.Get();
    // Runs again only if the kept player reads as null, so repeated enables share one player.
    if (!m_AudioPlayer && collection) {
        m_AudioPlayer = collection->Play();
        if (PelkAudio::AudioPlayer* player = m_AudioPlayer.Get()) {
            player->SetDontPool(true);
            if (Flying::FlyingSceneController* scene = Flying::FlyingSceneController::Current())
                player->Transform()->SetParent(scene->GetTransform(), true);
        }
    }
    PelkAudio::AudioPlayer* player = m_AudioPlayer.Get();
    if (!player || !collection) return;
    // The depth must be updated before the position is read below, or the sound would start from
    // the old place.
    if (!m_Depth) m_Depth = collection->GetComponent<KeepTransformAtDepth>();
    if (KeepTransformAtDepth* depth = m_Depth.Get()) depth->UpdateDepth();
    player->Transform()->SetPosition(collection->Transform()->Position());
    player->Play();
}

void PlaySoundOnEnable::OnDestroy() {
    if (PelkAudio::AudioPlayer* player = m_AudioPlayer.Get()) Engine::Object::Destroy(player->GetGameObject());
}

} // namespace Aerivo::Utility
