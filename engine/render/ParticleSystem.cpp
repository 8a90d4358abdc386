/*
 * Simulates particles on the CPU: each frame LateUpdate passes a capped delta to Step, which ages
 * and moves the live particles, emits new ones for the stretch of cycle just covered, then checks
 * whether the system has finished. Play, Stop, Pause and Simulate mostly change m_State, and Step
 * acts on it: Paused freezes everything, Stopped lets the remaining particles live out without
 * automatic emission. The stop action waits until the last particle is gone. Particles are stored
 * in the simulation space, so emission and gravity are converted into it.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <exception>

// Only settings are declared; live particles, cycle time and play state are left out, as they are
// in the copy constructor.
ENGINE_TYPE(Engine::ParticleSystem, "Engine.ParticleSystem") {
    type.Base<Engine::Behaviour>()
        .Field("main", &Self::m_Main)
        .Field("emission", &Self::m_Emission)
        .Field("shape", &Self::m_Shape)
        .Field("colorOverLifetime", &Self::m_ColorOverLifetime)
        .Field("sizeOverLifetime", &Self::m_SizeOverLifetime)
        .Field("useAutoRandomSeed", &Self::m_UseAutoRandomSeed)
        .Field("randomSeed", &Self::m_RandomSeed);
}

// The module records are registered in their own sources; naming their blocks here links those sources into
// every program that has particle systems.
#define ENGINE_PARTICLE_MODULES(X)                                                                                     \
    X(ParticleSystemMainModule)                                                                                        \
    X(ParticleSystemEmissionModule)                                                                                    \
    X(ParticleSystemBurst)                                                                                             \
    X(ParticleSystemShapeModule)                                                                                       \
    X(ParticleSystemColorOverLifetimeModule)                                                                           \
    X(ParticleSystemSizeOverLifetimeModule)
// Declares each specialization before its address is taken below, so that the address refers to
// the definition in the module's own source instead of instantiating the general template.
#define ENGINE_PARTICLE_DECLARE_BLOCK(Class)                                                                           \
    template <> void Engine::TypeDeclaration<Engine::Class>::Declare(Engine::TypeBuilder<Engine::Class>&);
ENGINE_PARTICLE_MODULES(ENGINE_PARTICLE_DECLARE_BLOCK)

namespace Engine {

// A const array at namespace scope has internal linkage by default; this extern declaration makes
// it external, so the compiler cannot drop it as unreferenced.
extern const void* const ParticleModuleBlocks[];
#define ENGINE_PARTICLE_BLOCK_ADDRESS(Class) reinterpret_cast<const void*>(&TypeDeclaration<Class>::Declare),
const void* const ParticleModuleBlocks[] = {ENGINE_PARTICLE_MODULES(ENGINE_PARTICLE_BLOCK_ADDRESS)};

namespace {

// Shortest cycle; a zero duration would make a looping system wrap forever within one step.
constexpr double MinDuration = 0.05;
// Rounding of float frame deltas must not hold a particle back a frame (60 x 1/60 s at rate 10 is 10).
constexpr double RateSlack = 1e-4;
// Simulate never takes more steps than this, whatever the time asked for.
constexpr int MaxSimulateSteps = 10000;

// The particle systems on the object, then on its active descendants in hierarchy order.
template <class Action> void VisitSystems(GameObject* object, bool withChildren, bool self, Action& action) {
    // ForEachSystem passes false for the starting object because it has already run the action on
    // its own system. An inactive child is skipped together with its whole subtree.
    if (self)
        for (const auto& component : object->Components())
            if (auto* system = dynamic_cast<ParticleSystem*>(component.get())) action(*system);
    if (!withChildren) return;
    for (Transform* child : object->GetTransform()->Children()) {
        GameObject* childObject = child->GetGameObject();
        if (childObject->ActiveInHierarchy()) VisitSystems(childObject, true, true, action);
    }
}

} // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other), m_Main(other.m_Main), m_Emission(other.m_Emission), m_Shape(other.m_Shape),
      m_ColorOverLifetime(other.m_ColorOverLifetime), m_SizeOverLifetime(other.m_SizeOverLifetime),
      m_UseAutoRandomSeed(other.m_UseAutoRandomSeed), m_RandomSeed(other.m_RandomSeed) {}

template <class Action> void ParticleSystem::ForEachSystem(bool withChildren, Action&& action) {
    action(*this);
    VisitSystems(GetGameObject(), withChildren, false, action);
}

// Resuming from a pause keeps the cycle time and the emission carry, while a restart resets both.
// A system that is still within its cycle is left alone, so repeated calls do not rewind it.
void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        if (!system.IsActiveAndEnabled()) return;
        // A one-shot whose duration ran out plays again while its last particles still live.
        if (system.m_State == PlayState::Paused)
            system.m_State = PlayState::Playing;
        else if (system.m_State == PlayState::Stopped || system.m_CycleEnded)
            system.Restart();
    });
}

// Leaves m_Particles alone, so particles of the previous run live on beside the new ones. Clearing
// m_StopPending cancels a stop action still waiting for them. With a fixed m_RandomSeed the
// generator starts from the same state on every restart.
void ParticleSystem::Restart() {
    m_State = PlayState::Playing;
    m_Time = 0.0;
    m_RateCarry = 0.0;
    m_CycleEnded = false;
    m_StopPending = false;
    const uint32_t seed = m_UseAutoRandomSeed ? static_cast<uint32_t>(Random::Range(0, 0x7fffffff)) : m_RandomSeed;
    m_Random.InitState(seed);
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEachSystem(withChildren, [behavior](ParticleSystem& system) {
        // Clearing comes before the state test so that a system already stopped, but with
        // particles still alive, can be emptied too.
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) system.m_Particles.clear();
        if (system.m_State == PlayState::Stopped) return;
        system.m_State = PlayState::Stopped;
        // The stop action does not run here: FinishIfDone runs it in a later step, once no
        // particles are left.
        system.m_StopPending = true;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        if (system.m_State == PlayState::Playing) system.m_State = PlayState::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) { system.m_Particles.clear(); });
}

// Advances the system at once in small steps and leaves it paused at the end, so that LateUpdate
// does not move it on. A stopped system is restarted even without the restart flag, but then keeps
// its particles.
void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForEachSystem(withChildren, [t, restart](ParticleSystem& system) {
        if (!system.IsActiveAndEnabled()) return;
        if (restart) system.m_Particles.clear();
        if (restart || system.m_State == PlayState::Stopped) system.Restart();
        system.m_State = PlayState::Playing;
        if (std::isfinite(t) && t > 0.0f) {
            // The step grows for long times to keep the step limit: with a maximum delta of 0.03
            // s, 1000 s would take over 33000 steps, so 1000 / 10000 = 0.1 s is used instead.
            const float step = std::max(Engine::Time::MaximumParticleDeltaTime(), t / MaxSimulateSteps);
            for (float left = t; left > 0.0f && system.m_State == PlayState::Playing; left -= step)
                system.Step(std::min(step, left));
        }
        // A system that finished during the loop is already Stopped and must stay so; only one
        // still playing is paused.
        if (system.m_State == PlayState::Playing) system.m_State = PlayState::Paused;
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = false;
    auto check = [&alive](const ParticleSystem& system) {
        // A paused system counts as alive even without particles, because its cycle can still go
        // on. A one-shot past its duration counts only while particles remain.
        if (!system.m_Particles.empty() || (system.m_State != PlayState::Stopped && !system.m_CycleEnded)) alive = true;
    };
    check(*this);
    VisitSystems(GetGameObject(), withChildren, false, check);
    return alive;
}

// Works in any play state, so a stopped system can be fed by hand; Step still moves those
// particles, unless the system is paused.
void ParticleSystem::Emit(int count) {
    if (!IsActiveAndEnabled()) return;
    EmitCount(count);
}

// Copies as many as fit; the rest of a longer buffer keeps its old contents.
int ParticleSystem::GetParticles(std::span<Particle> buffer) const {
    const size_t count = std::min(buffer.size(), m_Particles.size());
    std::copy_n(m_Particles.begin(), count, buffer.begin());
    return static_cast<int>(count);
}

// The buffer grows but never shrinks, so a reused one saves allocations. Callers must go by the
// returned count: with 4 particles and a buffer of 10 the size stays 10 and the last 6 entries are
// old.
int ParticleSystem::GetParticles(std::vector<Particle>& buffer) const {
    if (buffer.size() < m_Particles.size()) buffer.resize(m_Particles.size());
    std::copy(m_Particles.begin(), m_Particles.end(), buffer.begin());
    return static_cast<int>(m_Particles.size());
}

// Replaces all live particles. The count is limited by both the buffer and maxParticles: 50 asked
// for, 30 in the buffer and a maximum of 20 gives 20. A count of 0 or less removes them all.
void ParticleSystem::SetParticles(std::span<const Particle> buffer, int count) {
    const int limit = std::min(static_cast<int>(buffer.size()), std::max(0, m_Main.maxParticles));
    const int n = std::clamp(count, 0, limit);
    m_Particles.assign(buffer.begin(), buffer.begin() + n);
}

// Custom without a transform falls back to Local, so the Custom branches that switch on this
// result can use customSimulationSpace without a null test of their own.
ParticleSystemSimulationSpace ParticleSystem::EffectiveSpace() const {
    if (m_Main.simulationSpace == ParticleSystemSimulationSpace::Custom && !m_Main.customSimulationSpace)
        return ParticleSystemSimulationSpace::Local;
    return m_Main.simulationSpace;
}

Matrix4x4 ParticleSystem::SimulationToWorldMatrix() const {
    switch (EffectiveSpace()) {
        case ParticleSystemSimulationSpace::World:
            return Matrix4x4::Identity();
        case ParticleSystemSimulationSpace::Custom:
            return m_Main.customSimulationSpace->LocalToWorldMatrix();
        case ParticleSystemSimulationSpace::Local:
        default:
            return GetTransform()->LocalToWorldMatrix();
    }
}

namespace {

// Runs from 0 at birth to 1 at death: 2 s left of 5 s gives 0.6. The negated test also catches a
// NaN lifetime, and the clamp covers particles from SetParticles whose remaining time exceeds
// their start lifetime.
float LifeFraction(const Particle& particle) {
    if (!(particle.startLifetime > 0.0f)) return 1.0f;
    return Mathf::Clamp01(1.0f - particle.remainingLifetime / particle.startLifetime);
}

} // namespace

Color ParticleSystem::CurrentColor(const Particle& particle) const {
    if (!m_ColorOverLifetime.enabled) return particle.startColor;
    return particle.startColor * m_ColorOverLifetime.color.Evaluate(LifeFraction(particle));
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
    if (!m_SizeOverLifetime.enabled) return particle.startSize;
    return particle.startSize * m_SizeOverLifetime.size.Evaluate(LifeFraction(particle));
}

void ParticleSystem::OnEnable() {
    if (m_Main.playOnAwake) Play(false);
}

// Clearing m_StopPending means that disabling the system does not run its stop action later.
void ParticleSystem::OnDisable() {
    m_Particles.clear();
    m_State = PlayState::Stopped;
    m_CycleEnded = false;
    m_StopPending = false;
}

// Time beyond the cap is dropped, not caught up, so after a long frame the effect lags instead of
// jumping.
void ParticleSystem::LateUpdate() {
    Step(std::min(Engine::Time::DeltaTime(), Engine::Time::MaximumParticleDeltaTime()));
}

// Existing particles move before new ones are emitted, so a new particle is neither aged nor moved
// in the step that creates it. A dt of 0 skips both but still reaches FinishIfDone.
void ParticleSystem::Step(float dt) {
    if (m_State == PlayState::Paused) return;
    if (dt > 0.0f) {
        // Gravity is a world direction: turned into the simulation space (rotation only).
        Vector3 gravity = Physics::Gravity() * m_Main.gravityModifier;
        switch (EffectiveSpace()) {
            case ParticleSystemSimulationSpace::Local:
                gravity = GetTransform()->InverseTransformDirection(gravity);
                break;
            case ParticleSystemSimulationSpace::Custom:
                gravity = m_Main.customSimulationSpace->InverseTransformDirection(gravity);
                break;
            case ParticleSystemSimulationSpace::World:
                break;
        }
        const Vector3 dv = gravity * dt;
        // Survivors are packed towards the front in place; kept never passes i, so no unread
        // particle is overwritten and the order is preserved.
        size_t kept = 0;
        for (size_t i = 0; i < m_Particles.size(); ++i) {
            Particle p = m_Particles[i];
            p.remainingLifetime -= dt;
            if (!(p.remainingLifetime > 0.0f)) continue;
            // Velocity changes before position, so gravity already acts in the first step: from
            // rest with gravity -10 and dt 0.1, velocity becomes -1 and the particle moves -0.1.
            p.velocity += dv;
            p.position += p.velocity * dt;
            m_Particles[kept++] = p;
        }
        m_Particles.resize(kept);

        if (m_State == PlayState::Playing && !m_CycleEnded) {
            const double duration = std::max(MinDuration, static_cast<double>(m_Main.duration));
            double from = m_Time, to = m_Time + dt;
            if (!m_Main.loop) {
                if (to >= duration) {
                    // The last window stops at the duration and includes its end, since no later
                    // window would pick up a burst placed exactly there.
                    EmitOverCycle(from, duration, true);
                    m_Time = duration;
                    m_CycleEnded = true;
                } else {
                    EmitOverCycle(from, to, false);
                    m_Time = to;
                }
            } else {
                // One step may cross the end of the cycle, even several times. With duration 1,
                // time 0.9 and dt 0.3 it emits over 0.9 to 1, then 0 to 0.2, and stores 0.2.
                // MinDuration guarantees that each turn shortens what is left.
                while (to >= duration) {
                    EmitOverCycle(from, duration, false);
                    from = 0.0;
                    to -= duration;
                }
                EmitOverCycle(from, to, false);
                m_Time = to;
            }
        }
    }
    FinishIfDone();
}

// Emits what falls between two times of one cycle. The window excludes its end unless includeEnd
// is set, so a burst on the border of two steps fires once, in the later one.
void ParticleSystem::EmitOverCycle(double from, double to, bool includeEnd) {
    if (!m_Emission.enabled) return;
    const double rate = m_Emission.rateOverTime;
    if (std::isfinite(rate) && rate > 0.0) {
        // The carry keeps fractions between steps: at rate 10 and 0.04 s steps it reads 0.4, 0.8,
        // 1.2, then one particle is emitted and about 0.2 remains. The slack may leave it slightly
        // below zero, which the next step makes up.
        m_RateCarry += rate * (to - from);
        const double whole = std::floor(m_RateCarry + RateSlack);
        if (whole >= 1.0) {
            m_RateCarry -= whole;
            // The limit keeps the conversion to int in range. Particles that find no room in
            // EmitCount are not owed later, as the carry has already been reduced.
            EmitCount(static_cast<int>(std::min(whole, 1e6)));
        }
    }
    const double duration = std::max(MinDuration, static_cast<double>(m_Main.duration));
    // A burst at 0.25 repeating every 0.5 for 3 cycles falls at 0.25, 0.75 and 1.25; with duration
    // 1 the third is dropped. The minimum interval keeps these times rising, which is what allows
    // the break.
    for (const ParticleSystemBurst& burst : m_Emission.bursts) {
        const double interval = std::max(0.0001, static_cast<double>(burst.repeatInterval));
        for (int cycle = 0; cycle < burst.cycleCount; ++cycle) {
            const double at = burst.time + cycle * interval;
            if (at > duration || at > to) break;
            if (at >= from && (at < to || (includeEnd && at <= to))) EmitCount(burst.count);
        }
    }
}

void ParticleSystem::EmitCount(int count) {
    // Room goes negative when maxParticles was lowered below the live count; nothing is emitted
    // then. With 95 alive, a maximum of 100 and 10 requested, 5 are made.
    const int room = std::max(0, m_Main.maxParticles) - static_cast<int>(m_Particles.size());
    const int n = std::min(count, room);
    if (n <= 0) return;
    // Shape samples are in the emitter's local space; they go into the simulation space here.
    Matrix4x4 toSimulation = Matrix4x4::Identity();
    switch (EffectiveSpace()) {
        case ParticleSystemSimulationSpace::World:
            toSimulation = GetTransform()->LocalToWorldMatrix();
            break;
        case ParticleSystemSimulationSpace::Custom:
            toSimulation = m_Main.customSimulationSpace->WorldToLocalMatrix() * GetTransform()->LocalToWorldMatrix();
            break;
        case ParticleSystemSimulationSpace::Local:
            break;
    }
    for (int i = 0; i < n; ++i) {
        Vector3 position, direction;
        m_Shape.Sample(m_Random, position, direction);
        // Normalized after the transform because the matrix may carry scale, which should not
        // change startSpeed.
        direction = toSimulation.MultiplyVector(direction).Normalized();
        Particle particle;
        particle.position = toSimulation.MultiplyPoint3x4(position);
        particle.velocity = direction * m_Main.startSpeed;
        particle.startColor = m_Main.startColor;
        particle.startSize = m_Main.startSize;
        // Both lifetimes start equal, so LifeFraction begins at 0 for a positive lifetime.
        particle.startLifetime = m_Main.startLifetime;
        particle.remainingLifetime = m_Main.startLifetime;
        m_Particles.push_back(particle);
    }
}

void ParticleSystem::FinishIfDone() {
    if (!m_Particles.empty()) return;
    // A one-shot reaches Stopped here by itself, once its cycle has ended and its particles are
    // gone. A looping system never sets m_CycleEnded, so an empty moment does not end it.
    if (m_State == PlayState::Playing && m_CycleEnded) {
        m_State = PlayState::Stopped;
        m_StopPending = true;
    }
    if (m_State != PlayState::Stopped || !m_StopPending) return;
    // Reset before the action runs, so the action happens once per stop, and a callback that stops
    // the system again can leave a new request that is not wiped afterwards.
    m_StopPending = false;
    RunStopAction();
}

void ParticleSystem::RunStopAction() {
    GameObject* object = GetGameObject();
    switch (m_Main.stopAction) {
        case ParticleSystemStopAction::None:
            return;
        case ParticleSystemStopAction::Disable:
            object->SetActive(false);
            return;
        case ParticleSystemStopAction::Destroy:
            Object::Destroy(object);
            return;
        case ParticleSystemStopAction::Callback: {
            // A callback may add, remove or destroy components: each step re-checks the object.
            const Ref<GameObject> alive(object);
            // Goes by index and reads the size anew each turn, because a callback that changes the
            // component list would invalidate an iterator. Testing alive first keeps a destroyed
            // object from being read.
            for (size_t i = 0; alive && i < object->Components().size(); ++i) {
                auto* behaviour = dynamic_cast<Behaviour*>(object->Components()[i].get());
                if (!behaviour || !behaviour->IsActiveAndEnabled()) continue;
                // An exception from one behaviour is logged here, so the remaining ones are still
                // told and it does not escape into Step.
                try {
                    behaviour->OnParticleSystemStopped();
                } catch (...) {
                    Log::Exception(std::current_exception(), behaviour);
                }
            }
            return;
        }
    }
}

} // namespace Engine
