/*
 * Loads a whale, a mud puddle, a volcano and a balloon from their templates and plays each through
 * its reaction to the plane, to a tap or to its own timer. Each test first asserts that parts
 * wired in the template are present, since later steps use them through plain pointers. It then
 * drives the object by moving the plane, calling its touch handler or stepping frames. Waits for
 * an event are capped at 120 frames, and each test ends by checking that no error was logged.
 */
#include "ContentTest.h"
#include "HeldBundle.h"
#include "TravelSpawnedTest.h"

#include "src/audio/AudioSet.h"
#include "src/game/flying/DestroyAfterAnimationComplete.h"
#include "src/game/flying/Passenger.h"
#include "src/game/flying/WaterBlast.h"
#include "src/game/interactive/Balloon.h"
#include "src/game/interactive/InteractiveObjectActionSpawn.h"
#include "src/game/interactive/InteractiveObjectAutoShootActions.h"
#include "src/game/interactive/Splatter.h"
#include "src/game/interactive/ToggleSoundTrigger.h"
#include "src/game/interactive/VolcanoPuff.h"
#include "src/game/interactive/Whale.h"
#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentManager.h"
#include "src/game/moments/MomentTrigger.h"
#include "src/game/particles/Emitter_WaterDrop.h"
#include "src/game/terrain/SkyController.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchArea.h"
#include "src/utils/BounceScaleBehaviour.h"

#include "engine/core/LogType.h"
#include "engine/core/Object.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace InteractiveTest;
using namespace Aerivo::Interactive;

// The scenery that answers the plane, loaded from the game's templates and placed where the test says.
class SceneryContentTest : public InteractiveTest::ContentTest {
public:
    // Hands the touch straight to the observer, so the result does not depend on screen positions,
    // priorities or hit testing.
    static void Tap(PelkTouch::ITouchAreaObserver& observer, PelkTouch::TouchArea& area) {
        auto touch = std::make_shared<PelkTouch::Touch>();
        observer.OnTouchDown(area, *touch);
    }
    // Compares whole names, so instantiated copies have to be asked for with their "(Clone)"
    // suffix. A game object has one transform, so counting transforms counts objects.
    static int Count(const std::string& name) {
        int count = 0;
        for (Engine::Transform* transform : Engine::Object::FindObjectsOfType<Engine::Transform>())
            count += transform->GetGameObject()->Name() == name ? 1 : 0;
        return count;
    }
};

TEST_F(SceneryContentTest, TheWhaleBlowsItsColumnWithSprayWhileThePlaneIsNearAndSinksBackWhenItLeaves) {
    GameObject* object = Place("Whale.template");
    ASSERT_NE(object, nullptr);
    auto* whale = object->GetComponent<Whale>();
    ASSERT_NE(whale, nullptr);
    // The test follows these animators by key: Idle at rest, Hit after the tap, Loop while the
    // column stands, and Idle again once the plane has left.
    PelkMesh::MeshAnimatorMultiplexer* mux = whale->Multiplexer();
    ASSERT_NE(mux, nullptr);
    for (const char* key : {"Idle", "Hit", "Loop"})
        EXPECT_NE(mux->GetAnimator(key), nullptr) << key;
    EXPECT_TRUE(mux->GetAnimator("Idle")->IsPlaying());
    Aerivo::Flying::WaterBlast* blast = whale->WaterBlast();
    ASSERT_NE(blast, nullptr);
    ASSERT_NE(blast->BlastTip(), nullptr);
    EXPECT_EQ(blast->LeftBlastAnchor()->Parent(), blast->BlastTip()) << "the anchors ride on the tip";
    EXPECT_EQ(blast->RightBlastAnchor()->Parent(), blast->BlastTip());
    EXPECT_NE(blast->BlastTipAnimator(), nullptr);
    ASSERT_TRUE(blast->WaterBlastMaterial());
    ASSERT_NE(blast->Renderer(), nullptr);
    EXPECT_EQ(blast->Renderer()->SharedMaterial(), blast->WaterBlastMaterial());
    // The colour is looked for in the renderer's property block because the material is shared. A
    // tint written to the material itself would show on everything that uses it.
    Engine::MaterialPropertyBlock block;
    blast->Renderer()->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor(Aerivo::Flying::WaterBlast::ColorProperty), blast->Color());
    Aerivo::Particles::Emitter_WaterDrop* spray = whale->ParticleEmitter();
    ASSERT_NE(spray, nullptr);
    EXPECT_FALSE(spray->Enabled()) << "no spray before the blast";
    ToggleSoundTrigger* toggle = whale->BlastHitSoundToggle();
    ASSERT_NE(toggle, nullptr);
    EXPECT_NE(toggle->AudioElementCollection(), nullptr);
    ASSERT_NE(whale->Audio(), nullptr);
    ASSERT_NE(whale->TouchArea(), nullptr);

    plane->GetTransform()->SetPosition({-12, 4, 0}); // near, but off the whale and its column
    Tap(*whale, *whale->TouchArea());
    EXPECT_TRUE(mux->GetAnimator("Hit")->IsPlaying());
    // The end of the hit is recognised by the update loop starting, not by a fixed time. The loop
    // gives up after two seconds, and the assertion after it tells a start from a timeout.
    for (int frame = 0; frame < 120 && !whale->CoroutineHelper()->IsRunningCoroutine(Whale::CoUpdateLoop); ++frame)
        Step();
    ASSERT_TRUE(whale->CoroutineHelper()->IsRunningCoroutine(Whale::CoUpdateLoop)) << "the hit ends";
    // A second and a half gives the column time to rise past one unit, the least height accepted
    // below.
    Step(90);
    EXPECT_TRUE(mux->GetAnimator("Loop")->IsPlaying());
    EXPECT_TRUE(spray->Enabled());
    EXPECT_TRUE(whale->Audio()->IsPlaying("Audio_Blast"));
    // One number drives the tip: it is the tip's local height and, divided by the full blast
    // distance, its scale. At half the distance the tip has half its size.
    const float height = whale->CurrentBlastAmount();
    EXPECT_GT(height, 1.0f);
    EXPECT_FLOAT_EQ(blast->BlastTip()->LocalPosition().y, height);
    EXPECT_FLOAT_EQ(blast->BlastTip()->LocalScale().x, height / whale->BlastDistance());
    // The mesh vertices are relative to the blast, while the anchors report world positions, so
    // the spout's position is subtracted before comparing.
    const Vector3 spout = blast->GetTransform()->Position();
    const auto& vertices = blast->Mesh()->Vertices();
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_NEAR((vertices[2] - (blast->RightBlastAnchor()->Position() - spout)).Magnitude(), 0.0f, 1e-4f)
        << "the column reaches up to the anchors on the tip";
    EXPECT_NEAR((vertices[3] - (blast->LeftBlastAnchor()->Position() - spout)).Magnitude(), 0.0f, 1e-4f);
    // Vertex 2 belongs to the right anchor and vertex 3 to the left. This order check catches a
    // column whose sides have crossed, even if both ends match their anchors.
    EXPECT_GT(vertices[2].x, vertices[3].x);

    plane->GetTransform()->SetPosition({-40, 0, 0});
    // Two frames must be enough for everything to be undone together: the loop has stopped, the
    // idle animation is back, the tip has shrunk to nothing and the spray is off.
    Step(2);
    EXPECT_FALSE(whale->CoroutineHelper()->IsRunningCoroutine(Whale::CoUpdateLoop));
    EXPECT_TRUE(mux->GetAnimator("Idle")->IsPlaying());
    EXPECT_EQ(blast->BlastTip()->LocalScale(), Vector3(0, 0, 0));
    EXPECT_FALSE(spray->Enabled());
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

// Three passengers on the plane fly through the puddle together: each is splatted, the plane saves one "Splat".
TEST_F(SceneryContentTest, TheMudPuddleSplatsEveryPassengerAndSavesOneSplatMomentWithItsSprayFlyingAlong) {
    auto* manager = GameObject::Create("Moments")->AddComponent<Aerivo::Moments::MomentManager>();
    GameObject* sky = GameObject::Create("Sky");
    sky->AddComponent<Engine::Camera>();
    sky->AddComponent<Aerivo::Terrain::SkyController>();
    GameObject::Create("World")->AddComponent<TravelSpawnedTest::StillWorld>()->SetGroundLevel(-10.0f);
    // The passengers are given no reaction states, so each request to splat ends in a "No splat"
    // log line, and that is what the test counts. Each needs a collider of its own to enter the
    // puddle.
    for (int i = 0; i < 3; ++i) {
        GameObject* seat = GameObject::Create("Passenger");
        seat->GetTransform()->SetParent(plane->GetTransform(), false);
        seat->AddComponent<Engine::BoxCollider2D>();
        seat->AddComponent<Aerivo::Flying::Passenger>();
    }
    GameObject* puddle = Place("MudPuddle.template");
    ASSERT_NE(puddle, nullptr);
    auto* splatter = puddle->GetComponent<Splatter>();
    ASSERT_NE(splatter, nullptr);
    ASSERT_NE(splatter->Audio(), nullptr);
    ASSERT_NE(splatter->Bounce(), nullptr);
    ASSERT_EQ(splatter->ParticleSystems().size(), 1u);
    auto* trigger = puddle->GetComponent<Aerivo::Moments::MomentTrigger>();
    ASSERT_NE(trigger, nullptr);
    ASSERT_TRUE(trigger->GetMomentInfo());
    EXPECT_EQ(trigger->GetMomentInfo()->Name(), "Splat");
    EXPECT_EQ(trigger->GetMomentInfo()->PassengerReaction(), PassengerReaction::Splat);

    // The velocity has to be set before the plane goes in, because the spray thrown on entry takes
    // its speed from it.
    plane->SetActualVelocity({10, 0});
    BodyIn();
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "No splat"), 3u) << "each passenger is asked to splat";
    size_t moments = 0;
    for (const auto& [name, saved] : manager->Moments())
        moments += name == "Splat" ? saved.size() : 0;
    EXPECT_EQ(moments, 1u);
    EXPECT_TRUE(splatter->Audio()->IsPlaying(Splatter::SoundPlaneSplat));
    EXPECT_TRUE(splatter->Audio()->IsPlaying(Splatter::SoundPassengerSplat));
    Engine::ParticleSystem* system = splatter->ParticleSystems().front().Get();
    std::vector<Engine::Particle> particles;
    // An assertion rather than an expectation, since the average below divides by the number of
    // particles.
    ASSERT_GT(system->GetParticles(particles), 0);
    float speed = 0;
    for (const Engine::Particle& particle : particles)
        speed += particle.velocity.x;
    // The mean is compared, as single particles may scatter. With the plane at 10 along x, the
    // spray must keep more than half of that speed.
    EXPECT_GT(speed / static_cast<float>(particles.size()), 5.0f) << "the spray flies off with the plane";
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

// Its puffs are named by resource reference, so the game's bundle is held as the app holds it.
TEST_F(SceneryContentTest, TheVolcanoShootsPooledPuffsByItselfThatBurstIntoSmallPuffsThatFade) {
    // The bundle is kept in a local until the test ends, so the puffs can still be resolved
    // whenever the volcano shoots. The lambda lets frames run while it loads.
    const auto bundle = Support::HoldBundle("aerivo", [this] { Step(); });
    ASSERT_NE(bundle, nullptr);
    GameObject* volcano = Place("Volcano.template", {0, -30, 0});
    ASSERT_NE(volcano, nullptr);
    ASSERT_NE(volcano->GetComponent<InteractiveObjectAutoShootActions>(), nullptr);
    auto* spawn = volcano->GetComponent<InteractiveObjectActionSpawn>();
    ASSERT_NE(spawn, nullptr);
    // Looks through the inactive children too and then keeps those switched on, because pooled
    // puffs wait switched off under the volcano. It searches afresh on each call, so the answer
    // follows the pool.
    auto active = [&] {
        std::vector<VolcanoPuff*> puffs;
        for (VolcanoPuff* puff : volcano->GetComponentsInChildren<VolcanoPuff>(true))
            if (puff->GetGameObject()->ActiveSelf()) puffs.push_back(puff);
        return puffs;
    };
    for (int frame = 0; frame < 120 && active().empty(); ++frame)
        Step();
    ASSERT_EQ(active().size(), 1u) << "the first puff comes by itself";
    ASSERT_EQ(spawn->SpawnPool().size(), 4u);
    VolcanoPuff* puff = active().front();
    EXPECT_EQ(puff->GetGameObject(), spawn->SpawnPool()[0].Get());
    ASSERT_NE(puff->CurrentPuff(), nullptr);
    EXPECT_TRUE(puff->CurrentPuff()->ActiveSelf());
    // Noted before the burst, because one small puff is expected for each marker: three markers
    // give three small puffs.
    const size_t markers = puff->PuffSpawnPositions().size();
    EXPECT_GE(markers, 3u);
    const float from = puff->GetTransform()->Position().y;
    Step(10);
    EXPECT_GT(puff->GetTransform()->Position().y, from) << "it rises";

    auto* area = puff->GetComponent<PelkTouch::TouchArea>();
    ASSERT_NE(area, nullptr);
    Tap(*puff, *area);
    // The burst only switches the puff off. The object stays in the pool, which is why the same
    // pointer can be used again at the end of the test.
    EXPECT_FALSE(puff->GetGameObject()->ActiveSelf()) << "burst";
    EXPECT_EQ(Count("VolcanoSmallPuff(Clone)"), static_cast<int>(markers));
    Step(60);
    EXPECT_EQ(Count("VolcanoSmallPuff(Clone)"), 0) << "the small puffs fade and go";

    // The pool turns round: its turn come again, the first puff is enabled again, with a new look.
    do
        spawn->Execute();
    while (spawn->CurrentPoolItem() != 1);
    // An item number of 1 means that slot 0 has just been served. Starting from 1, four executions
    // lead round the pool of four to 1 again, and testing the number only after an execution keeps
    // the loop from ending before the first one.
    EXPECT_TRUE(puff->GetGameObject()->ActiveSelf());
    EXPECT_NE(puff->CurrentPuff(), nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(SceneryContentTest, TheBalloonBobsUntilTappedThenPopsWithItsSoundAndIsGone) {
    GameObject* object = Place("Balloon.template");
    ASSERT_NE(object, nullptr);
    auto* balloon = object->GetComponent<Balloon>();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->State(), Balloon::BalloonState::Idle);
    ASSERT_NE(balloon->CurrentAnimator(), nullptr);
    EXPECT_TRUE(balloon->CurrentAnimator()->IsPlaying());
    PelkTouch::TouchArea* area = balloon->TouchArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Priority(), Balloon::TouchPriority);

    // The reference turns false when the object is destroyed, whereas the plain pointers would
    // dangle. It must therefore be taken before the pop.
    const Engine::Ref<GameObject> held(object);
    auto touch = std::make_shared<PelkTouch::Touch>();
    balloon->OnTouchDown(*area, *touch);
    // No frame has run since the touch, so the state, the sound and the animation all have to
    // change within the handler.
    EXPECT_EQ(balloon->State(), Balloon::BalloonState::Hit);
    EXPECT_TRUE(balloon->AudioSet()->IsPlaying("Pop"));
    EXPECT_TRUE(balloon->CurrentAnimator()->IsPlaying());
    // After this second the balloon is destroyed, so nothing below may go through its component or
    // its touch area.
    Step(60);
    EXPECT_FALSE(held) << "gone once the pop has played";
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

} // namespace
