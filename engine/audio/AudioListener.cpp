/*
 * Static front for the listener settings: each call is forwarded to the AudioSystem, which holds
 * the state, while the type registration makes the component known as a Behaviour.
 */
#include "engine/audio/AudioListener.h"
#include "engine/data/Reflect.h"

#include "engine/audio/AudioSystem.h"

namespace Engine {

float AudioListener::Volume() {
    return AudioSystem::Get().MasterVolume();
}

void AudioListener::SetVolume(float volume) {
    AudioSystem::Get().SetMasterVolume(volume);
}

bool AudioListener::IsPaused() {
    return AudioSystem::Get().ListenerPaused();
}

void AudioListener::SetPaused(bool paused) {
    AudioSystem::Get().SetListenerPaused(paused);
}

} // namespace Engine

ENGINE_TYPE(Engine::AudioListener, "Engine.AudioListener") {
    type.Base<Engine::Behaviour>();
}
