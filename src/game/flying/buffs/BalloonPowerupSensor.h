#pragma once

#include "src/game/flying/buffs/PowerupSensor.h"

#include "engine/core/math/Vector3.h"

namespace Engine {
class ParticleSystem;
}

namespace PelkMesh {
class MeshAnimator;
class MeshAnimatorMultiplexer;
} // namespace PelkMesh

namespace Aerivo::Flying::Buffs {

// A balloon power-up: the same pickups as a plain sensor, but a pickup plays its "Hit" animation and a splash whose
// new droplets fly on with the plane, and it keeps its size while it waits to be ready again.
class BalloonPowerupSensor : public PowerupSensor {
    ENGINE_TYPE_ACCESS(BalloonPowerupSensor);

public:
    static constexpr const char* AnimationHit = "Hit";

    // The first animation multiplexer on the sensor or below it, looked up once.
    PelkMesh::MeshAnimatorMultiplexer* AnimationMux();
    PelkMesh::MeshAnimator* CurrentAnimator() const;
    void SetCurrentAnimator(PelkMesh::MeshAnimator* animator);
    // The first particle system on the sensor or below it, looked up once.
    Engine::ParticleSystem* SplashParticles();

protected:
    void OnBuffApplied(IBuffable* buffable) override;

private:
    Engine::Routine Splash(Engine::Vector3 velocity);

    Engine::Ref<PelkMesh::MeshAnimatorMultiplexer> m_AnimationMux;
    bool m_MuxSearched = false;
    Engine::Ref<PelkMesh::MeshAnimator> m_CurrentAnimator;
    Engine::Ref<Engine::ParticleSystem> m_SplashParticles;
    bool m_SplashSearched = false;
};

} // namespace Aerivo::Flying::Buffs
