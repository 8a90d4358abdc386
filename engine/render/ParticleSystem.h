#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleSystemColorOverLifetimeModule.h"
#include "engine/render/ParticleSystemEmissionModule.h"
#include "engine/render/ParticleSystemMainModule.h"
#include "engine/render/ParticleSystemShapeModule.h"
#include "engine/render/ParticleSystemSizeOverLifetimeModule.h"
#include "engine/render/ParticleSystemStopBehavior.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// Emits, moves and ages particles; a ParticleSystemRenderer on the same object draws them.
//
// Each LateUpdate steps the system by the frame's scaled delta, capped at Time's maximum particle delta. A
// step ages and moves the live particles (gravity, then velocity), removes those whose life ended and, while
// the system plays, emits by rate and bursts over the time that passed in the cycle. Random numbers come from
// the system's own generator, seeded at each (re)start: from `randomSeed` when `useAutoRandomSeed` is off,
// else from the shared Random, so a run repeats with the same seeds. Particles keep their emission order
// (new ones at the end). When a stopped system's last particle has died, the stop action runs once.
//
// Play, Stop, Pause, Clear and Simulate act on the particle systems of the active descendants too, in
// hierarchy order, unless withChildren is false.
class ParticleSystem : public Behaviour {
public:
    ParticleSystem() = default;
    // The copy has the settings and none of the state: no particles, stopped (it plays when enabled if
    // playOnAwake is set).
    ParticleSystem(const ParticleSystem& other);

    ParticleSystemMainModule& Main() { return m_Main; }
    const ParticleSystemMainModule& Main() const { return m_Main; }
    ParticleSystemEmissionModule& Emission() { return m_Emission; }
    const ParticleSystemEmissionModule& Emission() const { return m_Emission; }
    ParticleSystemShapeModule& Shape() { return m_Shape; }
    const ParticleSystemShapeModule& Shape() const { return m_Shape; }
    ParticleSystemColorOverLifetimeModule& ColorOverLifetime() { return m_ColorOverLifetime; }
    const ParticleSystemColorOverLifetimeModule& ColorOverLifetime() const { return m_ColorOverLifetime; }
    ParticleSystemSizeOverLifetimeModule& SizeOverLifetime() { return m_SizeOverLifetime; }
    const ParticleSystemSizeOverLifetimeModule& SizeOverLifetime() const { return m_SizeOverLifetime; }

    bool UseAutoRandomSeed() const { return m_UseAutoRandomSeed; }
    void SetUseAutoRandomSeed(bool automatic) { m_UseAutoRandomSeed = automatic; }
    uint32_t RandomSeed() const { return m_RandomSeed; }
    void SetRandomSeed(uint32_t seed) { m_RandomSeed = seed; }

    // Starts a stopped system, or one whose non-looping duration is over, from time 0 (its live particles
    // stay), or resumes a paused one; a system within its duration goes on. Nothing on an inactive object.
    void Play(bool withChildren = true);
    // Emission ends at once, also in the middle of the duration (bursts still due never fire). The live
    // particles finish their lives, or are removed with StopEmittingAndClear. A stopped or never played
    // system does nothing.
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Freezes time and particles until Play.
    void Pause(bool withChildren = true);
    // Removes the live particles; the play state stays.
    void Clear(bool withChildren = true);
    // Emits count particles now, whatever the play state, up to the maximum of live particles.
    void Emit(int count);
    // Fast-forwards by t seconds (in steps of at most the maximum particle delta) and leaves the system
    // paused; with restart it starts from time 0 without particles first.
    void Simulate(float t, bool withChildren = true, bool restart = true);

    bool IsPlaying() const { return m_State == PlayState::Playing; }
    bool IsPaused() const { return m_State == PlayState::Paused; }
    bool IsStopped() const { return m_State == PlayState::Stopped; }
    // Playing and still inside the emission time (a non-looping system has not yet reached its duration).
    bool IsEmitting() const { return m_State == PlayState::Playing && !m_CycleEnded; }
    // Has live particles or will make more (playing or paused within its duration).
    bool IsAlive(bool withChildren = true) const;
    // Seconds into the current cycle.
    float Time() const { return static_cast<float>(m_Time); }
    int ParticleCount() const { return static_cast<int>(m_Particles.size()); }

    // Copies the live particles, as many as fit, into the buffer; returns how many were copied.
    int GetParticles(std::span<Particle> buffer) const;
    // Copies every live particle, growing the buffer when it is too small (never shrinking it, so a buffer
    // kept by the caller stops allocating); returns the particle count.
    int GetParticles(std::vector<Particle>& buffer) const;
    // Replaces the live particles by the first `count` of the buffer (at most the maximum particles).
    void SetParticles(std::span<const Particle> buffer, int count);
    void SetParticles(std::span<const Particle> buffer) { SetParticles(buffer, static_cast<int>(buffer.size())); }

    // --- for the renderer ------------------------------------------------------------------------------
    const std::vector<Particle>& LiveParticles() const { return m_Particles; }
    // Simulation space to world (identity for World).
    Matrix4x4 SimulationToWorldMatrix() const;
    // The drawn colour and size of a particle after the over-lifetime modules.
    Color CurrentColor(const Particle& particle) const;
    float CurrentSize(const Particle& particle) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    ENGINE_TYPE_ACCESS(ParticleSystem);
    enum class PlayState { Stopped, Playing, Paused };

    template <class Action> void ForEachSystem(bool withChildren, Action&& action);
    void Restart();
    void Step(float dt);
    void EmitOne(const Matrix4x4& emitterToSimulation, const Matrix4x4& directionToSimulation);
    void EmitCount(int count);
    void EmitOverCycle(double from, double to, bool includeEnd);
    void FinishIfDone();
    void RunStopAction();
    ParticleSystemSimulationSpace EffectiveSpace() const;

    // Settings (copied by Instantiate).
    ParticleSystemMainModule m_Main;
    ParticleSystemEmissionModule m_Emission;
    ParticleSystemShapeModule m_Shape;
    ParticleSystemColorOverLifetimeModule m_ColorOverLifetime;
    ParticleSystemSizeOverLifetimeModule m_SizeOverLifetime;
    bool m_UseAutoRandomSeed = true;
    uint32_t m_RandomSeed = 0;

    // State.
    PlayState m_State = PlayState::Stopped;
    double m_Time = 0.0;
    double m_RateCarry = 0.0;   // particles owed to the rate, carried between steps
    bool m_CycleEnded = false;  // a non-looping system reached its duration
    bool m_StopPending = false; // the stop action runs when the last particle is gone
    RandomGenerator m_Random;
    std::vector<Particle> m_Particles;
};

} // namespace Engine
