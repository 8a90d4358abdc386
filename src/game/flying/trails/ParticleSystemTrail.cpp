/*
 * Runs a pooled trail of particle puffs from attachment until it is given back. Initialize and
 * Detach prepare the particle system and then set the state; DidChangeState answers by stopping
 * the old routine and, where needed, starting the next. The attached routine measures travel from
 * LastPuffEmitPosition, and the detached one waits for the remaining particles before calling
 * Destroy. The system and m_DetachDuration have to be ready before the state changes, because the
 * routines read them.
 */
#include "src/game/flying/trails/ParticleSystemTrail.h"

#include "engine/data/Reflect.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/Seconds.h"

#include <vector>

ENGINE_TYPE(Aerivo::Flying::Trails::ParticleSystemTrail, "Aerivo.Flying.Trails.ParticleSystemTrail") {
    type.Base<Engine::Behaviour>()
        .Field("m_TrailConfig", &Self::m_TrailConfig)
        .Field("EmitContinuously", &Self::EmitContinuously)
        .Field("MinDistanceBetweenPuffs", &Self::MinDistanceBetweenPuffs)
        .Field("ParticleSystem", &Self::m_ParticleSystem);
}

namespace Aerivo::Flying::Trails {

void ParticleSystemTrail::SetPosition(Engine::Vector2 position) {
    const float z = Transform()->Position().z;
    Transform()->SetPosition(Engine::Vector3(position.x, position.y, z));
}

Engine::ParticleSystem* ParticleSystemTrail::ParticleSystem() {
    if (!m_ParticleSystem) m_ParticleSystem = GetComponentInChildren<Engine::ParticleSystem>(true);
    return m_ParticleSystem.Get();
}

void ParticleSystemTrail::Start() {
    m_Audio = GetComponentInChildren<PelkAudio::AudioSet>(true);
}

void ParticleSystemTrail::Initialize(Engine::Transform* parent) {
    // Restart puts a recycled trail back to Unknown; otherwise SetState could see Attached twice
    // and start nothing.
    Restart();
    Utility::AerivoExtensions::AffixTo(Transform(), parent);
    if (Engine::ParticleSystem* system = ParticleSystem()) {
        // Particles left from the previous use would otherwise show at the new carrier.
        system->Clear();
        FixRendererAlignment(system);
        // Entering Detached switched emission off, so a reused trail needs it set again.
        EnableEmission(EmitContinuously);
    }
    SetState(ParticleSystemTrailState::Attached);
}

void ParticleSystemTrail::Detach(Engine::Transform* parent) {
    Transform()->SetParent(parent, true);
    // Read before SetState, since entering Detached starts the routine that waits this long;
    // without a system the earlier value stays.
    if (Engine::ParticleSystem* system = ParticleSystem()) m_DetachDuration = system->Main().duration;
    SetState(ParticleSystemTrailState::Detached);
}

void ParticleSystemTrail::Shift(Engine::Vector2 delta) {
    Engine::ParticleSystem* system = ParticleSystem();
    if (!system || system->ParticleCount() == 0) return;
    std::vector<Engine::Particle> particles;
    const int count = system->GetParticles(particles);
    for (int i = 0; i < count; ++i)
        particles[i].position += Engine::Vector3(delta.x, delta.y, 0.0f);
    system->SetParticles(particles, count);
}

void ParticleSystemTrail::EnableEmission(bool emit) {
    if (Engine::ParticleSystem* system = ParticleSystem()) system->Emission().enabled = emit;
}

void ParticleSystemTrail::FixRendererAlignment(Engine::ParticleSystem* particleSystem) {
    if (!particleSystem) return;
    if (auto* renderer = particleSystem->GetComponent<Engine::ParticleSystemRenderer>())
        renderer->SetAlignment(Engine::ParticleSystemRenderSpace::View);
}

bool ParticleSystemTrail::DisableIfContinuous(const Engine::Object* object) {
    // A null object or one of another type fails the cast and gives false.
    const auto* trail = dynamic_cast<const ParticleSystemTrail*>(object);
    return trail && trail->EmitContinuously;
}

void ParticleSystemTrail::DidChangeState(ParticleSystemTrailState from, ParticleSystemTrailState to) {
    (void)from;
    switch (to) {
        case ParticleSystemTrailState::Attached:
            // Travel counts from here, so attaching alone emits no puff.
            LastPuffEmitPosition = Position();
            StopAllRoutines();
            if (!EmitContinuously) StartRoutine(UpdateAttachedAsync());
            break;
        case ParticleSystemTrailState::Detached:
            // Emission has to end, or new particles could keep the count above zero and the trail
            // from finishing.
            EnableEmission(false);
            StopAllRoutines();
            StartRoutine(UpdateDetachedAsync());
            break;
        case ParticleSystemTrailState::Unknown:
            StopAllRoutines();
            break;
    }
}

Engine::Routine ParticleSystemTrail::UpdateAttachedAsync() {
    while (State() == ParticleSystemTrailState::Attached) {
        // With the default 2, a move of 1.5 gives 2.25 against 4 and waits, while a move of 5 in
        // one frame gives 25 and emits one puff, not two, because the reference then jumps to the
        // current position.
        if ((Position() - LastPuffEmitPosition).SqrMagnitude() > MinDistanceBetweenPuffs * MinDistanceBetweenPuffs) {
            // Without a system nothing puffs, and the sound stays silent with it.
            if (Engine::ParticleSystem* system = ParticleSystem()) {
                system->Emit(1);
                if (PelkAudio::AudioSet* audio = Audio()) audio->Play("Emit");
            }
            LastPuffEmitPosition = Position();
        }
        co_await Engine::NextFrame();
    }
}

Engine::Routine ParticleSystemTrail::UpdateDetachedAsync() {
    co_await Engine::Seconds(m_DetachDuration);
    while (true) {
        Engine::ParticleSystem* system = ParticleSystem();
        if (State() != ParticleSystemTrailState::Detached || !system || system->ParticleCount() == 0) {
            Destroy();
            co_return;
        }
        co_await Engine::NextFrame();
    }
}

} // namespace Aerivo::Flying::Trails
