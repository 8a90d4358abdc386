/*
 * Turns the rotator's speed into a ratio each frame and sets it as both volume and pitch of the
 * audio source, each capped separately. It changes nothing while the source or the rotator is
 * missing, and it does not start or stop the sound.
 */
#include "src/game/RelativeToRotationAudioVolumePitchModifier.h"

#include "src/game/interactive/InteractiveObjectRotateOnCollision.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

#include <algorithm>
#include <cmath>
#include <limits>

ENGINE_TYPE(Aerivo::RelativeToRotationAudioVolumePitchModifier, "Aerivo.RelativeToRotationAudioVolumePitchModifier") {
    type.Base<Engine::Behaviour>()
        .Field("m_Audio", &Self::m_Audio)
        .Field("m_FullVolumeRotationSpeed", &Self::m_FullVolumeRotationSpeed)
        .Field("m_MaxVolume", &Self::m_MaxVolume)
        .Field("m_MaxPitch", &Self::m_MaxPitch);
}

namespace Aerivo {

void RelativeToRotationAudioVolumePitchModifier::SetAudio(Engine::AudioSource* audio) {
    m_Audio = audio;
}

Interactive::InteractiveObjectRotateOnCollision* RelativeToRotationAudioVolumePitchModifier::Rotator() {
    if (!m_Rotator) m_Rotator = GetComponent<Interactive::InteractiveObjectRotateOnCollision>();
    return m_Rotator.Get();
}

void RelativeToRotationAudioVolumePitchModifier::Update() {
    Interactive::InteractiveObjectRotateOnCollision* rotator = Rotator();
    if (!m_Audio || !rotator) return;
    // The sign is dropped, so both directions of spin sound alike.
    const float spin = std::abs(rotator->CurrentRotationSpeed());
    // A full-volume speed of zero (or less) counts any spin as full: the ratio would not be a finite number.
    const float r = m_FullVolumeRotationSpeed > 0.0f ? spin / m_FullVolumeRotationSpeed
                    : spin > 0.0f                    ? std::numeric_limits<float>::max()
                                                     : 0.0f;
    // With the defaults, a speed of 250 gives 0.5 for both. A speed of 750 gives a ratio of 1.5,
    // so the volume stops at 1 while the pitch goes on to 1.5, reaching its own bound of 2 at
    // 1000.
    m_Audio->SetVolume(std::min(r, m_MaxVolume));
    m_Audio->SetPitch(std::min(r, m_MaxPitch));
}

} // namespace Aerivo
