/*
 * Places the game's interactive objects from their templates and checks what contact with the
 * plane sets off in them: animations, sounds, spawned objects, passenger reactions and buffs. A
 * test places an object, stops if that gave null, makes contact through BodyIn or by moving the
 * plane, steps some frames and reads the components' state. The scene, the plane and its recorded
 * reactions come from the fixture and are shared by the steps of a test, so objects met in turn
 * are destroyed and the plane sent away in between. Most tests end by requiring that no problems
 * were logged.
 */
#include "ContentTest.h"

#include "src/audio/AudioSetElement.h"
#include "src/core/resources/ResourceReference.h"
#include "src/game/BounceScale.h"
#include "src/game/flying/buffs/BuffController.h"
#include "src/game/flying/buffs/FlockBuffEffect.h"
#include "src/game/flying/trails/FlightTrailRenderer.h"
#include "src/game/interactive/DeactivateTimed.h"
#include "src/game/interactive/Flock.h"
#include "src/game/interactive/InteractiveObjectActionSpawn.h"
#include "src/game/interactive/JetpackGnome.h"
#include "src/game/interactive/ParachutingGnome.h"
#include "src/game/interactive/Parker.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/core/LogType.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"

#include <string>

namespace {

using namespace InteractiveTest;

// The game's interactive objects, met by the plane at the origin.
class InteractiveContentTest : public InteractiveTest::ContentTest {
public:
    // Adds the logged errors to the exceptions matched by "Interactive", so other exceptions do
    // not fail a test.
    size_t Problems() {
        return CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Exception, "Interactive");
    }
};

TEST_F(InteractiveContentTest, TheBellCloudBouncesRingsAndIdlesOnlyInFlight) {
    GameObject* bell = Place("BellCloud.template");
    // ASSERT and not EXPECT, because the lines that follow use the pointer and must not run with
    // null.
    ASSERT_NE(bell, nullptr);
    auto* idle = bell->GetTransform()->Find("Visual")->GetGameObject()->GetComponent<PelkMesh::MeshAnimator>();
    EXPECT_TRUE(idle->IsPlaying()) << "switched on by the flight";
    scene->SetState(FlyingSceneState::ShowingMoments);
    EXPECT_FALSE(idle->IsPlaying());
    // Flight is restored before the contact, so the bounce and the ring are checked in the state
    // the game is played in.
    scene->SetState(FlyingSceneState::Flying);
    BodyIn();
    // The check asks just for some movement, which leaves the bounce's strength and direction free
    // to be tuned.
    EXPECT_NE(bell->GetComponent<Aerivo::BounceScale>()->Velocity(), Vector3::Zero());
    auto* ring = bell->GetTransform()->Find("Audio_Ring")->GetGameObject()->GetComponent<PelkAudio::AudioSetElement>();
    EXPECT_TRUE(ring->IsPlaying());
    EXPECT_EQ(Problems(), 0u);
}

TEST_F(InteractiveContentTest, TheAppleTreeShakesAndDropsFromItsPool) {
    GameObject* tree = Place("AppleTree.template");
    ASSERT_NE(tree, nullptr);
    auto* multiplexer = tree->GetComponent<PelkMesh::MeshAnimatorMultiplexer>();
    // The multiplexer has one current animator. Comparing it with the one looked up by name tells
    // which animation is chosen, without relying on how far it has played.
    EXPECT_EQ(multiplexer->Animator(), multiplexer->GetAnimator("Animation.Idle"));
    BodyIn();
    EXPECT_EQ(multiplexer->Animator(), multiplexer->GetAnimator("Animation.Drop"));
    Step(60);
    EXPECT_EQ(multiplexer->Animator(), multiplexer->GetAnimator("Animation.Idle")) << "back to idle";
    // Its drop is named by resource reference and comes from the game's bundle, which the tests do not pack: the
    // reference is checked here, the pooled drops by the action's own tests.
    auto* spawn = tree->GetComponent<Aerivo::Interactive::InteractiveObjectActionSpawn>();
    // The pool of 5 drops serves 3 places to spawn from.
    EXPECT_EQ(spawn->PoolAmount(), 5);
    EXPECT_EQ(spawn->SpawnFrom().size(), 3u);
    EXPECT_EQ(spawn->SpawnObjectResourceReference()->ResourcePath(), "Interactive/AppleSparkle");
    EXPECT_EQ(spawn->SpawnObjectResourceReference()->AssetBundleName(), "aerivo");
    // The reference's path with the resources folder in front and the extension behind. Loading it
    // shows that the name leads to an existing template, even though the bundle is absent.
    EXPECT_TRUE(Engine::AssetDatabase::LoadAssetAtPath<GameObject>(
        "Assets/Aerivo/_Resources_/Interactive/AppleSparkle.template"));
}

TEST_F(InteractiveContentTest, TheCakeIsEatenOnTheThirdPassAndItsCrumbsGo) {
    GameObject* cake = Place("Cake.template");
    ASSERT_NE(cake, nullptr);
    // The reference turns false once the cake is destroyed, which a plain pointer could not show.
    Engine::Ref<GameObject> alive = cake;
    for (int pass = 1; pass <= 3; ++pass) {
        BodyIn();
        // Leaving ends the contact, so the next BodyIn counts as a new pass.
        Away();
        Step(30);
        // Both directions are checked at once: the cake must still exist after passes 1 and 2 and
        // be gone after pass 3.
        EXPECT_EQ(!alive, pass == 3) << pass;
    }
    Step(120);
    // The crumbs outlive the cake, so they are searched for in the whole scene by the name a
    // spawned copy gets.
    for (auto* animator : Engine::Object::FindObjectsOfType<PelkMesh::MeshAnimator>())
        EXPECT_NE(animator->GetGameObject()->Name(), "Crumbs(Clone)") << "every burst has ended";
    EXPECT_EQ(Problems(), 0u);
}

TEST_F(InteractiveContentTest, TheSparkleRingCheersSendsSparklesAlongAndItsGlowFades) {
    GameObject* ring = Place("SparkleRing.template");
    ASSERT_NE(ring, nullptr);
    // Set before the contact, since the ring takes its facing from the plane's velocity: x = -5
    // gives a scale of -1.
    plane->SetActualVelocity({-5, 0});
    BodyIn();
    // Must hold before the first reaction is read, or the index would be out of range.
    ASSERT_EQ(plane->reactions.size(), 1u);
    EXPECT_EQ(plane->reactions[0].first, PassengerReaction::Happy);
    EXPECT_EQ(ring->GetTransform()->LocalScale().x, -1) << "faces the way the plane went";
    // The sparkle is looked for under the plane and not the ring, because it rides along as the
    // plane's child.
    Engine::Transform* sparkle = plane->GetTransform()->Find("RideSparkle(Clone)");
    ASSERT_NE(sparkle, nullptr);
    // Taken while the sparkle exists, so that its removal can be seen after the wait.
    Engine::Ref<GameObject> riding = sparkle->GetGameObject();
    Step(120);
    EXPECT_FALSE(riding) << "a one-off";
    GameObject* glow = ring->GetTransform()->Find("Glow")->GetGameObject();
    // The glow outlasts the sparkle: it is still on 120 frames after the contact and off after
    // 320.
    EXPECT_TRUE(glow->ActiveSelf());
    Step(200);
    EXPECT_FALSE(glow->ActiveSelf());
    EXPECT_EQ(Problems(), 0u);
}

TEST_F(InteractiveContentTest, TheFlockSpawnsItsTwoKindsOfBirdAndBuffsThePlaneItMeets) {
    plane->SetIsFlying(true);
    GameObject* object = Place("Flock.template", {0, 20, 0});
    ASSERT_NE(object, nullptr);
    auto* flock = object->GetComponent<Aerivo::Interactive::Flock>();
    ASSERT_NE(flock->HeadFlocker(), nullptr);
    EXPECT_EQ(flock->FlockerList().size(), 5u);
    // Covers the birds of both kinds, so a template lacking its flip transform or its wing
    // animation is caught here.
    for (auto* bird : object->GetComponentsInChildren<Aerivo::Interactive::Flocker>()) {
        EXPECT_NE(bird->FlipTransform(), nullptr);
        EXPECT_GT(bird->Width(), 0) << "measured from its wing animation";
    }
    EXPECT_EQ(flock->AudioTransform()->Parent(), flock->HeadFlocker()->Transform()) << "the sound rides the head";
    // The plane flies into the head-follow circle where it is now.
    const Vector3 follow = flock->HeadFollowTransform()->Position();
    plane->GetTransform()->SetPosition({follow.x, follow.y, 0});
    Step(2);
    EXPECT_EQ(flock->State(), Aerivo::Interactive::Flock::FlockState::BuffedPlane);
    const auto buffs = Aerivo::Flying::Buffs::BuffController::Instance()->BuffsOf(plane);
    // Exactly one buff, although the plane stays in the circle for two frames; this also guards
    // the front() below.
    ASSERT_EQ(buffs.size(), 1u);
    EXPECT_NE(buffs.front()->Transform()->GetGameObject()->GetComponent<Aerivo::Flying::Buffs::FlockBuffEffect>(),
              nullptr);
    ASSERT_EQ(plane->reactions.size(), 1u);
    EXPECT_EQ(plane->reactions.front().first, PassengerReaction::Excited);
    EXPECT_EQ(Problems(), 0u);
}

TEST_F(InteractiveContentTest, TheGnomesAndParkerAreStartedByThePlanesContact) {
    GameObject* jet = Place("JetpackGnome.template");
    ASSERT_NE(jet, nullptr);
    auto* jetpack = jet->GetComponent<Aerivo::Interactive::JetpackGnome>();
    EXPECT_NE(jetpack->Trail(), nullptr);
    BodyIn();
    EXPECT_EQ(jetpack->State(), Aerivo::Interactive::JetpackGnome::JetpackGnomeState::Loop);
    // The gnome is removed and the plane sent away, so the next object meets the plane on its own.
    Engine::Object::Destroy(jet);
    Away();

    GameObject* chute = Place("ParachutingGnome.template", {0, 10, 0});
    ASSERT_NE(chute, nullptr);
    // Half a unit to the right of the gnome, which gives the push a clear side: the hop must go
    // left, below -4 in x, as well as up.
    plane->GetTransform()->SetPosition({0.5f, 10, 0});
    Step(2);
    const Engine::Vector2 hop = chute->GetComponent<Aerivo::Interactive::ParachutingGnome>()->Velocity();
    EXPECT_GT(hop.y, 4) << "up";
    EXPECT_LT(hop.x, -4) << "away from the plane on its right";
    Engine::Object::Destroy(chute);
    Away();

    GameObject* parker = Place("Parker.template", {0, 10, 0});
    ASSERT_NE(parker, nullptr);
    auto* companion = parker->GetComponent<Aerivo::Interactive::Parker>();
    EXPECT_NE(companion->FlipTransform(), nullptr);
    EXPECT_NE(companion->BobTransform(), nullptr);
    // Checked before the contact too, so that the later true is known to come from the plane's
    // arrival.
    EXPECT_FALSE(companion->IsDoneTracking());
    plane->GetTransform()->SetPosition({0, 10, 0});
    Step(2);
    EXPECT_TRUE(companion->IsDoneTracking());
    EXPECT_EQ(Problems(), 0u);
}

} // namespace
