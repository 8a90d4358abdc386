#pragma once

#include "src/audio/AudioSet.h"
#include "src/utils/BounceScaleBehaviour.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"

#include <vector>

namespace Aerivo::Interactive {

// A puddle or cloud of paint that splats every passenger flying through it; its spray flies off with the plane,
// and the plane-level effects (moment, sound, bounce) come at most once per PlaneSplatInterval.
class Splatter : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(Splatter);

public:
    static constexpr float PlaneSplatInterval = 1.5f;
    static constexpr const char* SoundPassengerSplat = "Passenger Splat";
    static constexpr const char* SoundPlaneSplat = "Plane Splat";

    PelkAudio::AudioSet* Audio() const { return m_Audio.Get(); }
    PelkUtils::BounceScaleBehaviour* Bounce() const { return m_Bounce.Get(); }
    float NextPlaneSplat() const { return m_NextPlaneSplat; }
    const std::vector<Engine::Ref<Engine::ParticleSystem>>& ParticleSystems() const { return m_ParticleSystems; }

    // Plays the system, and a frame later adds `velocity` to the particles it has just emitted.
    Engine::Routine PlayParticles(Engine::ParticleSystem* system, Engine::Vector3 velocity);

protected:
    void Start() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    Engine::Ref<PelkAudio::AudioSet> m_Audio;
    Engine::Ref<PelkUtils::BounceScaleBehaviour> m_Bounce;
    float m_NextPlaneSplat = 0.0f;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_ParticleSystems;
};

} // namespace Aerivo::Interactive
