#pragma once

#include "src/audio/AudioPlayer.h"
#include "src/audio/AudioSetElementCollection.h"
#include "src/game/utility/KeepTransformAtDepth.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Utility {

// Plays a sound each time its object is switched on, at the sound's own place. The player is taken once and
// kept for good under the flying scene, so it is taken out of the audio pool: pooled, it would be handed to
// other sounds while this component still plays and finally destroys it.
class PlaySoundOnEnable : public Engine::Behaviour {
public:
    PelkAudio::AudioSetElementCollection* AudioElementCollection() const { return m_AudioElementCollection.Get(); }
    void SetAudioElementCollection(PelkAudio::AudioSetElementCollection* collection) {
        m_AudioElementCollection = collection;
    }
    PelkAudio::AudioPlayer* AudioPlayer() const { return m_AudioPlayer.Get(); }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    ENGINE_TYPE_ACCESS(PlaySoundOnEnable);

    Engine::Ref<PelkAudio::AudioSetElementCollection> m_AudioElementCollection;
    Engine::Ref<PelkAudio::AudioPlayer> m_AudioPlayer;
    Engine::Ref<KeepTransformAtDepth> m_Depth;
};

} // namespace Aerivo::Utility
