/*
 * Replaces the plain sensor's pickup reaction with a sound, a hit animation and a splash, then
 * starts the wait until the balloon is ready again. OnBuffApplied does all of this at once except
 * the splash, which runs on as a routine because the new droplets can be changed only a frame
 * after they are emitted. The multiplexer and the particle system are each searched for once, and
 * a failed search is remembered.
 */
#include "src/game/flying/buffs/BalloonPowerupSensor.h"

#include "src/audio/AudioSet.h"
#include "src/game/flying/buffs/IBuffable.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/data/Reflect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/NextFrame.h"

#include <algorithm>
#include <span>
#include <vector>

ENGINE_TYPE(Aerivo::Flying::Buffs::BalloonPowerupSensor, "Aerivo.Flying.Buffs.BalloonPowerupSensor") {
    type.Base<Aerivo::Flying::Buffs::PowerupSensor>();
}

namespace Aerivo::Flying::Buffs {

PelkMesh::MeshAnimatorMultiplexer* BalloonPowerupSensor::AnimationMux() {
    if (!m_MuxSearched) {
        m_AnimationMux = GetComponentInChildren<PelkMesh::MeshAnimatorMultiplexer>();
        m_MuxSearched = true;
    }
    return m_AnimationMux.Get();
}

PelkMesh::MeshAnimator* BalloonPowerupSensor::CurrentAnimator() const {
    return m_CurrentAnimator.Get();
}

void BalloonPowerupSensor::SetCurrentAnimator(PelkMesh::MeshAnimator* animator) {
    m_CurrentAnimator = animator;
}

Engine::ParticleSystem* BalloonPowerupSensor::SplashParticles() {
    if (!m_SplashSearched) {
        m_SplashParticles = GetComponentInChildren<Engine::ParticleSystem>();
        m_SplashSearched = true;
    }
    return m_SplashParticles.Get();
}

// The buffable must not be null, as its velocity is read even when there is no splash. Sound,
// animation and splash are each skipped when their component is absent, but the wait starts
// regardless.
void BalloonPowerupSensor::OnBuffApplied(IBuffable* buffable) {
    if (PelkAudio::AudioSet* audio = Audio()) audio->Play(SoundCollect);
    if (PelkMesh::MeshAnimatorMultiplexer* mux = AnimationMux()) {
        m_CurrentAnimator = mux->GetAnimator(AnimationHit);
        if (m_CurrentAnimator) mux->Play(m_CurrentAnimator.Get(), 0);
    }
    const Engine::Vector2 velocity = buffable->Velocity();
    // This check also covers the first steps of Splash, which use the particle system without
    // testing it.
    if (SplashParticles()) StartRoutine(Splash({velocity.x, velocity.y, 0.0f}), "Splash");
    // It never shrinks: it waits at its size until it is ready again.
    StartDisableTime();
}

Engine::Routine BalloonPowerupSensor::Splash(Engine::Vector3 velocity) {
    Engine::ParticleSystem* splash = SplashParticles();
    // Counted before Play, so that droplets from an earlier splash can be told from the new ones.
    const int before = splash->ParticleCount();
    splash->Play();
    co_await Engine::NextFrame();
    // Fetched again because the particle system may have been destroyed during the wait.
    Engine::ParticleSystem* live = SplashParticles();
    if (!live) co_return;
    std::vector<Engine::Particle> particles;
    const int count = live->GetParticles(particles);
    // New droplets are taken to sit behind the old ones: with 4 before and 10 now, indices 4 to 9
    // get the plane's velocity added to their own. If the count has not grown, none change.
    for (int i = std::max(before, 0); i < count; ++i)
        particles[static_cast<size_t>(i)].velocity += velocity;
    live->SetParticles(std::span<const Engine::Particle>(particles.data(), static_cast<size_t>(count)));
}

} // namespace Aerivo::Flying::Buffs
