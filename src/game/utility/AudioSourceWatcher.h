#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Utility {

// Holds the audio source on its object, looked up once.
class AudioSourceWatcher : public Engine::Behaviour {
public:
    Engine::AudioSource* AudioSource() {
        if (!m_Source) m_Source = GetComponent<Engine::AudioSource>();
        return m_Source.Get();
    }

private:
    Engine::Ref<Engine::AudioSource> m_Source;
};

} // namespace Aerivo::Utility
