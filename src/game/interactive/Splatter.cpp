/*
 * Reacts to passengers touching the object on two levels. Each passenger contact plays the
 * passenger's reaction, the particles and a sound. When the passenger belongs to a plane, a second
 * set of effects follows, held back by a timer so that several passengers of one plane do not set
 * it off in quick succession. Start gathers the child components that the contact handler uses
 * later.
 */
#include "src/game/interactive/Splatter.h"

#include "src/game/flying/Passenger.h"
#include "src/game/flying/PassengerReaction.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/moments/MomentTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Particle.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(Aerivo::Interactive::Splatter, "Aerivo.Interactive.Splatter") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Interactive {

void Splatter::Start() {
    m_Audio = GetComponentInChildren<PelkAudio::AudioSet>(true);
    m_Bounce = GetComponentInChildren<PelkUtils::BounceScaleBehaviour>(true);
    // Cleared first so that running Start again does not list a system twice.
    m_ParticleSystems.clear();
    for (Engine::ParticleSystem* system : GetComponentsInChildren<Engine::ParticleSystem>(true))
        m_ParticleSystems.emplace_back(system);
}

void Splatter::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (!other) return;
    auto* passenger = other->GetComponentInParent<Aerivo::Flying::Passenger>();
    if (!passenger) return;
    auto* plane = passenger->GetComponentInParent<Aerivo::Flying::PlaneController>();
    // A passenger without a plane still splats, with no extra velocity for the particles.
    const Engine::Vector2 planeVelocity = plane ? plane->Velocity() : Engine::Vector2{};
    const Engine::Vector3 velocity{planeVelocity.x, planeVelocity.y, 0};
    passenger->DoReaction(Aerivo::Flying::PassengerReaction::Splat, true);
    for (const Engine::Ref<Engine::ParticleSystem>& system : m_ParticleSystems)
        if (system) StartRoutine(PlayParticles(system.Get(), velocity), "PlayParticles");
    if (PelkAudio::AudioSet* audio = m_Audio.Get()) audio->Play(SoundPassengerSplat);
    // The timer belongs to this object, not to a plane, so a second plane also has to wait. A
    // contact at exactly the stored time is still held back.
    if (!plane || Engine::Time::Time() <= m_NextPlaneSplat) return;
    m_NextPlaneSplat = Engine::Time::Time() + PlaneSplatInterval;
    if (auto* moment = GetComponent<Aerivo::Moments::MomentTrigger>()) moment->SaveMoment();
    if (PelkAudio::AudioSet* audio = m_Audio.Get()) audio->Play(SoundPlaneSplat);
    if (PelkUtils::BounceScaleBehaviour* bounce = m_Bounce.Get()) bounce->Trigger();
}

// Gives the plane's motion to the particles that this splat adds. Both parameters are taken by
// value, so they stay valid while the routine is suspended.
Engine::Routine Splatter::PlayParticles(Engine::ParticleSystem* system, Engine::Vector3 velocity) {
    const Engine::Ref<Engine::ParticleSystem> held = system;
    // Counted before Play, to tell the particles already there from the new ones.
    const int before = system->ParticleCount();
    system->Play();
    co_await Engine::NextFrame();
    // The system may have been destroyed during the wait.
    if (!held) co_return;
    std::vector<Engine::Particle> particles;
    const int count = held->GetParticles(particles);
    // With 10 particles before and 25 now, indices 10 to 24 get the velocity. If the count has not
    // grown, none do.
    for (int i = before; i < count; ++i)
        particles[static_cast<size_t>(i)].velocity += velocity;
    // GetParticles filled a separate vector, so the changed velocities must be written back.
    held->SetParticles(particles, count);
}

} // namespace Aerivo::Interactive
