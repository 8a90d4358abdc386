/*
 * Tests the trails that leave something behind at intervals of distance: puffs of particles, and
 * objects dropped from a travel spawn set. Both measure from an origin set when the trail
 * attaches, act once the carrier is more than a fixed distance past it, and then take the new
 * place as origin; a throttle stop moves the origin too. The fixtures fly the carrier in small
 * fixed steps, so the exact position of each puff or drop can be worked out by hand. The rest
 * covers how long a detached trail lives, how live puffs follow a world shift, and what happens
 * when a system, template or controller is absent.
 */
#include "BuffTest.h"
#include "CallTrace.h"
#include "EngineTest.h"
#include "TravelSpawnTest.h"

#include "src/core/resources/ResourceReference.h"
#include "src/game/flying/buffs/Buff.h"
#include "src/game/flying/trails/ParticleSystemTrail.h"
#include "src/game/flying/trails/SpawnerTrail.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogType.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace {

using namespace Aerivo::Flying;
using namespace Aerivo::Flying::Trails;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// A carrier the test moves along x, and a puff trail whose child system emits nothing by itself, simulates in
// world space and keeps its still particles for `lifetime` seconds.
class PuffTrailTest : public Support::EngineTest {
public:
    Engine::Transform* carrier = nullptr;
    Engine::Transform* detachParent = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        // Particles age by whole frames of 0.1 s.
        Engine::Time::SetMaximumParticleDeltaTime(0.1f);
        carrier = GameObject::Create("Carrier")->GetTransform();
        detachParent = GameObject::Create("Detached")->GetTransform();
    }

    // The system's own rate is 0, so a particle that is counted must come from a puff. Without a
    // system the object gets no child at all, for the case where the trail has nothing to emit
    // with.
    ParticleSystemTrail* MakeTrail(float duration = 2, float lifetime = 1, bool withSystem = true) {
        GameObject* object = GameObject::Create("Puffs");
        auto* trail = object->AddComponent<ParticleSystemTrail>();
        if (withSystem) {
            GameObject* child = GameObject::Create("System");
            child->GetTransform()->SetParent(object->GetTransform(), false);
            auto* system = child->AddComponent<Engine::ParticleSystem>();
            system->Main().duration = duration;
            system->Main().startLifetime = lifetime;
            // With no start speed and the shape switched off, a puff stays where it was let out.
            // The world shift test relies on this when it compares positions exactly.
            system->Main().startSpeed = 0;
            system->Main().simulationSpace = Engine::ParticleSystemSimulationSpace::World;
            system->Emission().rateOverTime = 0;
            system->Shape().enabled = false;
        }
        return trail;
    }
    // Moves the carrier to x in frames of 0.25 units and 0.1 s.
    void FlyTo(float x) {
        // Moves only to the right; a carrier already at x passes no frame. The small margin keeps
        // a rounding error from adding a step.
        while (carrier->Position().x < x - 1e-4f) {
            carrier->SetPosition(carrier->Position() + Vector3(0.25f, 0, 0));
            StepWithDelta(0.1);
        }
    }
};

TEST_F(PuffTrailTest, PuffsOnceEachTimeTheDistanceIsExceededCountedFromTheThrottleStop) {
    // A lifetime of 100 s outlasts the flight, so the live particle count equals the number of
    // puffs so far.
    ParticleSystemTrail* trail = MakeTrail(2, 100);
    trail->Initialize(carrier);
    Engine::ParticleSystem* system = trail->ParticleSystem();
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->Emission().enabled);
    FlyTo(2.0f);
    EXPECT_EQ(system->ParticleCount(), 0) << "exactly the distance is not more than it";
    FlyTo(2.25f);
    EXPECT_EQ(system->ParticleCount(), 1);
    EXPECT_EQ(trail->LastPuffEmitPosition, Vector2(2.25f, 0));
    // At 4.25 the carrier is exactly 2 past the puff at 2.25, which is not enough. At 4.5 it is
    // 2.25 past, and the second puff comes.
    FlyTo(4.5f);
    EXPECT_EQ(system->ParticleCount(), 2);
    // The throttle stops at 5: the next puff comes once 2 units past it, not past the last puff.
    FlyTo(5.0f);
    trail->OnPlaneThrottleStop();
    // Counted from the last puff at 4.5, the next would have come at 6.75. Counted from the stop
    // at 5, the carrier is only exactly 2 away at 7, so the third waits for 7.25.
    FlyTo(7.0f);
    EXPECT_EQ(system->ParticleCount(), 2);
    FlyTo(7.25f);
    EXPECT_EQ(system->ParticleCount(), 3);
}

TEST_F(PuffTrailTest, ContinuousTrailLeavesEmissionToTheSystem) {
    ParticleSystemTrail* trail = MakeTrail(2, 100);
    // Has to be set before Initialize, which switches the system's emission off for a trail that
    // puffs by distance.
    trail->EmitContinuously = true;
    EXPECT_TRUE(ParticleSystemTrail::DisableIfContinuous(trail));
    trail->Initialize(carrier);
    EXPECT_TRUE(trail->ParticleSystem()->Emission().enabled);
    FlyTo(5.0f);
    EXPECT_EQ(trail->ParticleSystem()->ParticleCount(), 0) << "a rate of 0 emits nothing, and no puff is added";
    // Detaching turns emission off here too, otherwise the system would go on emitting where the
    // trail was left.
    trail->Detach(detachParent);
    EXPECT_FALSE(trail->ParticleSystem()->Emission().enabled);
}

TEST_F(PuffTrailTest, DetachedTrailStaysForTheDurationAndWhileParticlesLive) {
    struct Case {
        float lifetime;
        bool puff;
        float goneBy; // seconds after detaching
    };
    // The emitter's duration is 5 s in each case. A puff living 1 s is dead before that and adds
    // nothing; a lifetime of 100 s does not matter when no puff was made; a puff living 7 s holds
    // the trail about 2 s beyond the duration.
    for (const Case& c : {Case{1, true, 5.3f}, Case{100, false, 5.3f}, Case{7, true, 7.3f}}) {
        SCOPED_TRACE(c.lifetime);
        ParticleSystemTrail* trail = MakeTrail(5, c.lifetime);
        // The reference turns false once the object is destroyed, so the loops below can watch for
        // the end without touching the trail pointer.
        Engine::Ref<GameObject> object(trail->GetGameObject());
        trail->Initialize(carrier);
        // Relative to the current x, because the carrier keeps its position from the case before.
        // The puff comes in the last of these frames, so it is almost new at the detach.
        if (c.puff) FlyTo(carrier->Position().x + 2.25f);
        const float detached = Engine::Time::Time();
        trail->Detach(detachParent);
        EXPECT_EQ(trail->DetachDuration(), 5.0f);
        // Stops a little short of 5 s, so that summed frame times cannot slip past the limit
        // before the check.
        while (Engine::Time::Time() - detached < 4.95f)
            StepWithDelta(0.1);
        EXPECT_TRUE(object) << "the emitter's duration has not passed";
        // The 10 s cap makes a trail that does not end fail the test instead of looping forever.
        while (object && Engine::Time::Time() - detached < 10.0f)
            StepWithDelta(0.1);
        EXPECT_FALSE(object);
        EXPECT_LE(Engine::Time::Time() - detached, c.goneBy);
        if (c.lifetime == 7) {
            EXPECT_GE(Engine::Time::Time() - detached, 6.5f) << "the puff still lived";
        }
    }
}

TEST_F(PuffTrailTest, TrailWithoutSystemPuffsNothingAndEndsAFrameAfterDetach) {
    ParticleSystemTrail* trail = MakeTrail(0, 0, false);
    Engine::Ref<GameObject> object(trail->GetGameObject());
    trail->Initialize(carrier);
    // Passes the distance at 2.25 and again at 4.5, so the origin moves on although nothing is
    // emitted.
    FlyTo(5.0f);
    EXPECT_EQ(trail->LastPuffEmitPosition, Vector2(4.5f, 0)) << "the distance is still kept";
    trail->Shift(Vector2(3, 0));
    trail->Detach(detachParent);
    EXPECT_TRUE(object);
    // Detach leaves the object in place for the moment; it has to be gone after these two frames.
    StepWithDelta(0.1);
    StepWithDelta(0.1);
    EXPECT_FALSE(object);
}

TEST_F(PuffTrailTest, WorldShiftMovesLivePuffsButATeleportDoesNot) {
    ParticleSystemTrail* trail = MakeTrail(2, 100);
    trail->Initialize(carrier);
    FlyTo(4.5f);
    // A copy, since the shift changes the live particles and the old positions are needed for
    // comparison.
    std::vector<Engine::Particle> before = trail->ParticleSystem()->LiveParticles();
    ASSERT_EQ(before.size(), 2u);
    // A teleport moves the plane and not the world, so puffs already let out stay where they are.
    trail->OnTeleport(nullptr, Vector2(50, 0));
    EXPECT_EQ(trail->ParticleSystem()->LiveParticles()[0].position, before[0].position);
    // The world moves by (-10, 2): the carrier with it, the trail's PostShift follows.
    trail->PreShift();
    carrier->SetPosition(carrier->Position() + Vector3(-10, 2, 0));
    trail->PostShift();
    const std::vector<Engine::Particle>& after = trail->ParticleSystem()->LiveParticles();
    ASSERT_EQ(after.size(), 2u);
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].position, before[i].position + Vector3(-10, 2, 0));
}

// The travel spawn scene with a spawner trail on a carrier; its set holds one entry "Rock".
class SpawnerTrailTest : public TravelSpawnTest::TravelSpawnTest {
public:
    Engine::Transform* carrier = nullptr;
    std::shared_ptr<TravelSpawnSet> drops;

    void SetUp() override {
        TravelSpawnTest::SetUp();
        PlaneController::MakeCurrent(plane);
        carrier = GameObject::Create("Carrier")->GetTransform();
        drops = MakeSet("Drops");
        drops->Spawnables().push_back(Entry("Rock"));
    }
    // The trail uses the fixture's own set, so entries changed through drops later also reach a
    // trail that already exists.
    SpawnerTrail* MakeTrail() {
        auto* trail = GameObject::Create("Spawner")->AddComponent<SpawnerTrail>();
        trail->TravelSpawnSet = drops;
        return trail;
    }
    // Steps of 0.5 units, so drops land on multiples of 0.5.
    void FlyTo(float x) {
        while (carrier->Position().x < x - 1e-4f) {
            carrier->SetPosition(carrier->Position() + Vector3(0.5f, 0, 0));
            Step();
        }
    }
    // Expects the controller to have a list of spawned items, even if it is empty; where there may
    // be none, check for null first.
    std::vector<float> DropXs() {
        std::vector<float> xs;
        for (const auto& item : *controller->SpawnedItems())
            xs.push_back(item.Transform->Position().x);
        return xs;
    }
};

TEST_F(SpawnerTrailTest, DropsEachTimeMoreThanFourUnitsPastTheLastCountedFromTheAttachPoint) {
    carrier->SetPosition({10, 3, 0});
    SpawnerTrail* trail = MakeTrail();
    trail->Initialize(carrier);
    // Attached at 10, the carrier is exactly 4 away at 14 and drops nothing; 14.5 is the first
    // step beyond. From there 18.5 is again exactly 4, so the second drop falls at 19.
    FlyTo(14.0f);
    EXPECT_TRUE(DropXs().empty());
    FlyTo(14.5f);
    FlyTo(19.0f);
    EXPECT_EQ(DropXs(), (std::vector<float>{14.5f, 19.0f}));
    EXPECT_EQ(SpawnedNames(), (std::vector<std::string>{"Rock", "Rock"}));
    const auto& item = controller->SpawnedItems()->front();
    EXPECT_EQ(item.Transform->Position(), Vector3(14.5f, 3, 0));
    EXPECT_EQ(item.Transform->EulerAngles(), Vector3()) << "a (0, 0) range keeps the template's rotation";
    // The throttle stop moves the origin.
    FlyTo(20.0f);
    trail->OnPlaneThrottleStop();
    // Counted from the drop at 19 another would fall at 23.5, but from the stop at 20 the carrier
    // is just 4 away at 24.
    FlyTo(24.0f);
    EXPECT_EQ(DropXs().size(), 2u);
    // What was dropped stays when the trail ends, on the next frame.
    Engine::Ref<GameObject> object(trail->GetGameObject());
    trail->Detach(nullptr);
    Step();
    EXPECT_FALSE(object);
    EXPECT_EQ(DropXs().size(), 2u);
}

TEST_F(SpawnerTrailTest, TellsTheSpawnableAndTheRandomRotationStaysInItsRange) {
    // Kite becomes the only entry, so the random choice by weight has a single possible result.
    drops->Spawnables().clear();
    TravelSpawnConfig entry;
    entry.m_Prefab = ::TravelSpawnTest::Shared(MakeTemplate("Kite", true));
    entry.m_RandomWeight = 100;
    entry.m_RandomRotationRange = Vector2(10, 20);
    drops->Spawnables().push_back(entry);
    SpawnerTrail* trail = MakeTrail();
    trail->Initialize(carrier);
    FlyTo(4.5f);
    // One drop, one call, made on the spawned clone and not on the template.
    EXPECT_EQ(::TravelSpawnTest::TestSpawnable::Calls(), (std::vector<std::string>{"Kite(Clone)"}));
    ASSERT_EQ(controller->SpawnedItems()->size(), 1u);
    const auto& item = controller->SpawnedItems()->front();
    EXPECT_EQ(item.TravelSpawnables.size(), 1u);
    const float angle = item.Transform->EulerAngles().z;
    EXPECT_GE(angle, 10.0f);
    EXPECT_LE(angle, 20.0f);
}

// An entry whose resource is a text, not an object template: its load gives nothing to drop.
TravelSpawnConfig Unloadable() {
    TravelSpawnConfig config;
    config.m_RandomWeight = 100;
    config.m_Resource = std::make_shared<PelkCore::Resources::ResourceReference>();
    // This guid is also in the resource map that the test writes, where it leads to the text file.
    // The lookup therefore finds an entry, and it is the kind of resource that fails.
    config.m_Resource->SetGuid("0000000000000000000000000000c722");
    return config;
}

TEST_F(SpawnerTrailTest, BuffIsUsedOncePerDropEvenWithoutATemplate) {
    Support::CallTrace::Clear();
    GameObject* buffObject = GameObject::Create("Buff");
    buffObject->AddComponent<BuffTest::ProbeEffect>()->affects = Buffs::BuffEffect::Trail;
    auto* buff = buffObject->AddComponent<Buffs::Buff>();
    buff->OnBuffStart(plane, nullptr);
    // Starting the buff may leave calls of its own in the trace; they are cleared so that only the
    // use by the trail is counted.
    Support::CallTrace::Clear();
    SpawnerTrail* trail = MakeTrail();
    trail->SetTrailSourceBuff(buff);
    trail->Initialize(carrier);
    FlyTo(4.5f);
    EXPECT_EQ(Support::CallTrace::Take(), (std::vector<std::string>{"effect.Use"}));
    WriteSettings("Resources/ResourceMap.settings", "0000000000000000000000000000c720",
                  "PelkCore.Resources.ResourceMap",
                  R"("m_Values": [{"AssetPath": "Assets/Resources/Note.txt", "Guid": "0000000000000000000000000000c722",
                      "ResourcePath": "Note"}])");
    Write("Resources/Note.txt", "not a template");
    drops->Spawnables() = {Unloadable()};
    // Forgets the last spawn, so the next drop chooses from the changed set instead of repeating
    // Rock.
    trail->LastSpawnConfigInstance.reset();
    // 8.5 is exactly 4 past the drop at 4.5, so one more drop is due, at 9.
    FlyTo(9.0f);
    // Gives the load up to 50 frames, until no more than one routine is left running on the trail.
    for (int i = 0; i < 50 && trail->RunningRoutineCount() > 1; ++i)
        Step();
    EXPECT_EQ(CountLogs(Engine::LogType::Warning), 0u) << "a drop that finds no template passes quietly";
    EXPECT_EQ(Support::CallTrace::Take(), (std::vector<std::string>{"effect.Use"}));
    // The one item is the Rock dropped before the set was changed; the failed drop adds none,
    // though it did use the buff.
    EXPECT_EQ(controller->SpawnedItems()->size(), 1u);
    // The failed load forgot the spawn, so the next drop asks the set again.
    EXPECT_EQ(trail->LastSpawnConfigInstance, nullptr);
}

TEST_F(SpawnerTrailTest, WithoutATravelSpawnerTheDropIsPlacedButNotRegistered) {
    SpawnerTrail* trail = MakeTrail();
    trail->Initialize(carrier);
    // Switching off the controller's object leaves no current controller, which is asserted before
    // the flight because the rest depends on it.
    controller->GetGameObject()->SetActive(false);
    ASSERT_EQ(TravelSpawnController::Current(), nullptr);
    FlyTo(4.5f);
    EXPECT_NE(GameObject::Find("Rock(Clone)"), nullptr);
    // A missing list and an empty one both mean that the drop was not registered.
    EXPECT_TRUE(controller->SpawnedItems() == nullptr || controller->SpawnedItems()->empty());
}

} // namespace
