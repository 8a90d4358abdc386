/*
 * Tests the particle simulation: emission, ageing, movement, play state, child systems, stop
 * actions, random seeds and loading from templates. Most tests build a system on an inactive
 * object, set its modules, activate it, and then advance the engine by fixed frames of 1/60 s or
 * by a chosen delta. Counts and positions are worked out by hand from rate, lifetime and speed,
 * often a frame or two away from a boundary so that rounding cannot decide the result. Gravity,
 * time settings and the shared random generator are global and are set by the tests that need
 * them.
 */
#include "EngineTest.h"
#include "Probe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Type.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using Engine::ParticleSystem;
using Engine::Vector3;

// Supplies a quiet system and small readers, so that each test states only the settings it is
// about. The system must be configured before Activate, because waking the object may start it
// playing.
class ParticleSystemTest : public Support::EngineTest {
protected:
    // A system added to an inactive object, so nothing plays until `Activate`. Particles start at the origin
    // of the emitter (shape off), live 10 s and do not move unless a test says so.
    static ParticleSystem* MakeSystem(const char* name = "Particles", Engine::Transform* parent = nullptr) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        // Deactivated before the component is added; otherwise the system would wake, and could
        // play, with its default settings.
        object->SetActive(false);
        // Passing false keeps the local transform, so a child sits at its parent's origin.
        if (parent) object->GetTransform()->SetParent(parent, false);
        auto* system = object->AddComponent<ParticleSystem>();
        system->Main().startLifetime = 10.0f;
        system->Main().startSpeed = 0.0f;
        system->Shape().enabled = false;
        system->Emission().rateOverTime = 0.0f;
        return system;
    }
    static void Activate(ParticleSystem* system) { system->GetGameObject()->SetActive(true); }
    static std::vector<Engine::Particle> Read(const ParticleSystem* system) {
        std::vector<Engine::Particle> particles;
        system->GetParticles(particles);
        // GetParticles grows a buffer but does not shrink it, so the returned vector is cut to
        // exactly the live count.
        particles.resize(system->ParticleCount());
        return particles;
    }
    // Particle positions are stored in simulation space, which may be the emitter's, the world's
    // or a custom one; the matrix makes them comparable. The index must be below the live count.
    static Vector3 WorldPosition(const ParticleSystem* system, int index) {
        return system->SimulationToWorldMatrix().MultiplyPoint3x4(system->LiveParticles()[index].position);
    }
};

TEST_F(ParticleSystemTest, RateEmitsItsCountOverTimeAndCarriesTheRemainder) {
    ParticleSystem* system = MakeSystem();
    system->Emission().rateOverTime = 10.0f;
    Activate(system);
    EXPECT_TRUE(system->IsPlaying());
    // 60 frames are 1 s, so a rate of 10 gives 10 particles, and with a lifetime of 10 s none has
    // died yet.
    Step(60);
    EXPECT_EQ(system->ParticleCount(), 10);
    EXPECT_NEAR(system->Time(), 1.0f, 1e-4f);

    // Frames of 0.15 s (allowed by a raised particle delta): 1.5 owed, 1 emitted; then 1.5 + 1.5 = 3 in all.
    Engine::Time::SetMaximumParticleDeltaTime(1.0f);
    // The raised limit has to be in place first: under the usual 0.03 s a frame of 0.15 s would
    // owe only 0.3 of a particle.
    ParticleSystem* slow = MakeSystem("Slow");
    slow->Emission().rateOverTime = 10.0f;
    Activate(slow);
    StepWithDelta(0.15);
    EXPECT_EQ(slow->ParticleCount(), 1);
    StepWithDelta(0.15);
    EXPECT_EQ(slow->ParticleCount(), 3);
    StepWithDelta(0.1);
    // The remainder was used up at 3, so 0.1 s adds exactly one more.
    EXPECT_EQ(slow->ParticleCount(), 4);
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesInEveryCycle) {
    ParticleSystem* system = MakeSystem();
    system->Main().duration = 1.0f;
    // Each burst lists time, count, repetitions and interval. The second fires 5 particles at 0.5
    // s and again at 0.75 s, so a full cycle emits 3 + 5 + 5 = 13.
    system->Emission().bursts = {{0.0f, 3, 1, 0.01f}, {0.5f, 5, 2, 0.25f}};
    Activate(system);
    Step(1); // [0, 1/60): the burst at 0
    EXPECT_EQ(system->ParticleCount(), 3);
    Step(28); // up to 29/60 s: before 0.5
    EXPECT_EQ(system->ParticleCount(), 3);
    Step(2); // past 0.5
    EXPECT_EQ(system->ParticleCount(), 8);
    Step(15); // past 0.75: the repetition
    EXPECT_EQ(system->ParticleCount(), 13);
    // 61 frames have passed, 1.017 s: the clock has wrapped to about 0.017 s, and the burst at 0
    // has raised 13 to 16.
    Step(15); // past 1.0: the next cycle starts with the burst at 0
    EXPECT_EQ(system->ParticleCount(), 16);
    EXPECT_LT(system->Time(), 0.1f);
}

TEST_F(ParticleSystemTest, ParticlesDieWhenTheirLifetimeEnds) {
    ParticleSystem* system = MakeSystem();
    system->Main().startLifetime = 0.5f;
    Activate(system);
    system->Emit(3);
    // The lifetime is 30 frames. Looking at frames 29 and 31 avoids frame 30, where rounding would
    // decide whether the particles still live.
    Step(29);
    ASSERT_EQ(system->ParticleCount(), 3);
    EXPECT_NEAR(system->LiveParticles()[0].remainingLifetime, 0.5f - 29.0f / 60.0f, 1e-5f);
    EXPECT_FLOAT_EQ(system->LiveParticles()[0].startLifetime, 0.5f);
    Step(2);
    EXPECT_EQ(system->ParticleCount(), 0);
}

// Each step adds gravity x modifier x dt to the velocity, then velocity x dt to the position.
TEST_F(ParticleSystemTest, GravityAndVelocityIntegrateStepByStep) {
    // With the modifier of 0.5 below, the particle accelerates at -5 units per second squared.
    Engine::Physics::SetGravity({0.0f, -10.0f, 0.0f});
    ParticleSystem* system = MakeSystem();
    system->Main().gravityModifier = 0.5f;
    system->Main().simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    system->Main().startSpeed = 3.0f; // the disabled shape sends particles along +z
    Activate(system);
    system->Emit(1);
    Step(3);
    const float dt = 1.0f / 60.0f;
    const Engine::Particle& p = system->LiveParticles()[0];
    EXPECT_NEAR(p.velocity.x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.velocity.y, -5.0f * 3 * dt, 1e-5f);
    EXPECT_NEAR(p.velocity.z, 3.0f, 1e-6f);
    // Velocity is updated before position, so the three frames move by 1, 2 and 3 times -5 x dt x
    // dt, about -0.0083 in all. Moving first would give 0 + 1 + 2 instead, and this tolerance
    // would catch it.
    EXPECT_NEAR(p.position.y, -5.0f * dt * dt * (1 + 2 + 3), 1e-6f);
    EXPECT_NEAR(p.position.z, 3.0f * 3 * dt, 1e-5f);
    // Time scale 0 freezes them.
    Engine::Time::SetTimeScale(0.0f);
    Step(5);
    EXPECT_NEAR(system->LiveParticles()[0].position.z, 3.0f * 3 * dt, 1e-5f);
}

TEST_F(ParticleSystemTest, AFrameAdvancesParticlesByAtMostTheMaximumParticleDelta) {
    Engine::Time::SetMaximumParticleDeltaTime(0.03f);
    ParticleSystem* system = MakeSystem();
    system->Main().startSpeed = 1.0f;
    Activate(system);
    system->Emit(1);
    // The frame lasts 0.1 s but only 0.03 s of it is simulated. At speed 1 the particle moves
    // 0.03, and the system's own clock advances by the same amount, not by the full frame.
    StepWithDelta(0.1);
    EXPECT_NEAR(system->LiveParticles()[0].position.z, 0.03f, 1e-6f);
    EXPECT_NEAR(system->Time(), 0.03f, 1e-6f);
}

// The emitter moves 5 units right after emitting: local particles move with it, world ones stay behind, and
// custom ones follow their own space.
TEST_F(ParticleSystemTest, SimulationSpaceDecidesWhetherParticlesFollowTheEmitter) {
    struct Case {
        Engine::ParticleSystemSimulationSpace space;
        bool withCustom;
        float expectedX;
    };
    const Case cases[] = {
        {Engine::ParticleSystemSimulationSpace::Local, false, 6.0f},
        {Engine::ParticleSystemSimulationSpace::World, false, 1.0f},
        {Engine::ParticleSystemSimulationSpace::Custom, true, 1.0f + 2.0f}, // the custom space moved by 2
        {Engine::ParticleSystemSimulationSpace::Custom, false, 6.0f},       // no space: as Local
    };
    for (const Case& c : cases) {
        Engine::GameObject* space = Engine::GameObject::Create("Space");
        // The particle is born at world x = 1, which is 4 in a space placed at -3. When that space
        // moves to -1, the same stored 4 becomes world x = 3, the result expected of the custom
        // case.
        space->GetTransform()->SetPosition({-3.0f, 0.0f, 0.0f});
        ParticleSystem* system = MakeSystem();
        system->GetTransform()->SetPosition({1.0f, 0.0f, 0.0f});
        system->Main().simulationSpace = c.space;
        // Left unset in the last case, which must then behave like Local instead of failing.
        if (c.withCustom) system->Main().customSimulationSpace = space->GetTransform();
        Activate(system);
        system->Emit(1);
        EXPECT_NEAR(WorldPosition(system, 0).x, 1.0f, 1e-5f);
        system->GetTransform()->SetPosition({6.0f, 0.0f, 0.0f});
        space->GetTransform()->SetPosition({-1.0f, 0.0f, 0.0f});
        // The particles have no speed, so any change in world position comes from the space they
        // are stored in.
        Step(1);
        EXPECT_NEAR(WorldPosition(system, 0).x, c.expectedX, 1e-5f) << static_cast<int>(c.space) << c.withCustom;
        // New particles always start at the emitter.
        system->Emit(1);
        // Index 1 is the newer particle, since emission adds to the end.
        EXPECT_NEAR(WorldPosition(system, 1).x, 6.0f, 1e-5f);
        // Destroyed at once, so the next case does not run beside the objects of this one.
        Engine::Object::DestroyImmediate(system->GetGameObject());
        Engine::Object::DestroyImmediate(space);
    }
}

TEST_F(ParticleSystemTest, GetAndSetParticlesRoundTripThroughTheCallersBuffer) {
    ParticleSystem* system = MakeSystem();
    Activate(system);
    system->Emit(4);
    std::vector<Engine::Particle> buffer(8);
    // Remembered to show that the caller's storage is filled in place and not replaced.
    const Engine::Particle* storage = buffer.data();
    ASSERT_EQ(system->GetParticles(buffer), 4);
    EXPECT_EQ(buffer.size(), 8u); // large enough: neither grown nor shrunk
    EXPECT_EQ(buffer.data(), storage);
    for (int i = 0; i < 4; ++i) {
        buffer[i].position = {static_cast<float>(i), 2.0f, 0.0f};
        buffer[i].velocity = {0.0f, 0.0f, 0.0f};
    }
    // 60 units per second is one unit per frame: particle 2 goes from x = 2 to 3 in the step
    // below.
    buffer[2].velocity = {60.0f, 0.0f, 0.0f};
    system->SetParticles(buffer, 4);
    std::vector<Engine::Particle> again = Read(system);
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[3].position, Vector3(3.0f, 2.0f, 0.0f));
    EXPECT_EQ(again[2].velocity, Vector3(60.0f, 0.0f, 0.0f));
    Step(1);
    EXPECT_NEAR(system->LiveParticles()[2].position.x, 3.0f, 1e-5f);

    // A span takes what fits; a smaller vector grows to the count.
    Engine::Particle two[2];
    EXPECT_EQ(system->GetParticles(std::span<Engine::Particle>(two)), 2);
    EXPECT_EQ(two[1].position, Vector3(1.0f, 2.0f, 0.0f));
    std::vector<Engine::Particle> small(1);
    EXPECT_EQ(system->GetParticles(small), 4);
    EXPECT_EQ(small.size(), 4u);
    // Setting more than the maximum keeps the maximum; a zero lifetime dies in the next step.
    system->Main().maxParticles = 3;
    // Index 0 is among the three that fit under the new maximum, so its death takes the count from
    // 3 to 2. The other five entries handed over are dropped.
    buffer[0].remainingLifetime = 0.0f;
    system->SetParticles(buffer, 8);
    EXPECT_EQ(system->ParticleCount(), 3);
    Step(1);
    EXPECT_EQ(system->ParticleCount(), 2);
}

// The spray pattern: remember the count, play, wait a frame, push the new particles.
TEST_F(ParticleSystemTest, ParticlesEmittedAfterARememberedCountCanBeReachedByIndex) {
    ParticleSystem* system = MakeSystem();
    // Activation must not start the system here, because the burst has to come after the count is
    // remembered.
    system->Main().playOnAwake = false;
    system->Main().loop = false;
    system->Main().duration = 1.0f;
    system->Emission().bursts = {{0.0f, 5, 1, 0.01f}};
    Activate(system);
    // Emit works on a system that is not playing, so these two particles exist before the burst.
    system->Emit(2);
    const int before = system->ParticleCount();
    system->Play();
    Step(1);
    std::vector<Engine::Particle> particles = Read(system);
    ASSERT_EQ(particles.size(), 7u);
    // The burst is appended behind the 2 older particles, so the new ones have indices 2 to 6. The
    // pattern depends on that order and on no particle dying during the frame in between.
    for (size_t i = before; i < particles.size(); ++i)
        particles[i].velocity += Vector3(0.0f, 6.0f, 0.0f);
    system->SetParticles(particles);
    Step(1);
    EXPECT_EQ(system->LiveParticles()[1].position.y, 0.0f);
    // 6 units per second over one frame is 0.1; the older particle at index 1 was not pushed and
    // stays at exactly 0.
    EXPECT_NEAR(system->LiveParticles()[6].position.y, 0.1f, 1e-5f);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAtOnceAndLetsParticlesDie) {
    ParticleSystem* system = MakeSystem();
    system->Main().startLifetime = 0.5f;
    system->Main().duration = 5.0f;
    system->Emission().rateOverTime = 10.0f;
    system->Emission().bursts = {{1.0f, 50, 1, 0.01f}};
    Activate(system);
    Step(30);
    const int live = system->ParticleCount();
    ASSERT_GT(live, 0);
    // Half a second in, the burst at 1 s is still ahead and the system is well inside its 5 s
    // duration.
    system->Stop(); // in the middle of the duration
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_TRUE(system->IsAlive());
    Step(6);
    EXPECT_GT(system->ParticleCount(), 0);
    EXPECT_LE(system->ParticleCount(), live); // nothing new, the burst at 1 s included
    // 36 frames (0.6 s) after the stop, longer than the 0.5 s lifetime. The system's clock would
    // have reached 1.1 s by now, so an empty system also shows that the burst was cancelled.
    Step(30);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsAlive());

    // Play restarts from time 0; Stop with clearing and Clear remove the particles at once.
    system->Play();
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_EQ(system->Time(), 0.0f);
    // 12 frames are 0.2 s, enough for two particles at this rate, so the clearing calls below have
    // something to remove.
    Step(12);
    ASSERT_GT(system->ParticleCount(), 0);
    system->Clear();
    EXPECT_EQ(system->ParticleCount(), 0);
    // Clear removes particles without touching the play state, so emission goes on and the next
    // steps fill the system again.
    EXPECT_TRUE(system->IsPlaying());
    Step(12);
    ASSERT_GT(system->ParticleCount(), 0);
    system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, ANonLoopingSystemEndsAfterItsDurationOnceItsParticlesDied) {
    ParticleSystem* system = MakeSystem();
    system->Main().loop = false;
    system->Main().duration = 0.5f;
    system->Main().startLifetime = 0.25f;
    system->Emission().rateOverTime = 20.0f;
    Activate(system);
    // A particle emitted near 0.5 s lives until about 0.75 s. In between the system no longer
    // emits but still counts as playing, and its clock is held at the duration.
    Step(40); // 0.67 s: duration over, the last particles still live
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_GT(system->ParticleCount(), 0);
    EXPECT_FLOAT_EQ(system->Time(), 0.5f);
    // At 1.0 s the last particle has died, and only now does the system report itself stopped.
    Step(20);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(system->IsStopped());
    EXPECT_FALSE(system->IsAlive());

    // Played again while the last particles of a finished cycle live: a new cycle starts, they stay.
    system->Play();
    // Leads back to the state at 0.67 s: emission finished, the last particles still live.
    Step(40);
    const int left = system->ParticleCount();
    ASSERT_GT(left, 0);
    system->Play();
    EXPECT_TRUE(system->IsEmitting());
    EXPECT_EQ(system->Time(), 0.0f);
    // The old particles would be at 0.77 s of their cycle, past their last possible death at 0.75
    // s. Particles of the new cycle are at most 0.1 s old and have at least 0.15 s left, which the
    // bound of 0.1 tells apart.
    Step(6); // the old ones (emitted before 0.5 s of the last cycle) are gone, new ones live
    ASSERT_GT(system->ParticleCount(), 0);
    for (const Engine::Particle& p : system->LiveParticles())
        EXPECT_GT(p.remainingLifetime, 0.1f);
    // 1.1 s after the second Play, beyond duration plus lifetime (0.75 s), so this cycle has ended
    // by itself as well.
    Step(60);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(system->IsStopped());
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, PauseFreezesAndSimulateFastForwardsThenPauses) {
    ParticleSystem* system = MakeSystem();
    system->Main().startSpeed = 1.0f;
    system->Emission().rateOverTime = 10.0f;
    Activate(system);
    Step(30);
    system->Pause();
    EXPECT_TRUE(system->IsPaused());
    const int count = system->ParticleCount();
    const float time = system->Time();
    const float z = system->LiveParticles()[0].position.z;
    Step(30);
    EXPECT_EQ(system->ParticleCount(), count);
    EXPECT_EQ(system->Time(), time);
    EXPECT_EQ(system->LiveParticles()[0].position.z, z);
    EXPECT_TRUE(system->IsAlive());
    // Play after Pause resumes: the same particle moves on from where it was frozen.
    system->Play();
    Step(1);
    EXPECT_GT(system->LiveParticles()[0].position.z, z);

    system->Simulate(2.0f);
    EXPECT_TRUE(system->IsPaused());
    // The clock reads 2.0, not the half second already played plus 2, so Simulate restarts the
    // system before it runs forward. Likewise the count is 2 s x 10 per second, with no older
    // particles among them.
    EXPECT_NEAR(system->Time(), 2.0f, 1e-3f);
    EXPECT_EQ(system->ParticleCount(), 20);
    // Steps of the maximum particle delta (0.03 s): the first particle came out at the end of the fourth.
    EXPECT_NEAR(system->LiveParticles()[0].position.z, 2.0f - 0.12f, 1e-3f);
    // A huge fast-forward takes a bounded number of steps.
    system->Simulate(1e5f);
    EXPECT_TRUE(system->IsPaused());
}

TEST_F(ParticleSystemTest, ChildSystemsFollowTheirParentUnlessToldNot) {
    ParticleSystem* parent = MakeSystem("Parent");
    ParticleSystem* child = MakeSystem("Child", parent->GetTransform());
    ParticleSystem* grandchild = MakeSystem("Grandchild", child->GetTransform());
    for (ParticleSystem* system : {parent, child, grandchild}) {
        system->Main().playOnAwake = false;
        system->Main().startLifetime = 0.5f;
        system->Emission().rateOverTime = 30.0f;
    }
    // The children are switched on while their parent is still inactive, so all three wake
    // together when the parent is activated.
    child->GetGameObject()->SetActive(true);
    grandchild->GetGameObject()->SetActive(true);
    Activate(parent);
    EXPECT_FALSE(child->IsPlaying());

    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    EXPECT_TRUE(grandchild->IsPlaying());
    // 10 frames at 30 per second make 5 particles, in the grandchild too, which was started
    // through two levels.
    Step(10);
    EXPECT_GT(grandchild->ParticleCount(), 0);

    parent->Clear();
    EXPECT_EQ(grandchild->ParticleCount(), 0);
    Step(10);
    // Passing false limits the call to this system; the child keeps playing.
    parent->Stop(false);
    EXPECT_FALSE(parent->IsPlaying());
    EXPECT_TRUE(child->IsPlaying());
    // The parent itself has already stopped, yet the call must still reach the systems below it.
    parent->Stop();
    EXPECT_FALSE(grandchild->IsPlaying());
    Step(40); // every particle has died
    EXPECT_FALSE(parent->IsAlive());

    // Only the child has live particles: alive with children, not on its own.
    child->Emit(1);
    EXPECT_TRUE(parent->IsAlive(true));
    EXPECT_FALSE(parent->IsAlive(false));
    parent->Play(false);
    EXPECT_TRUE(parent->IsPlaying());
    EXPECT_FALSE(grandchild->IsPlaying());
}

TEST_F(ParticleSystemTest, TheCallbackStopActionFiresOnceWhenTheLastParticleDied) {
    ParticleSystem* system = MakeSystem();
    system->Main().loop = false;
    system->Main().duration = 0.2f;
    system->Main().startLifetime = 0.3f;
    system->Main().stopAction = Engine::ParticleSystemStopAction::Callback;
    system->Emission().bursts = {{0.0f, 4, 1, 0.01f}};
    // With frame callbacks left out of the trace, anything recorded during the steps is a real
    // event.
    Support::AddProbe(system->GetGameObject(), "fx")->m_RecordFrames = false;
    Activate(system);
    // The burst fires in this same frame, so its four particles die 0.3 s from here.
    Step(1); // the probe's Start
    Support::CallTrace::Clear();
    // 15 frames in all. The stop action waits for the particles and not just for the 0.2 s
    // duration, so nothing may have been recorded yet.
    Step(14); // 0.25 s: the duration is over, the particles still live
    EXPECT_TRUE(Support::CallTrace::Take().empty());
    // 25 frames are 0.42 s, past the 0.3 s lifetime.
    Step(10);
    EXPECT_EQ(system->ParticleCount(), 0);
    const std::vector<std::string> stopped{"fx.OnParticleSystemStopped"};
    EXPECT_EQ(Support::CallTrace::Take(), stopped);
    // Take empties the trace, so an entry here would mean that a stopped system reported itself a
    // second time.
    Step(60);
    EXPECT_TRUE(Support::CallTrace::Take().empty());

    // Stop: once more, when the particles it left have died.
    system->Play();
    Step(1);
    system->Stop();
    // The repeated Stop must not queue a second callback; the trace below holds a single entry.
    system->Stop();
    Step(30);
    EXPECT_EQ(Support::CallTrace::Take(), stopped);
}

TEST_F(ParticleSystemTest, DisableAndDestroyStopActionsActOnTheObject) {
    ParticleSystem* disabled = MakeSystem("Disabled");
    ParticleSystem* destroyed = MakeSystem("Destroyed");
    disabled->Main().stopAction = Engine::ParticleSystemStopAction::Disable;
    destroyed->Main().stopAction = Engine::ParticleSystemStopAction::Destroy;
    // Taken before the object dies. This reference turns false after destruction, while the raw
    // pointer could no longer be used to ask.
    Engine::Ref<Engine::GameObject> gone(destroyed->GetGameObject());
    for (ParticleSystem* system : {disabled, destroyed}) {
        system->Main().startLifetime = 0.1f;
        Activate(system);
        system->Emit(2);
        // Stopped with two live particles each, so the stop action has to wait for them.
        system->Stop();
    }
    // Three frames are 0.05 s of the 0.1 s lifetime; the five that follow bring the total to 0.13
    // s.
    Step(3);
    EXPECT_TRUE(disabled->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(gone);
    Step(5);
    EXPECT_FALSE(disabled->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(gone);
}

TEST_F(ParticleSystemTest, EmitStopsAtTheMaximumAndAMaximumOfZeroEmitsNothing) {
    ParticleSystem* system = MakeSystem();
    system->Main().maxParticles = 5;
    Activate(system);
    system->Emit(3);
    EXPECT_EQ(system->ParticleCount(), 3);
    // Only 2 of the 10 still fit; the rest are dropped, not kept for later.
    system->Emit(10);
    EXPECT_EQ(system->ParticleCount(), 5);
    system->Emit(1);
    EXPECT_EQ(system->ParticleCount(), 5);
    // A negative count adds nothing and removes nothing.
    system->Emit(-4);
    EXPECT_EQ(system->ParticleCount(), 5);

    ParticleSystem* none = MakeSystem("None");
    // All three sources of particles (rate, burst and Emit) are tried against the zero maximum,
    // and none may log an error.
    none->Main().maxParticles = 0;
    none->Emission().rateOverTime = 100.0f;
    none->Emission().bursts = {{0.0f, 10, 1, 0.01f}};
    Activate(none);
    none->Emit(3);
    Step(30);
    EXPECT_EQ(none->ParticleCount(), 0);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    // Builds, runs and destroys a fresh system per call, so that two runs share nothing except the
    // global state. Seed and shape are set before activation, since emission starts there.
    auto run = [this](uint32_t seed, bool automatic) {
        ParticleSystem* system = MakeSystem();
        system->SetUseAutoRandomSeed(automatic);
        system->SetRandomSeed(seed);
        system->Shape().enabled = true;
        system->Shape().shapeType = Engine::ParticleSystemShapeType::Sphere;
        system->Shape().radius = 2.0f;
        system->Main().startSpeed = 3.0f;
        system->Main().gravityModifier = 1.0f;
        system->Emission().rateOverTime = 40.0f;
        Activate(system);
        Step(30);
        std::vector<Engine::Particle> particles = Read(system);
        Engine::Object::DestroyImmediate(system->GetGameObject());
        return particles;
    };
    // Compares exactly, without a tolerance: equal seeds must repeat the same arithmetic, not
    // merely come close. The size check comes first and keeps the index valid in both lists.
    auto same = [](const std::vector<Engine::Particle>& a, const std::vector<Engine::Particle>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].position != b[i].position || a[i].velocity != b[i].velocity) return false;
        return true;
    };
    const auto first = run(7, false);
    // 40 per second for half a second. Without this check two empty lists would count as the same.
    ASSERT_EQ(first.size(), 20u);
    EXPECT_TRUE(same(first, run(7, false)));
    EXPECT_FALSE(same(first, run(8, false)));
    // Sphere particles start inside the radius and leave outwards.
    for (const Engine::Particle& p : first)
        EXPECT_LE((p.position - p.velocity * 0.0f).Magnitude(), 2.0f + 3.0f * 0.5f + 0.5f);

    // Automatic seeds come from the shared generator: the same shared seed, the same particles.
    Engine::Random::InitState(99);
    const auto automatic = run(0, true);
    Engine::Random::InitState(99);
    EXPECT_TRUE(same(automatic, run(0, true)));
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimNewParticles) {
    ParticleSystem* system = MakeSystem();
    system->Main().startSpeed = 1.0f;
    system->Shape().enabled = true;
    system->Shape().radius = 2.0f;
    Activate(system);
    struct Case {
        Engine::ParticleSystemShapeType type;
        float angle;
    };
    for (const Case& c :
         {Case{Engine::ParticleSystemShapeType::Circle, 0.0f}, Case{Engine::ParticleSystemShapeType::Sphere, 0.0f},
          Case{Engine::ParticleSystemShapeType::Cone, 30.0f}}) {
        // Removes the particles of the previous shape, which would not meet the limits checked for
        // this one.
        system->Clear();
        system->Shape().shapeType = c.type;
        system->Shape().angle = c.angle;
        system->Emit(50);
        // No step lies between emitting and reading, so the positions are still the starting
        // points, and each velocity is the start direction times a speed of 1.
        for (const Engine::Particle& p : system->LiveParticles()) {
            EXPECT_LE(p.position.Magnitude(), 2.0f + 1e-4f);
            EXPECT_NEAR(p.velocity.Magnitude(), 1.0f, 1e-4f);
            if (c.type != Engine::ParticleSystemShapeType::Sphere) {
                // Circle and cone emit from a flat disc in the emitter's xy plane; only the sphere
                // has depth.
                EXPECT_EQ(p.position.z, 0.0f);
            }
            if (c.type == Engine::ParticleSystemShapeType::Circle) {
                EXPECT_EQ(p.velocity.z, 0.0f);
            }
            if (c.type == Engine::ParticleSystemShapeType::Cone) {
                // A unit direction at most 30 degrees away from +z has a z of at least cos 30,
                // about 0.866.
                EXPECT_GE(p.velocity.z, std::cos(30.0f * Engine::Mathf::Deg2Rad) - 1e-4f);
            }
        }
    }
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheirLifetimeModules) {
    ParticleSystem* system = MakeSystem();
    system->Main().startLifetime = 1.0f;
    system->Main().startSize = 2.0f;
    system->Main().startColor = Engine::Color(1.0f, 0.5f, 1.0f, 1.0f);
    system->ColorOverLifetime().enabled = true;
    system->ColorOverLifetime().color.SetKeys({{Engine::Color::White(), 0.0f}, {Engine::Color(0, 0, 1, 1), 1.0f}},
                                              {{1.0f, 0.0f}, {0.0f, 1.0f}});
    system->SizeOverLifetime().enabled = true;
    system->SizeOverLifetime().size = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    Activate(system);
    system->Emit(1);
    // Half of the 1 s lifetime, so the gradient and the curve are both read at their middle.
    Step(30);
    const Engine::Particle& p = system->LiveParticles()[0];
    const Engine::Color color = system->CurrentColor(p);
    // Start colour times gradient: the gradient is (0.5, 0.5, 1) with alpha 0.5 here, so the
    // start's green of 0.5 becomes 0.25. The size works the same way, 2 x 0.5 = 1.
    EXPECT_NEAR(color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(color.g, 0.25f, 1e-3f);
    EXPECT_NEAR(color.b, 1.0f, 1e-3f);
    EXPECT_NEAR(color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(system->CurrentSize(p), 1.0f, 1e-3f);
    // The modules are applied when the colour is asked for; the particle keeps its start colour,
    // so the fade does not build up from frame to frame.
    EXPECT_EQ(p.startColor, system->Main().startColor);
}

TEST_F(ParticleSystemTest, TemplatesAuthorSystemsAndCopiesStartWithoutParticles) {
    const std::filesystem::path root = DataDir() / "assets";
    std::filesystem::create_directories(root);
    // The stream is a temporary, closed at the end of this statement, so the whole template is on
    // disk before it is loaded.
    std::ofstream(root / "Puff.template") << R"({
        "guid": "50000000000000000000000000000001",
        "root": {"id": 1, "name": "Puff", "components": [
            {"type": "Engine.ParticleSystem", "id": 2, "fields": {
                "main": {"duration": 2, "loop": false, "startLifetime": 0.5, "startColor": "#FF0000",
                         "simulationSpace": "World", "maxParticles": 7, "stopAction": "Callback"},
                "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 9}]},
                "shape": {"shapeType": "Circle", "radius": 0.5},
                "colorOverLifetime": {"enabled": true},
                "sizeOverLifetime": {"enabled": true, "size": {"keys": [[0, 1], [1, 0]]}},
                "useAutoRandomSeed": false, "randomSeed": 4}}]}})";
    Engine::AssetDatabase::SetRoot(root.string());
    auto puff = Engine::AssetDatabase::LoadAsset<Engine::GameObject>("50000000000000000000000000000001");
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
    auto* authored = puff->GetComponent<ParticleSystem>();
    ASSERT_NE(authored, nullptr);
    EXPECT_EQ(authored->Main().maxParticles, 7);
    EXPECT_EQ(authored->Main().simulationSpace, Engine::ParticleSystemSimulationSpace::World);
    EXPECT_EQ(authored->Main().stopAction, Engine::ParticleSystemStopAction::Callback);
    EXPECT_EQ(authored->Emission().bursts.size(), 1u);
    EXPECT_EQ(authored->Shape().shapeType, Engine::ParticleSystemShapeType::Circle);
    EXPECT_FALSE(authored->UseAutoRandomSeed());
    EXPECT_EQ(authored->RandomSeed(), 4u);
    EXPECT_FALSE(authored->IsPlaying()); // templates never wake

    // Instantiating wakes the object, which starts the system, but the burst waits for the first
    // simulated frame.
    Engine::GameObject* live = Engine::Object::Instantiate(puff.get());
    auto* copy = live->GetComponent<ParticleSystem>();
    EXPECT_TRUE(copy->IsPlaying()); // play on awake
    EXPECT_EQ(copy->ParticleCount(), 0);
    Step(1);
    // The burst asks for 9, and the authored maximum of 7 cuts it short.
    EXPECT_EQ(copy->ParticleCount(), 7);
    EXPECT_EQ(copy->LiveParticles()[0].startColor, Engine::Color(1, 0, 0, 1));
    // Copied from an object with 7 live particles: settings are carried over, running particles
    // are not.
    Engine::GameObject* second = Engine::Object::Instantiate(live);
    EXPECT_EQ(second->GetComponent<ParticleSystem>()->ParticleCount(), 0);
    // Templates refer to components by type name, so these names must stay registered.
    for (const char* name : {"Engine.ParticleSystem", "Engine.ParticleSystemMainModule",
                             "Engine.ParticleSystemStopAction", "Engine.ParticleSystemShapeType"})
        EXPECT_NE(Engine::Type::Find(name), nullptr) << name;
}

} // namespace
