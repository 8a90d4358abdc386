/*
 * Exercises the components that act when the plane enters, stays in or leaves a trigger:
 * animations, passenger reactions, sounds, effects, buffs, removal and flipping. A test typically
 * builds a trigger object, adds the component and steers the plane with WingIn, BodyIn, FlyTo and
 * Away, which decide which of the plane's colliders are inside. That choice matters because some
 * components accept any collider of the plane and others the main one only. A kinematic bird plays
 * the visitor that is not the plane.
 */
#include "InteractiveTest.h"
#include "MeshTestSupport.h"

#include "src/audio/AudioPlayer.h"
#include "src/audio/AudioSetElement.h"
#include "src/audio/AudioSetElementCollection.h"
#include "src/game/flying/buffs/Buff.h"
#include "src/game/flying/buffs/BuffController.h"
#include "src/game/interactive/DeactivateObjectOnTriggerEnter.h"
#include "src/game/interactive/DeactivateTimed.h"
#include "src/game/interactive/DestroyOnPlaneTriggerEnter.h"
#include "src/game/interactive/FlipScaleOnTriggerEnter.h"
#include "src/game/interactive/PlayAnimationTrigger.h"
#include "src/game/interactive/PlayPassengerReactionTrigger.h"
#include "src/game/interactive/PlaySoundTrigger.h"
#include "src/game/interactive/SpawnOnTriggerEnter.h"
#include "src/game/interactive/ToggleSoundTrigger.h"
#include "src/game/interactive/TriggerBuffApplier.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <memory>
#include <vector>

namespace {

using namespace InteractiveTest;
using namespace Aerivo::Interactive;

class TriggerTest : public InteractiveTest::InteractiveTest {
public:
    // A collection on the object with one element whose clip lasts `seconds`.
    PelkAudio::AudioSetElementCollection* MakeCollection(GameObject* object, float seconds, bool loop = false) {
        // One channel at 48000 samples a second, so the sample count sets the length: 0.5 s makes
        // 24000 samples. The element goes on before the collection, so it is already there when
        // the collection is added.
        auto* element = object->AddComponent<PelkAudio::AudioSetElement>();
        element->SetAudioClip(Engine::AudioClip::Create(
            "chime", std::vector<float>(static_cast<size_t>(48000 * seconds), 0.1f), 1, 48000));
        element->SetLoop(loop);
        return object->AddComponent<PelkAudio::AudioSetElementCollection>();
    }
};

TEST_F(TriggerTest, ReactionsNeedTheMainColliderAnimationsAnyPlaneCollider) {
    GameObject* gate = MakeTriggerObject("Gate");
    // Kept inactive while the rigs are parented and the triggers are set up, so that nothing on
    // the gate is enabled before its children and settings are in place.
    gate->SetActive(false);
    MeshTest::Rig idle = MeshTest::MakeRig(MeshTest::MakeAnimation(2, 1, 10, "Idle"), "Idle");
    MeshTest::Rig cheer = MeshTest::MakeRig(MeshTest::MakeAnimation(20, 1, 10, "Cheer"), "Cheer");
    idle.object->GetTransform()->SetParent(gate->GetTransform(), false);
    cheer.object->GetTransform()->SetParent(gate->GetTransform(), false);
    auto* multiplexer = gate->AddComponent<PelkMesh::MeshAnimatorMultiplexer>();
    gate->AddComponent<PlayAnimationTrigger>()->SetAnimationName("Cheer");
    auto* reaction = gate->AddComponent<PlayPassengerReactionTrigger>();
    reaction->SetPassengerReactionOnCollide(PassengerReaction::Happy);
    reaction->SetForceReaction(true);
    gate->SetActive(true);
    Step();

    WingIn();
    EXPECT_EQ(multiplexer->Animator(), cheer.animator) << "a child collider plays the animation";
    EXPECT_TRUE(plane->reactions.empty()) << "but asks for no reaction";
    BodyIn();
    ASSERT_EQ(plane->reactions.size(), 1u);
    EXPECT_EQ(plane->reactions[0], std::make_pair(PassengerReaction::Happy, true));

    // Others' colliders do nothing.
    Away();
    // Cheer is still the current animator from the plane's visit. Without going back to Idle, a
    // bird that wrongly started the animation would go unnoticed.
    multiplexer->Play(idle.animator);
    GameObject* bird = GameObject::Create("Bird");
    bird->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    bird->AddComponent<Engine::BoxCollider2D>();
    Step(2);
    EXPECT_EQ(multiplexer->Animator(), idle.animator);
    EXPECT_EQ(plane->reactions.size(), 1u);
}

// On contact the sound's player is moved under the scene, which is why destroying the ring does
// not cut it off. The clip lasts 30 frames: after 20 it must still be playing, after 40 the player
// object must be gone.
TEST_F(TriggerTest, ASoundTriggerOutlivesItsObjectAndItsPlayerGoesAfterTheClip) {
    GameObject* ring = MakeTriggerObject("Ring");
    auto* trigger = ring->AddComponent<PlaySoundTrigger>();
    trigger->SetAudioElementCollection(MakeCollection(ring, 0.5f));
    WingIn();
    EXPECT_FALSE(trigger->AudioElementCollection()->IsPlaying()) << "the main collider only";
    BodyIn();
    ASSERT_EQ(scene->GetTransform()->ChildCount(), 1u);
    auto* player = scene->GetTransform()->Children()[0]->GetGameObject()->GetComponent<PelkAudio::AudioPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying());
    // The Ref turns false once the object is destroyed, whereas the raw player pointer would
    // dangle. That is why playerObject is tested before player is used below.
    Engine::Ref<GameObject> playerObject = player->GetGameObject();
    Engine::Object::Destroy(ring);
    Step(20);
    EXPECT_TRUE(playerObject && player->IsPlaying()) << "not cut with the ring";
    Step(20);
    EXPECT_FALSE(playerObject);

    // A looping sound is moved but kept; with the other flag cleared a wing starts it too.
    GameObject* hum = MakeTriggerObject("Hum");
    auto* looping = hum->AddComponent<PlaySoundTrigger>();
    looping->SetAudioElementCollection(MakeCollection(hum, 0.5f, true));
    looping->SetOnlyCheckAgainstPlaneCollider(false);
    // The plane is still where it met the ring, so it has to leave before the wing can make an
    // entry of its own. The 60 frames further down are twice the clip's length, enough for a
    // player that does not loop to have gone.
    Away();
    WingIn();
    ASSERT_EQ(scene->GetTransform()->ChildCount(), 1u);
    Step(60);
    EXPECT_EQ(scene->GetTransform()->ChildCount(), 1u);
}

// The first plane collider to enter is held as the current one, and its exit alone stops the
// sound. The clip lasts 5 s and loops, so silence can only come from the trigger.
TEST_F(TriggerTest, AToggleSoundHoldsOneColliderAndStopsOnlyOnItsExit) {
    GameObject* wind = MakeTriggerObject("Wind");
    auto* toggle = wind->AddComponent<ToggleSoundTrigger>();
    PelkAudio::AudioSetElementCollection* sound = MakeCollection(wind, 5, true);
    toggle->SetAudioElementCollection(sound);
    WingIn();
    EXPECT_EQ(toggle->CurrentCollider(), wing);
    EXPECT_TRUE(sound->IsPlaying());
    FlyTo(-1); // the body enters too
    WingIn();  // and leaves again
    EXPECT_EQ(toggle->CurrentCollider(), wing) << "another collider's entry and exit are ignored";
    EXPECT_TRUE(sound->IsPlaying());
    FlyTo(-1);
    // The body does not take over from the wing: it entered while the wing was held, and that
    // entry is not made up for later. It has to leave and come in again to start the sound, as the
    // BodyIn below does.
    FlyTo(0.6f); // the wing leaves, the body stays
    EXPECT_EQ(toggle->CurrentCollider(), nullptr);
    EXPECT_FALSE(sound->IsPlaying());
    Away();
    EXPECT_EQ(toggle->CurrentCollider(), nullptr);
    EXPECT_FALSE(sound->IsPlaying());
    BodyIn();
    EXPECT_EQ(toggle->CurrentCollider(), body);
    EXPECT_TRUE(sound->IsPlaying());

    // A current collider that is destroyed inside stops the sound with its exit.
    Away();
    WingIn();
    ASSERT_EQ(toggle->CurrentCollider(), wing);
    // Done last, since the fixture's wing is gone afterwards. The exit has to arrive although its
    // collider was destroyed, otherwise the loop would play on.
    Engine::Object::Destroy(wing->GetGameObject());
    Step(2);
    EXPECT_EQ(toggle->CurrentCollider(), nullptr);
    EXPECT_FALSE(sound->IsPlaying());
}

// The effect takes x and y from the ring but its depth from the plane: 2 - 0.14 = 1.86, with the
// ring's own 3 playing no part. As a child of the plane it keeps its offset of 2 in x, so flying
// to 10 brings it to 12.
TEST_F(TriggerTest, AnEffectRidesAlongWithThePlaneFromWhereItWasMet) {
    GameObject* ring = MakeTriggerObject("Ring");
    ring->GetTransform()->SetPosition({0, 0.5f, 3});
    GameObject* sparkle = GameObject::Create("Sparkle");
    sparkle->SetActive(false);
    ring->AddComponent<SpawnOnTriggerEnter>()->SetOnApplyEffectPrefab(Shared(sparkle));
    plane->GetTransform()->SetPosition({-2, 0, 2});
    Step(2);
    GameObject* effect = nullptr;
    for (Engine::Transform* child : plane->GetTransform()->Children())
        if (child->GetGameObject()->Name() == "Sparkle(Clone)") effect = child->GetGameObject();
    ASSERT_NE(effect, nullptr) << "a wing collider counts";
    const Vector3 placed = effect->GetTransform()->Position();
    EXPECT_NEAR(placed.x, 0, 1e-5f);
    EXPECT_NEAR(placed.y, 0.5f, 1e-5f);
    EXPECT_NEAR(placed.z, 2 - 0.14f, 1e-5f);
    FlyTo(10);
    EXPECT_NEAR(effect->GetTransform()->Position().x, 12, 1e-5f) << "it travels with the plane";

    // Without a prefab there is nothing to copy, and the caller gets null.
    auto* bare = GameObject::Create("Bare")->AddComponent<SpawnOnTriggerEnter>();
    EXPECT_EQ(bare->SpawnEffect(plane->GetTransform()), nullptr);
}

TEST_F(TriggerTest, TheBuffApplierBuffsOnEntryAndWhileStayingByItsFlags) {
    plane->SetIsFlying(true);
    GameObject* buffTemplate = GameObject::Create("Glow Buff");
    buffTemplate->AddComponent<Aerivo::Flying::Buffs::Buff>();
    buffTemplate->SetActive(false);
    struct Case {
        bool onEnter;
        bool onStay;
        bool buffedAtEntry;
        bool buffedAgainInside;
    };
    const Case cases[] = {
        {true, false, true, false}, {false, true, false, true}, {true, true, true, true}, {false, false, false, false}};
    for (const Case& c : cases) {
        GameObject* cloud = MakeTriggerObject("Cloud");
        auto* applier = cloud->AddComponent<TriggerBuffApplier>();
        applier->SetBuff(Shared(buffTemplate));
        applier->SetOnEnter(c.onEnter);
        applier->SetOnStay(c.onStay);
        auto* buffs = Aerivo::Flying::Buffs::BuffController::Instance();
        BodyIn();
        // With onStay set, the buff may already have been applied during the frames of BodyIn, so
        // the state right after entry is checked only for appliers without it.
        if (!c.onStay) {
            EXPECT_EQ(buffs->BuffsOf(plane).size(), c.buffedAtEntry ? 1u : 0u) << c.onEnter;
        }
        Step(30);
        // A staying applier has had about 30 frames in which to apply the buff again, yet the
        // plane must still carry just one.
        EXPECT_EQ(buffs->BuffsOf(plane).size(), c.onEnter || c.onStay ? 1u : 0u) << "refreshed, never stacked";
        // Taken off while the plane stays inside: only a staying applier puts it back, at the next step.
        buffs->RemoveAllBuffs(plane);
        Step(3);
        EXPECT_EQ(buffs->BuffsOf(plane).size(), c.buffedAgainInside ? 1u : 0u) << c.onEnter << c.onStay;
        Away();
        // Buffs are kept per plane, not per cloud, so they are cleared by hand between cases. The
        // cloud is destroyed immediately so that the next one is alone at its place.
        buffs->RemoveAllBuffs(plane);
        Engine::Object::DestroyImmediate(cloud);
        Step();
    }
}

TEST_F(TriggerTest, RemovalTriggersActOnThePlaneOnly) {
    GameObject* off = MakeTriggerObject("Off");
    off->AddComponent<DeactivateObjectOnTriggerEnter>();
    GameObject* gone = MakeTriggerObject("Gone");
    gone->AddComponent<DestroyOnPlaneTriggerEnter>();
    // Lets the test see the destruction, as the Ref turns false. Off is merely deactivated, so its
    // plain pointer can still be asked for its state.
    Engine::Ref<GameObject> goneRef = gone;
    GameObject* bird = GameObject::Create("Bird");
    bird->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    bird->AddComponent<Engine::BoxCollider2D>();
    Step(2);
    EXPECT_TRUE(off->ActiveSelf());
    EXPECT_TRUE(goneRef);
    // Removed at once, so that the plane is the only visitor left when the wing comes in and
    // whatever happens next is its doing.
    Engine::Object::DestroyImmediate(bird);
    WingIn();
    EXPECT_FALSE(off->ActiveSelf());
    EXPECT_FALSE(goneRef);
}

// A delay of 1 s is 60 frames, so the check at 55 comes before it and the one at 65 after it. The
// last 180 frames are three delays long, enough for a second countdown to show.
TEST_F(TriggerTest, DeactivateTimedActsOncePerLife) {
    GameObject* glow = GameObject::Create("Glow");
    glow->AddComponent<DeactivateTimed>()->SetDelay(1);
    Step(55);
    EXPECT_TRUE(glow->ActiveSelf());
    Step(10);
    EXPECT_FALSE(glow->ActiveSelf());
    glow->SetActive(true);
    Step(180);
    EXPECT_TRUE(glow->ActiveSelf()) << "not scheduled again when re-enabled";
}

// The x scale is set from the plane's horizontal direction, not toggled: the third case finds the
// -1 left by the second and must keep it. A velocity of 0 gives -1, while 0.01 is already enough
// for 1. The y and z scales keep their 3 and 4.
TEST_F(TriggerTest, AFlipFacesTheWayThePlanePassesAndHoldsItsCollider) {
    GameObject* arrow = MakeTriggerObject("Arrow");
    arrow->GetTransform()->SetLocalScale({1, 3, 4});
    auto* flip = arrow->AddComponent<FlipScaleOnTriggerEnter>();
    struct Case {
        float velocityX;
        float scaleX;
    };
    const Case cases[] = {{5, 1}, {0, -1}, {-3, -1}, {0.01f, 1}};
    for (const Case& c : cases) {
        plane->SetVelocity({c.velocityX, 1});
        WingIn();
        EXPECT_EQ(flip->Collider(), wing);
        EXPECT_EQ(arrow->GetTransform()->LocalScale(), Vector3(c.scaleX, 3, 4)) << c.velocityX;
        // The body entering while the wing is held does not flip it again.
        plane->SetVelocity({-c.velocityX, 1});
        // The velocity has been reversed, so a second flip would be visible: going from 5 to -5
        // would turn the scale from 1 to -1. Only after Away has released the wing may the next
        // case flip the arrow again.
        FlyTo(-1);
        EXPECT_EQ(arrow->GetTransform()->LocalScale().x, c.scaleX);
        Away();
        EXPECT_EQ(flip->Collider(), nullptr);
    }
}

} // namespace
