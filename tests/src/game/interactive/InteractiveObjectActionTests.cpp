/*
 * Exercises the actions an interactive object can run: spawning, bouncing, sound, eating,
 * animation and several small ones. The first fixture supplies resource files, spawners and sound
 * collections, and its tests mostly call Execute directly, with or without a plane, then read the
 * result from the scene. Spawned objects, crumbs and sound players are found by walking the
 * hierarchy or searching by type. Step matters throughout, because animation, sound length and
 * deferred destruction show up only after frames have run. The second fixture drives a chain of
 * unconfigured actions through the hub component and checks that the chain is not cut short.
 */
#include "InteractiveTest.h"
#include "MeshTestSupport.h"

#include "src/audio/AudioPlayer.h"
#include "src/audio/AudioSetElement.h"
#include "src/audio/AudioSetElementCollection.h"
#include "src/core/resources/ResourceReference.h"
#include "src/game/BounceScale.h"
#include "src/game/interactive/InteractiveObjectActionBounce.h"
#include "src/game/interactive/InteractiveObjectActionPlaySound.h"
#include "src/game/interactive/InteractiveObjectActionSpawn.h"
#include "src/game/interactive/InteractiveObjectActivateAndDetachAction.h"
#include "src/game/interactive/InteractiveObjectActivateComponents.h"
#include "src/game/interactive/InteractiveObjectBounce.h"
#include "src/game/interactive/InteractiveObjectDestroyAction.h"
#include "src/game/interactive/InteractiveObjectEdibleObjectAction.h"
#include "src/game/interactive/InteractiveObjectMoonMoleAsteroidAction.h"
#include "src/game/interactive/InteractiveObjectPlayAnimationAction.h"
#include "src/game/interactive/InteractiveObjectPlaySoundAction.h"
#include "src/game/interactive/InteractiveObjectShootParticlesShirukenAction.h"
#include "src/game/interactive/InteractiveObjectTrigger.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/LogType.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <memory>
#include <set>
#include <vector>

namespace {

using namespace InteractiveTest;
using namespace Aerivo::Interactive;
using Engine::Transform;

// Builds the inputs the tests share: a loadable template, spawners with known spawn points, and
// sound collections with clips of known length. Positions are chosen so that a result can be
// traced back to its source by its coordinates alone.
class ActionTest : public InteractiveTest::InteractiveTest {
public:
    // A resource reference to "Drop.template": a root "Drop" with a touch-free child.
    Engine::Asset<PelkCore::Resources::ResourceReference> DropReference() {
        // The reference holds nothing but a guid, so the map has to translate that guid to the
        // resource path "Drop", and the template file has to carry the same guid. Change one of
        // the three and the others must follow, or the spawner finds no template.
        Write("Resources/ResourceMap.settings", R"({"guid": "000000000000000000000000000071a0",
            "type": "PelkCore.Resources.ResourceMap", "fields": {"m_Values": [{"AssetPath":
            "Assets/Resources/Drop.template", "Guid": "000000000000000000000000000071a1",
            "AssetBundleName": "", "ResourcePath": "Drop"}]}})");
        Write("Resources/Drop.template", R"({"guid": "000000000000000000000000000071a1", "root": {"name": "Drop"}})");
        auto reference = std::make_shared<PelkCore::Resources::ResourceReference>();
        reference->SetGuid("000000000000000000000000000071a1");
        return reference;
    }
    // Puts the points at x 10, 20, 30 and so on beneath the tree, which itself stays at the
    // origin, so a drop's world x names the point it came from. With `points` at 0 the spawner
    // gets an empty list and the tests judge by count, or set a point of their own.
    InteractiveObjectActionSpawn* MakeSpawner(int pool, bool oneShot, int points = 0) {
        GameObject* tree = GameObject::Create("Tree");
        auto* spawn = tree->AddComponent<InteractiveObjectActionSpawn>();
        spawn->SetSpawnObjectResourceReference(DropReference());
        spawn->SetPoolAmount(pool);
        spawn->SetOneShotSpawn(oneShot);
        std::vector<Engine::Ref<Transform>> from;
        for (int i = 0; i < points; ++i) {
            GameObject* point = GameObject::Create("Point");
            point->GetTransform()->SetParent(tree->GetTransform(), false);
            point->GetTransform()->SetLocalPosition({static_cast<float>(10 * (i + 1)), 0, 0});
            from.push_back(point->GetTransform());
        }
        spawn->SetSpawnFrom(from);
        return spawn;
    }
    // Goes by the clone name among the direct children, so the spawn points are left out, while
    // pooled instances count as soon as they exist, whether or not a start has placed them yet.
    // The result keeps the child order, which lets a test pick out the newest drop by index.
    static std::vector<GameObject*> Drops(const InteractiveObjectActionSpawn* spawn) {
        std::vector<GameObject*> drops;
        for (Transform* child : spawn->GetTransform()->Children())
            if (child->GetGameObject()->Name() == "Drop(Clone)") drops.push_back(child->GetGameObject());
        return drops;
    }
    // The length comes from the sample count: 0.5 seconds makes 24000 mono samples at 48000 per
    // second. Tests that wait for a sound to end depend on this.
    static Engine::Asset<Engine::AudioClip> Clip(const std::string& name, float seconds) {
        return Engine::AudioClip::Create(name, std::vector<float>(static_cast<size_t>(48000 * seconds), 0.1f), 1,
                                         48000);
    }
    // A child of the object at (1, 2) with a collection of elements whose clips have the given lengths.
    PelkAudio::AudioSetElementCollection* MakeCollection(GameObject* object, std::vector<float> lengths) {
        GameObject* holder = GameObject::Create("Audio_Hit");
        holder->GetTransform()->SetParent(object->GetTransform(), false);
        holder->GetTransform()->SetLocalPosition({1, 2, 0});
        // The elements go on the holder first and the collection last, so they are already in
        // place when the collection is added to the same object.
        for (size_t i = 0; i < lengths.size(); ++i)
            holder->AddComponent<PelkAudio::AudioSetElement>()->SetAudioClip(
                Clip("hit" + std::to_string(i), lengths[i]));
        return holder->AddComponent<PelkAudio::AudioSetElementCollection>();
    }
};

TEST_F(ActionTest, APooledSpawnerReusesItsInstancesInStrictRotation) {
    InteractiveObjectActionSpawn* spawn = MakeSpawner(5, false);
    Transform* point = GameObject::Create("Branch")->GetTransform();
    // Replaces the empty list with one point that the loop moves before each start. An instance's
    // x therefore tells which start placed it last.
    spawn->SetSpawnFrom({point});
    for (int start = 1; start <= 6; ++start) {
        point->SetPosition({static_cast<float>(start), 0, 0});
        spawn->Execute(plane);
        // The counter names the slot for the next start, wrapping at the pool size: it reads 4
        // after start 4, 0 after start 5 and 1 after start 6.
        EXPECT_EQ(spawn->CurrentPoolItem(), start % 5) << start;
    }
    const std::vector<Engine::Ref<GameObject>>& pool = spawn->SpawnPool();
    ASSERT_EQ(pool.size(), 5u);
    // Start 6 took instance 0 again; the others stay where starts 2 to 5 put them.
    const float expectedX[] = {6, 2, 3, 4, 5};
    for (size_t i = 0; i < pool.size(); ++i) {
        // The point lies at z 0 and the instance is expected at z 1, so a spawned object sits one
        // unit behind its point.
        EXPECT_EQ(pool[i]->GetTransform()->Position(), Vector3(expectedX[i], 0, 1)) << i;
        EXPECT_TRUE(pool[i]->ActiveSelf()) << i;
        EXPECT_EQ(pool[i]->GetTransform()->Parent(), spawn->GetTransform()) << i;
    }
    EXPECT_EQ(Drops(spawn).size(), 5u);

    // An instance destroyed by its own logic is made again in its turn.
    Engine::Object::DestroyImmediate(pool[1].Get());
    // After six starts slot 1 is next, which is the slot just emptied. The first call fills it
    // again and the second moves on to slot 2, so the count returns to five instead of growing to
    // six.
    spawn->Execute();
    spawn->Execute();
    EXPECT_EQ(Drops(spawn).size(), 5u);
    EXPECT_NE(spawn->SpawnPool()[1].Get(), nullptr);
}

TEST_F(ActionTest, PoolSizeAndOneShotDecideHowManySpawnAndWhether) {
    struct Case {
        int pool;
        bool oneShot;
        size_t afterOne;
        size_t afterTwo;
    };
    // A one-shot spawner places its whole pool at the first start, and the second adds nothing.
    // Without a pool, at 0 or below, a plain spawner makes a new object per start, but a one-shot
    // one has nothing to place. The last row shows that a pool is filled completely at the first
    // start: two instances exist although just one start has run.
    const Case cases[] = {{5, true, 5, 5}, {0, false, 1, 2}, {0, true, 0, 0}, {-1, false, 1, 2}, {2, false, 2, 2}};
    for (const Case& c : cases) {
        InteractiveObjectActionSpawn* spawn = MakeSpawner(c.pool, c.oneShot, 5);
        spawn->Execute();
        std::vector<GameObject*> drops = Drops(spawn);
        EXPECT_EQ(drops.size(), c.afterOne) << c.pool << " " << c.oneShot;
        if (c.pool == 5 && c.oneShot) {
            // Five instances over five points must land on five different x values. A set would
            // shrink if a point were used twice, so comparing it with the full list proves that
            // none repeats within the round.
            std::set<float> xs;
            for (GameObject* drop : drops)
                xs.insert(drop->GetTransform()->Position().x);
            EXPECT_EQ(xs, (std::set<float>{10, 20, 30, 40, 50})) << "each at the next shuffled point";
        }
        spawn->Execute();
        EXPECT_EQ(Drops(spawn).size(), c.afterTwo) << c.pool << " " << c.oneShot;
        // Takes the tree and its drops out of the scene before the next case builds another tree.
        Engine::Object::DestroyImmediate(spawn->GetGameObject());
    }
}

TEST_F(ActionTest, SpawnPointsComeOncePerRoundAndNeverTwiceInARow) {
    InteractiveObjectActionSpawn* spawn = MakeSpawner(0, false, 3);
    // Starts at 0, which is no point's x, so the very first comparison cannot fail by coincidence.
    // The value is carried over from round to round, which is how the seam is checked too: a round
    // ending at 30 may not be followed by one that begins at 30.
    float last = 0;
    for (int round = 0; round < 6; ++round) {
        std::set<float> xs;
        for (int start = 0; start < 3; ++start) {
            // Without a pool a start appends one child, so the number of drops before the call is
            // the index of the new one after it.
            const size_t before = Drops(spawn).size();
            spawn->Execute();
            const float x = Drops(spawn)[before]->GetTransform()->Position().x;
            EXPECT_NE(x, last) << round << "." << start;
            xs.insert(x);
            last = x;
        }
        EXPECT_EQ(xs, (std::set<float>{10, 20, 30})) << round;
    }
}

TEST_F(ActionTest, ASpawnerWithoutItsTemplateSpawnsNothingAndSaysSo) {
    GameObject* tree = GameObject::Create("Tree");
    auto* spawn = tree->AddComponent<InteractiveObjectActionSpawn>();
    auto missing = std::make_shared<PelkCore::Resources::ResourceReference>();
    // No map entry is written for this guid, so the lookup has nothing to resolve.
    missing->SetGuid("00000000000000000000000000000bad");
    spawn->SetSpawnObjectResourceReference(missing);
    spawn->Execute();
    // A second start after the failed one must not leave anything behind either. The log check
    // below asks for at least one error, so it does not fix whether the second start reports
    // again.
    spawn->Execute();
    EXPECT_TRUE(spawn->SpawnPool().empty());
    EXPECT_EQ(tree->GetTransform()->ChildCount(), 0u);
    EXPECT_GE(CountLogs(Engine::LogType::Error, "Tree"), 1u);
}

TEST_F(ActionTest, TheSpawnerDropsWithItsAnimationAndReturnsToIdle) {
    InteractiveObjectActionSpawn* spawn = MakeSpawner(5, false);
    GameObject* tree = spawn->GetGameObject();
    // The tree is switched off while its multiplexer is added and on again once both rigs hang
    // beneath it, so the multiplexer comes alive with its animators already in place.
    tree->SetActive(false);
    GameObject* clips = GameObject::Create("Animation");
    clips->GetTransform()->SetParent(tree->GetTransform(), false);
    MeshTest::Rig idle = MeshTest::MakeRig(MeshTest::MakeAnimation(4, 1, 10, "Idle"), "Idle");
    // Idle loops and the drop clip does not, so the drop has an end from which the spawner can
    // return to idle.
    idle.animator->SetIsLoop(true);
    MeshTest::Rig drop = MeshTest::MakeRig(MeshTest::MakeAnimation(3, 1, 10, "Drop"), "Drop");
    idle.object->GetTransform()->SetParent(clips->GetTransform(), false);
    drop.object->GetTransform()->SetParent(clips->GetTransform(), false);
    auto* multiplexer = tree->AddComponent<PelkMesh::MeshAnimatorMultiplexer>();
    tree->SetActive(true);
    Step();
    // With a multiplexer present the component stays enabled, since it still has to bring idle
    // back later. The bare spawner further down is the opposite case.
    EXPECT_TRUE(spawn->Enabled());
    EXPECT_EQ(multiplexer->Animator(), idle.animator);
    spawn->Execute();
    EXPECT_EQ(multiplexer->Animator(), drop.animator);
    // Three frames are too few for the drop clip to finish, and the thirty that follow are more
    // than enough. The two checks together show that idle returns at the clip's end and not at the
    // next frame.
    Step(3);
    EXPECT_EQ(multiplexer->Animator(), drop.animator) << "still dropping";
    Step(30);
    EXPECT_EQ(multiplexer->Animator(), idle.animator);
    EXPECT_TRUE(idle.animator->IsPlaying());

    // Without a multiplexer the idle step switches itself off; spawning still works.
    InteractiveObjectActionSpawn* bare = MakeSpawner(1, false);
    Step();
    EXPECT_FALSE(bare->Enabled());
    // Execute is called on a disabled component here, so a start must not depend on the enabled
    // flag.
    bare->Execute();
    EXPECT_EQ(Drops(bare).size(), 1u);
}

TEST_F(ActionTest, BounceActionsKickTheSpringOfTheObjectOrItsChild) {
    GameObject* cloud = GameObject::Create("Cloud");
    GameObject* puff = GameObject::Create("Puff");
    puff->GetTransform()->SetParent(cloud->GetTransform(), false);
    // The spring sits on the child and the action on the parent, so the action has to search
    // downwards to find it.
    auto* spring = puff->AddComponent<Aerivo::BounceScale>();
    auto* bounce = cloud->AddComponent<InteractiveObjectActionBounce>();
    bounce->SetBounceForce(2);
    auto* small = cloud->AddComponent<InteractiveObjectBounce>();
    EXPECT_EQ(bounce->Bounce(), spring);
    // The x share of a unit vector pointing equally along three axes, about 0.577. A force of 2
    // therefore gives an x velocity of about 1.155.
    const float unit = 1 / std::sqrt(3.0f);
    bounce->Execute(plane);
    EXPECT_NEAR(spring->Velocity().x, 2 * unit, 1e-5f);
    // No frame runs between the two kicks, so the spring has had no chance to damp and the
    // velocities add up: 2 from the first action and 0.3 from the second give 2.3 times the unit
    // share, about 1.328.
    small->Execute();
    EXPECT_NEAR(spring->Velocity().x, 2.3f * unit, 1e-5f);
}

TEST_F(ActionTest, TheSoundActionKeepsOnePlayerUnderTheFlyingSceneAndReplaysIt) {
    GameObject* bell = GameObject::Create("Bell");
    bell->GetTransform()->SetPosition({5, 0, 0});
    auto* sound = bell->AddComponent<InteractiveObjectActionPlaySound>();
    // Two elements of equal length, so a fresh choice at the second start could show up as a
    // different clip while the timing stayed the same.
    sound->SetAudio(MakeCollection(bell, {1, 1}));
    sound->Execute();
    PelkAudio::AudioPlayer* player = sound->AudioPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Transform()->Parent(), scene->GetTransform());
    // The bell stands at x 5 and the collection's holder at local (1, 2), which makes (6, 2). The
    // player is placed there although it hangs under the scene and not under the bell.
    EXPECT_EQ(player->Transform()->Position(), Vector3(6, 2, 0)) << "at the collection";
    const Engine::AudioClip* first = player->Source()->Clip().get();
    // Half of the one-second clip, so the second start arrives while the first sound is still
    // running.
    Step(30);
    sound->Execute(plane);
    EXPECT_EQ(sound->AudioPlayer(), player);
    EXPECT_EQ(player->Source()->Clip().get(), first) << "the element of the first use is replayed";
    EXPECT_TRUE(player->IsPlaying());
    // The reference turns false when its object is destroyed, which a raw player pointer could not
    // show. Destroy takes effect with the frame, hence the Step before the check.
    Engine::Ref<GameObject> playerObject = player->GetGameObject();
    Engine::Object::Destroy(bell);
    Step();
    EXPECT_FALSE(playerObject) << "its player goes with the action";

    // Nothing to play: no player, nothing else.
    auto* mute = GameObject::Create("Mute")->AddComponent<InteractiveObjectActionPlaySound>();
    mute->Execute();
    EXPECT_EQ(mute->AudioPlayer(), nullptr);
}

TEST_F(ActionTest, ASoundPlayedBeforeItsObjectIsDestroyedPlaysToItsEnd) {
    GameObject* balloon = MakeTriggerObject("Balloon");
    // Actions run in the order they were added, so the sound has to come before the destroy
    // action. The other way round, the object would be marked for destruction before its sound had
    // started.
    auto* sound = balloon->AddComponent<InteractiveObjectPlaySoundAction>();
    sound->SetAudio(MakeCollection(balloon, {0.5f}));
    sound->SetObjectWillBeDestroyedAfterPlay(true);
    balloon->AddComponent<InteractiveObjectDestroyAction>();
    balloon->AddComponent<InteractiveObject>();
    balloon->AddComponent<Aerivo::Interactive::InteractiveObjectTrigger>();
    Engine::Ref<GameObject> gone = balloon;
    BodyIn();
    // The object is already gone when BodyIn returns, so whatever is heard from here on must come
    // from a player that does not hang beneath it.
    EXPECT_FALSE(gone);
    std::vector<PelkAudio::AudioPlayer*> playing;
    for (Transform* child : scene->GetTransform()->Children())
        if (auto* player = child->GetGameObject()->GetComponent<PelkAudio::AudioPlayer>())
            if (player->IsPlaying()) playing.push_back(player);
    ASSERT_EQ(playing.size(), 1u) << "the timed player outlives the object";
    Engine::Ref<GameObject> timed = playing[0]->GetGameObject();
    // The clip lasts 0.5 seconds, which is 30 frames at 60 per second. Twenty frames fall inside
    // it and forty lie past it.
    Step(20);
    // The reference is tested first so that the raw player pointer is not followed once its object
    // is gone.
    EXPECT_TRUE(timed && playing[0]->IsPlaying());
    Step(20);
    EXPECT_FALSE(timed) << "destroyed after the clip's length";
}

TEST_F(ActionTest, AnEdibleObjectTakesOneBitePerMaskAndIsEatenOnTheNext) {
    GameObject* tile = GameObject::Create("Tile");
    GameObject* cake = GameObject::Create("Cake");
    cake->GetTransform()->SetParent(tile->GetTransform(), false);
    std::vector<Engine::Ref<GameObject>> masks;
    for (int i = 0; i < 2; ++i) {
        GameObject* mask = GameObject::Create("Bite" + std::to_string(i));
        mask->GetTransform()->SetParent(cake->GetTransform(), false);
        mask->GetTransform()->SetLocalPosition({static_cast<float>(i + 1), 0, 0});
        // Masks start inactive, and a bite shows itself by switching the next one on.
        mask->SetActive(false);
        masks.push_back(mask);
    }
    GameObject* crumbs = GameObject::Create("Crumbs");
    crumbs->AddComponent<Engine::MeshRenderer>();
    // The template is itself an object of the scene. The searches below therefore include inactive
    // objects, to catch copies of this switched-off one, and leave the template out of the count.
    crumbs->SetActive(false);
    auto* edible = cake->AddComponent<InteractiveObjectEdibleObjectAction>();
    edible->SetMasks(masks);
    edible->SetEatParticleSystemPrefab(Shared(crumbs));
    edible->SetParticleColor({1, 0.5f, 0, 1});
    Engine::Ref<GameObject> alive = cake;

    struct Bite {
        bool mask0;
        bool mask1;
        bool eaten;
        float crumbX;
    };
    // Two masks allow two bites, with crumbs at the masks' x of 1 and 2. The third bite finds no
    // mask left, drops its crumbs at the cake's own x of 0 and destroys the cake.
    const Bite bites[] = {{true, false, false, 1}, {true, true, false, 2}, {true, true, true, 0}};
    for (size_t i = 0; i < std::size(bites); ++i) {
        edible->Execute(plane);
        EXPECT_EQ(masks[0]->ActiveSelf(), bites[i].mask0) << i;
        EXPECT_EQ(masks[1]->ActiveSelf(), bites[i].mask1) << i;
        // The index counts bites taken, so it ends at 3, one past the number of masks.
        EXPECT_EQ(edible->CurrentIndex(), static_cast<int>(i + 1));
        std::vector<Engine::Renderer*> made;
        for (auto* renderer : Engine::Object::FindObjectsOfType<Engine::MeshRenderer>(true))
            if (renderer->GetGameObject() != crumbs) made.push_back(renderer);
        ASSERT_EQ(made.size(), i + 1) << i;
        // Takes the last renderer found as the newest copy, which holds as long as the search
        // lists objects in the order they were made.
        Engine::Renderer* last = made.back();
        EXPECT_NEAR(last->GetTransform()->Position().x, bites[i].crumbX, 1e-5f) << i;
        // Crumbs hang under the tile, not the cake. Under the cake they would vanish with it after
        // the final bite.
        EXPECT_EQ(last->GetTransform()->Parent(), tile->GetTransform()) << "under the top of the hierarchy";
        EXPECT_EQ(last->PropertyBlock().GetColor(InteractiveObjectEdibleObjectAction::ColorProperty),
                  Engine::Color(1, 0.5f, 0, 1));
        // Destruction is deferred, so the mask checks above still work on the third bite, and the
        // cake's end can be seen only after this frame.
        Step();
        EXPECT_EQ(!alive, bites[i].eaten) << i;
    }
    // The crumbs of every bite outlive the cake.
    Step();
    size_t left = 0;
    for (auto* renderer : Engine::Object::FindObjectsOfType<Engine::MeshRenderer>(true))
        left += renderer->GetGameObject() != crumbs ? 1 : 0;
    EXPECT_EQ(left, 3u);

    // A cake at the top of the scene leaves the crumbs of its last bite there rather than taking them along.
    GameObject* top = GameObject::Create("Top Cake");
    auto* lone = top->AddComponent<InteractiveObjectEdibleObjectAction>();
    lone->SetEatParticleSystemPrefab(Shared(crumbs));
    // Without masks the very first bite eats the cake. The three older crumbs are still under the
    // tile, so one more makes the four expected below.
    lone->Execute();
    Step();
    left = 0;
    for (auto* renderer : Engine::Object::FindObjectsOfType<Engine::MeshRenderer>(true))
        left += renderer->GetGameObject() != crumbs ? 1 : 0;
    EXPECT_EQ(left, 4u);
}

TEST_F(ActionTest, ThePlayAnimationActionGoesAndComesBackOnce) {
    GameObject* frog = GameObject::Create("Frog");
    // Kept inactive until both rigs, the multiplexer and the action's two animators are set, so
    // that the components start with a complete setup.
    frog->SetActive(false);
    MeshTest::Rig idle = MeshTest::MakeRig(MeshTest::MakeAnimation(4, 1, 10, "Idle"), "Idle");
    idle.animator->SetIsLoop(true);
    MeshTest::Rig jump = MeshTest::MakeRig(MeshTest::MakeAnimation(5, 1, 10, "Jump"), "Jump");
    idle.object->GetTransform()->SetParent(frog->GetTransform(), false);
    jump.object->GetTransform()->SetParent(frog->GetTransform(), false);
    auto* multiplexer = frog->AddComponent<PelkMesh::MeshAnimatorMultiplexer>();
    auto* action = frog->AddComponent<InteractiveObjectPlayAnimationAction>();
    action->SetAnimations(jump.animator, idle.animator);
    frog->SetActive(true);
    // Puts idle on explicitly, so that the change to the jump and back can be told apart from the
    // state before the start.
    multiplexer->Play(idle.animator);
    Step(2);

    action->Execute(plane);
    EXPECT_EQ(multiplexer->Animator(), jump.animator);
    Step(10);
    // Notes how far the jump has come. If the second Execute restarted the clip, the index read
    // right after it would jump back instead of matching.
    const int frame = jump.animator->CurrentIndex();
    action->Execute();
    EXPECT_EQ(jump.animator->CurrentIndex(), frame) << "a second start while it plays does nothing";
    Step(60);
    EXPECT_EQ(multiplexer->Animator(), idle.animator);
    EXPECT_TRUE(idle.animator->IsPlaying());
    // No routine may be left over. One still running from the ignored second start could switch
    // the animation again later.
    EXPECT_EQ(action->RunningRoutineCount(), 0u);
}

TEST_F(ActionTest, TheSmallerActionsDoTheirOneThing) {
    GameObject* prop = GameObject::Create("Prop");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->GetTransform()->SetParent(prop->GetTransform(), false);
    hidden->GetTransform()->SetLocalPosition({1, 1, 0});
    // The prop is moved after its child was attached, so the child's world place becomes (4, 0)
    // plus (1, 1), which is (5, 1). Detaching must keep that place and not fall back to the local
    // (1, 1).
    prop->GetTransform()->SetPosition({4, 0, 0});
    hidden->SetActive(false);
    auto* detach = prop->AddComponent<InteractiveObjectActivateAndDetachAction>();
    detach->SetTarget(hidden);
    detach->Execute(plane);
    EXPECT_TRUE(hidden->ActiveSelf());
    EXPECT_EQ(hidden->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(hidden->GetTransform()->Position(), Vector3(5, 1, 0));
    // The action removes its own component, and the removal shows after a frame.
    Step();
    EXPECT_EQ(prop->GetComponent<InteractiveObjectActivateAndDetachAction>(), nullptr) << "acts once";

    auto* on = prop->AddComponent<Aerivo::BounceScale>();
    auto* both = prop->AddComponent<InteractiveObjectBounce>();
    on->SetEnabled(false);
    auto* switcher = prop->AddComponent<InteractiveObjectActivateComponents>();
    // One component appears in both lists, so its final state reveals the order: enabling runs
    // first and disabling has the last word.
    switcher->SetEnableComponents({on, both});
    switcher->SetDisableComponents({both});
    switcher->Execute();
    EXPECT_TRUE(on->Enabled());
    EXPECT_FALSE(both->Enabled()) << "disabling comes last";

    std::vector<Engine::Ref<PelkMesh::MeshAnimator>> moles;
    for (int i = 0; i < 3; ++i) {
        GameObject* mole = GameObject::Create("Mole");
        mole->GetTransform()->SetParent(prop->GetTransform(), false);
        moles.push_back(mole->AddComponent<PelkMesh::MeshAnimator>());
    }
    auto* asteroid = prop->AddComponent<InteractiveObjectMoonMoleAsteroidAction>();
    asteroid->SetMoonMoleMeshAnimators(moles);
    std::set<int> popped;
    for (int start = 0; start < 3; ++start) {
        asteroid->Execute();
        // Reads the shuffled index that belongs to this start. Three starts over three animators
        // must touch 0, 1 and 2 without repeating one.
        popped.insert(asteroid->RandomArrayIndexMoonMole().Indices()[static_cast<size_t>(start)]);
    }
    EXPECT_EQ(popped, (std::set<int>{0, 1, 2}));
    // With no animators set there is no index to draw, and the start must still return normally.
    GameObject::Create("Bare")->AddComponent<InteractiveObjectMoonMoleAsteroidAction>()->Execute();

    auto* particles = GameObject::Create("Stars")->AddComponent<Engine::ParticleSystem>();
    auto* shoot = prop->AddComponent<InteractiveObjectShootParticlesShirukenAction>();
    shoot->SetParticleSystem(particles);
    shoot->SetShootAmount(7);
    shoot->Execute(plane);
    // No frame has passed since the burst, so none of the seven particles can have expired.
    EXPECT_EQ(particles->ParticleCount(), 7);
}

} // namespace

namespace {

using namespace InteractiveTest;
using namespace Aerivo::Interactive;

// A separate fixture for actions that were given none of the parts they work on.
class MissingPartsTest : public InteractiveTest::InteractiveTest {};

TEST_F(MissingPartsTest, AnActionWithoutItsPartSkipsOnlyThatStep) {
    GameObject* object = GameObject::Create("Bare");
    // Listed in this order: each runs although the ones before it lack their parts.
    object->AddComponent<InteractiveObjectActionBounce>();
    object->AddComponent<InteractiveObjectBounce>();
    object->AddComponent<InteractiveObjectActionPlaySound>();
    // The flag selects the path with a separate timed player, which must cope with a missing
    // collection as well.
    object->AddComponent<InteractiveObjectPlaySoundAction>()->SetObjectWillBeDestroyedAfterPlay(true);
    object->AddComponent<InteractiveObjectPlayAnimationAction>();
    object->AddComponent<InteractiveObjectShootParticlesShirukenAction>();
    object->AddComponent<InteractiveObjectActivateComponents>();
    object->AddComponent<InteractiveObjectMoonMoleAsteroidAction>();
    // Leaves a trace entry when it runs. It sits behind the unconfigured actions, so the entry
    // proves that none of them stopped the chain.
    AddAction(object, "last");
    object->AddComponent<InteractiveObjectEdibleObjectAction>(); // no masks, no crumbs: eaten at once
    auto* hub = object->AddComponent<InteractiveObject>();
    Step();
    // Clears what start-up may have traced, so that the comparison below sees the hub's run alone.
    Support::CallTrace::Clear();
    // Exceptions are compared with this earlier count, while errors must be zero outright. Lacking
    // a part is thus treated as a normal state and not as something to report.
    const size_t exceptions = CountLogs(Engine::LogType::Exception);
    hub->ExecuteActions(plane);
    EXPECT_EQ(Support::CallTrace::Take(), (std::vector<std::string>{"last(Plane)"}));
    // Taken after the run on purpose: the edible action has marked the object, but it exists until
    // the next frame ends.
    Engine::Ref<GameObject> alive = object;
    Step();
    EXPECT_FALSE(alive);
    EXPECT_EQ(CountLogs(Engine::LogType::Exception), exceptions);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

} // namespace
