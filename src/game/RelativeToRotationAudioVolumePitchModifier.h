#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class AudioSource;
}
namespace Aerivo::Interactive {
class InteractiveObjectRotateOnCollision;
}

namespace Aerivo {

// Makes a looping sound louder and higher as the object spins faster: volume and pitch follow the spin speed over
// FullVolumeRotationSpeed, each up to its bound.
class RelativeToRotationAudioVolumePitchModifier : public Engine::Behaviour {
public:
    Engine::AudioSource* Audio() const { return m_Audio.Get(); }
    void SetAudio(Engine::AudioSource* audio);
    float FullVolumeRotationSpeed() const { return m_FullVolumeRotationSpeed; }
    void SetFullVolumeRotationSpeed(float speed) { m_FullVolumeRotationSpeed = speed; }
    float MaxVolume() const { return m_MaxVolume; }
    void SetMaxVolume(float volume) { m_MaxVolume = volume; }
    float MaxPitch() const { return m_MaxPitch; }
    void SetMaxPitch(float pitch) { m_MaxPitch = pitch; }
    // The spinner on this object, cached on first use.
    Interactive::InteractiveObjectRotateOnCollision* Rotator();

protected:
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(RelativeToRotationAudioVolumePitchModifier);

    Engine::Ref<Engine::AudioSource> m_Audio;
    float m_FullVolumeRotationSpeed = 500.0f;
    float m_MaxVolume = 1.0f;
    float m_MaxPitch = 2.0f;
    Engine::Ref<Interactive::InteractiveObjectRotateOnCollision> m_Rotator;
};

} // namespace Aerivo
