/*
 * Destroys the whole object in Start(), including the other components on it.
 */
#include "src/audio/AudioPreview.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkAudio::AudioPreview, "PelkAudio.AudioPreview") {
    type.Base<Engine::Behaviour>();
}

namespace PelkAudio {

void AudioPreview::Start() {
    Destroy(GetGameObject());
}

} // namespace PelkAudio
