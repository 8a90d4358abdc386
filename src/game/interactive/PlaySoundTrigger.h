#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkAudio {
class AudioSetElementCollection;
}

namespace Aerivo::Interactive {

// Plays its collection when the plane (its main collider, or with OnlyCheckAgainstPlaneCollider cleared any of its
// colliders) enters the trigger. With AudioPlaysAfterThisIsDestroyed the player moves under the flying scene and a
// sound that does not loop is destroyed after its clip's length, so it is not cut with the object.
class PlaySoundTrigger : public Engine::Behaviour {
public:
    PelkAudio::AudioSetElementCollection* AudioElementCollection() const { return m_AudioElementCollection.Get(); }
    void SetAudioElementCollection(PelkAudio::AudioSetElementCollection* collection) {
        m_AudioElementCollection = collection;
    }
    bool AudioPlaysAfterThisIsDestroyed() const { return m_AudioPlaysAfterThisIsDestroyed; }
    void SetAudioPlaysAfterThisIsDestroyed(bool plays) { m_AudioPlaysAfterThisIsDestroyed = plays; }
    bool OnlyCheckAgainstPlaneCollider() const { return m_OnlyCheckAgainstPlaneCollider; }
    void SetOnlyCheckAgainstPlaneCollider(bool only) { m_OnlyCheckAgainstPlaneCollider = only; }

protected:
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    ENGINE_TYPE_ACCESS(PlaySoundTrigger);

    Engine::Ref<PelkAudio::AudioSetElementCollection> m_AudioElementCollection;
    bool m_AudioPlaysAfterThisIsDestroyed = true;
    bool m_OnlyCheckAgainstPlaneCollider = true;
};

} // namespace Aerivo::Interactive
