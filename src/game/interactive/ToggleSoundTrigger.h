#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkAudio {
class AudioSetElementCollection;
}

namespace Aerivo::Interactive {

// Plays its collection for as long as the plane stays inside: the first plane collider to enter becomes current
// and starts the sound, further ones are ignored, and only that collider's exit stops it.
class ToggleSoundTrigger : public Engine::Behaviour {
public:
    PelkAudio::AudioSetElementCollection* AudioElementCollection() const { return m_AudioElementCollection.Get(); }
    void SetAudioElementCollection(PelkAudio::AudioSetElementCollection* collection) {
        m_AudioElementCollection = collection;
    }
    Engine::Collider2D* CurrentCollider() const { return m_CurrentCollider.Get(); }
    void SetCurrentCollider(Engine::Collider2D* collider) { m_CurrentCollider = collider; }
    // Clears the current collider and stops every element of the collection.
    void StopSound();

protected:
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerExit2D(Engine::Collider2D* other) override;

private:
    ENGINE_TYPE_ACCESS(ToggleSoundTrigger);

    Engine::Ref<PelkAudio::AudioSetElementCollection> m_AudioElementCollection;
    Engine::Ref<Engine::Collider2D> m_CurrentCollider;
};

} // namespace Aerivo::Interactive
