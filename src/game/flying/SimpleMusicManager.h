#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Engine {
class AudioSource;
}

namespace Aerivo::Flying {

class MusicRegion;

// The flying scene's music: a ground track on the ground, a flight track once the plane is up with its gear
// stowed, fading into a space track high up, and the tracks of the music regions near the plane pushing the
// others down by as much. It eases the volumes of its own three looping sources every frame.
class SimpleMusicManager : public Engine::Behaviour {
public:
    // Set when the manager starts; cleared when it is destroyed.
    static SimpleMusicManager* Current();

    // Eases the source's volume toward target (snapping within 0.01); when asked, a silent playing source
    // that should be silent stops.
    static void AdjustVolume(Engine::AudioSource* source, float target, bool stopWhenSilent, float response);

    void Register(MusicRegion* region);
    void Deregister(MusicRegion* region);
    const std::vector<Engine::Ref<MusicRegion>>& Regions() const { return m_Regions; }
    bool HasLandingGearBeenUp() const { return m_HasLandingGearBeenUp; }

    Engine::AudioSource* DefaultSource() const { return m_DefaultSource.Get(); }
    Engine::AudioSource* SpaceSource() const { return m_SpaceSource.Get(); }
    Engine::AudioSource* GroundSource() const { return m_GroundSource.Get(); }
    void SetSources(Engine::AudioSource* flight, Engine::AudioSource* space, Engine::AudioSource* ground);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    ENGINE_TYPE_ACCESS(SimpleMusicManager);

    Engine::Ref<Engine::AudioSource> m_DefaultSource;
    Engine::Ref<Engine::AudioSource> m_SpaceSource;
    Engine::Ref<Engine::AudioSource> m_GroundSource;
    float m_SpaceAltitude = 70.0f;
    float m_FadeDistance = 5.0f;
    bool m_HasLandingGearBeenUp = false;
    std::vector<Engine::Ref<MusicRegion>> m_Regions;
};

} // namespace Aerivo::Flying
