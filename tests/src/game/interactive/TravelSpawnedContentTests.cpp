/*
 * Loads shipped object templates, brings each one into a scene the way the travel spawner does,
 * and checks what it does from there. Spawn instantiates a template, announces it to its spawnable
 * components, registers it with the controller and runs one frame. Objects that bring others along
 * are judged by the friends of their destroy logic or by the spawner's own lists. Those that move
 * are judged by their velocity and by what happens once the plane reaches them. Most tests end by
 * requiring that nothing was logged as a problem.
 */
#include "InteractiveTest.h"

#include "src/audio/AudioPlayer.h"
#include "src/core/resources/ResourceReference.h"
#include "src/game/flying/TravelSpawnConfig.h"
#include "src/game/flying/TravelSpawnController.h"
#include "src/game/interactive/InteractiveObjectCourse.h"
#include "src/game/interactive/InteractiveObjectGroupSpawner.h"
#include "src/game/interactive/InteractiveObjectInterceptor.h"
#include "src/game/interactive/InteractiveObjectSpawner.h"
#include "src/game/interactive/InteractiveObjectSpawnerPositions.h"
#include "src/game/interactive/Meteor.h"
#include "src/game/interactive/SpawnTravelObjectDestroyLogic.h"
#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentTrigger.h"

#include "engine/core/LogType.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <string>
#include <vector>

namespace {

using namespace InteractiveTest;
using namespace Aerivo::Interactive;

// The game's objects that bring others along or move by themselves, placed at the origin as the travel spawner
// places them; the plane waits far to the left.
class TravelSpawnedContentTest : public InteractiveTest::InteractiveTest {
public:
    Aerivo::Flying::TravelSpawnController* controller = nullptr;
    Aerivo::Flying::TravelSpawnConfig config;

    // The asset root is set before a test loads a template, because Spawn looks its paths up
    // through the asset database.
    void SetUp() override {
        InteractiveTest::InteractiveTest::SetUp();
        Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
        controller = GameObject::Create("TravelSpawner")->AddComponent<Aerivo::Flying::TravelSpawnController>();
        // The interval is far longer than a test runs, so the controller places nothing by itself
        // and the counts of spawned items cover just what Spawn brought in.
        controller->SetMinSpawnCheckInterval(1e9f);
    }
    // Returns null when the template does not load, so callers assert on the result before using
    // it. The check here is an EXPECT because an ASSERT cannot be used in a function that returns
    // a value.
    GameObject* Spawn(const std::string& name) {
        const Engine::Asset<GameObject> prefab =
            Engine::AssetDatabase::LoadAssetAtPath<GameObject>("Assets/Aerivo/_Resources_/Interactive/" + name);
        EXPECT_TRUE(prefab) << name;
        if (!prefab) return nullptr;
        GameObject* object = Engine::Object::Instantiate(prefab.get());
        object->GetTransform()->SetPosition({0, 0, 0});
        // The list is gathered once, before the announcement. Objects created while a component
        // answers OnTravelSpawned are therefore not in it and have to reach the controller's
        // records in another way.
        const auto spawnables = object->GetComponentsInChildren<Aerivo::Flying::ITravelSpawnable>();
        for (auto* spawnable : spawnables)
            spawnable->OnTravelSpawned(controller, &config);
        controller->RegisterSpawn(&config, object->GetTransform(), spawnables);
        // One frame passes before the object is handed back, so velocities and spawned members are
        // read after its first update.
        Step();
        return object;
    }
    // Keeps the order of the friends list, which the tests rely on: the brought objects come first
    // and the object that brought them is last. The logic must not be null.
    static std::vector<std::string> Names(const SpawnTravelObjectDestroyLogic* logic) {
        std::vector<std::string> names;
        for (const auto& member : *logic->Friends())
            names.push_back(member->GetGameObject()->Name());
        return names;
    }
    // Counts every error, but exceptions only when they match "Interactive".
    size_t Problems() {
        return CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Exception, "Interactive");
    }
};

TEST_F(TravelSpawnedContentTest, TheCoinCourseLaysFifteenCoinsThatChimeAndGoWhenTaken) {
    GameObject* course = Spawn("CoinCourse.template");
    ASSERT_NE(course, nullptr);
    auto* logic = course->GetComponent<SpawnTravelObjectDestroyLogic>();
    const std::vector<std::string> names = Names(logic);
    // Fifteen coins and the course itself make sixteen, which is also the number the controller
    // must have on record.
    ASSERT_EQ(names.size(), 16u);
    for (size_t i = 0; i < 15; ++i)
        EXPECT_EQ(names[i], "Coin(Clone)");
    EXPECT_EQ(controller->SpawnedItems()->size(), 16u);

    // The first coin sits at the course's origin, in the plane's path.
    Engine::Ref<GameObject> first((*logic->Friends())[0]->GetGameObject());
    BodyIn();
    EXPECT_FALSE(first) << "taken";
    // One player has to meet both conditions. A sound still attached to the coin would not count,
    // since it would end with it.
    bool chiming = false;
    for (auto* player : Engine::Object::FindObjectsOfType<PelkAudio::AudioPlayer>())
        chiming |= player->IsPlaying() && player->GetTransform()->Parent() == scene->GetTransform();
    EXPECT_TRUE(chiming) << "its sound outlives it under the flying scene";
    EXPECT_EQ(Problems(), 0u);
}

TEST_F(TravelSpawnedContentTest, TheCloudGroupPutsABellCloudASparkleRingAndABellCloudAtItsMarkers) {
    GameObject* group = Spawn("CloudGroup.template");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(Names(group->GetComponent<SpawnTravelObjectDestroyLogic>()),
              (std::vector<std::string>{"GroupBellCloud(Clone)", "GroupSparkleRing(Clone)", "GroupBellCloud(Clone)",
                                        "CloudGroup(Clone)"}));
    // Three placed objects and the group that placed them.
    EXPECT_EQ(controller->SpawnedItems()->size(), 4u);
    EXPECT_EQ(Problems(), 0u);
}

TEST_F(TravelSpawnedContentTest, TheNestNamesTheBellCloudForEachOfItsThreeMarkers) {
    GameObject* nest = Spawn("Nest.template");
    ASSERT_NE(nest, nullptr);
    auto* spawner = nest->GetComponent<InteractiveObjectSpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_FLOAT_EQ(spawner->DestroyDistance(), 15.0f);
    EXPECT_EQ(nest->GetComponentsInChildren<InteractiveObjectSpawnerPositions>().size(), 3u);
    // Its template is named by resource reference and comes from the game's bundle, which the tests do not pack.
    ASSERT_TRUE(spawner->SpawnPrefabResource());
    EXPECT_EQ(spawner->SpawnPrefabResource()->ResourcePath(), "Interactive/BellCloud");
    EXPECT_EQ(spawner->SpawnPrefabResource()->AssetBundleName(), "aerivo");
    // Nothing can be spawned without the bundle, so the evidence that each marker was served is
    // the warning logged for its failed load.
    EXPECT_TRUE(spawner->SpawnedObjects().empty());
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "did not load"), 3u) << "one load per marker";
}

TEST_F(TravelSpawnedContentTest, TheInterceptorHeadsForThePlaneAndBrakesWhenItIsMet) {
    GameObject* interceptor = Spawn("Interceptor.template");
    ASSERT_NE(interceptor, nullptr);
    auto* flight = interceptor->GetComponent<InteractiveObjectInterceptor>();
    EXPECT_LT(flight->Velocity().x, 0.0f) << "towards the plane on the left";
    // Putting the plane exactly on the interceptor brings about the meeting without waiting for
    // the flight, and the two frames leave time for the contact to be noticed and acted on.
    plane->GetTransform()->SetPosition(interceptor->GetTransform()->Position());
    Step(2);
    EXPECT_TRUE(flight->WasTriggered()) << "its trigger runs it as an action";
    EXPECT_EQ(Problems(), 0u);
}

TEST_F(TravelSpawnedContentTest, TheMeteorFallsAndFrightensThePassengersWithAMoment) {
    GameObject* meteor = Spawn("Meteor.template");
    ASSERT_NE(meteor, nullptr);
    // Gravity does not pull a kinematic body, so the downward velocity checked next has to be set
    // by the meteor's own behaviour.
    EXPECT_TRUE(meteor->GetComponent<Engine::Rigidbody2D>()->IsKinematic());
    EXPECT_LT(meteor->GetComponent<Engine::Rigidbody2D>()->Velocity().y, 0.0f);
    auto* trigger = meteor->GetComponentInChildren<Aerivo::Moments::MomentTrigger>();
    ASSERT_NE(trigger, nullptr);
    ASSERT_TRUE(trigger->GetMomentInfo());
    EXPECT_EQ(trigger->GetMomentInfo()->Name(), "Meteor");
    EXPECT_EQ(trigger->GetMomentInfo()->PassengerReaction(), PassengerReaction::Scared);
    plane->GetTransform()->SetPosition(meteor->GetTransform()->Position());
    Step(2);
    // An ASSERT, because the next line reads the first entry and an empty list would be read out
    // of bounds.
    ASSERT_FALSE(plane->reactions.empty());
    EXPECT_EQ(plane->reactions[0], std::make_pair(PassengerReaction::Scared, false));
    EXPECT_EQ(Problems(), 0u);
}

} // namespace
