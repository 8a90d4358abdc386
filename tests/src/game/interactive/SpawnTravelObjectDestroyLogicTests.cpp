/*
 * Checks when spawned travel objects are removed as the plane moves away, and how they behave on
 * spawning, world shifts and copying. An object not yet seen by the player is kept up to 40 units
 * from the plane in x, a seen one only up to 15. Friends share one list, through which being seen
 * spreads to the whole group, and the group goes only when no remaining member is within its
 * distance. Most tests place objects, spawn them, step frames so that the viewport test can run,
 * then move the plane and cull.
 */
#include "TravelSpawnedTest.h"

#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace TravelSpawnedTest;

using LifecycleTest = TravelSpawnedTest::TravelSpawnedTest;

TEST_F(LifecycleTest, ALoneObjectGoesOnlyStrictlyBeyondItsDistanceInX) {
    struct Case {
        bool seen;
        float x, y;
        bool removed;
    };
    // Each limit is tried on the line and half a unit past it, and 40 and 15 themselves still keep
    // the object. The rows with y at 1000 and -1000 show that height plays no part.
    const Case cases[] = {
        {false, 40.0f, 0.0f, false},   {false, 40.5f, 0.0f, true}, {false, -40.5f, 0.0f, true},
        {false, 20.0f, 0.0f, false},   {true, 15.0f, 0.0f, false}, {true, -15.0f, 0.0f, false},
        {true, 15.5f, 0.0f, true},     {true, -15.5f, 3.0f, true}, {false, 0.0f, 1000.0f, false},
        {true, 1.0f, -1000.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seen " << c.seen << " at " << c.x << ", " << c.y);
        SpawnTravelObjectDestroyLogic* logic = MakeLogic("Lone", c.x, c.y);
        logic->SetInteractiveObjectSeenByPlayer(c.seen);
        // The reference goes empty when culling destroys the object, so it can be tested
        // afterwards where the plain pointer could not.
        Engine::Ref<GameObject> object(logic->GetGameObject());
        Spawn(object.Get());
        ASSERT_TRUE(logic->CanBeDistanceCulled()) << "never an empty function";
        Cull();
        EXPECT_EQ(!object, c.removed);
        // A survivor is removed by hand so that it does not stay registered during the next case.
        if (object) Engine::Object::DestroyImmediate(object.Get());
    }
}

TEST_F(LifecycleTest, CanBeCulledComparesTheApplicableDistance) {
    // The object stands at x 100, yet a passed distance of 40 does not cull it: this method judges
    // its argument, not the object's position.
    SpawnTravelObjectDestroyLogic* logic = MakeLogic("Lone", 100.0f);
    EXPECT_FALSE(logic->CanBeCulled(40.0f));
    EXPECT_TRUE(logic->CanBeCulled(40.5f));
    logic->SetInteractiveObjectSeenByPlayer(true);
    EXPECT_FALSE(logic->CanBeCulled(15.0f));
    EXPECT_TRUE(logic->CanBeCulled(15.5f));
}

TEST_F(LifecycleTest, AnObjectIsSeenInsideTheViewportEdgesIncluded) {
    struct Case {
        float x, y;
        bool seen;
    };
    // The view reaches 10 units to each side and 5 up and down. Being outside on one axis is
    // enough to stay unseen, as (-10.2, 5) shows.
    const Case cases[] = {
        {0.0f, 0.0f, true},   {10.0f, 5.0f, true},  {-10.0f, -5.0f, true}, {10.0f, 0.0f, true},
        {10.2f, 0.0f, false}, {0.0f, -5.2f, false}, {-10.2f, 5.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        SpawnTravelObjectDestroyLogic* logic = MakeLogic("Seen", c.x, c.y, false);
        Spawn(logic->GetGameObject());
        // Its spawn stepped it one unit back in depth; depth is not tested.
        Step(2);
        EXPECT_EQ(logic->InteractiveObjectSeenByPlayer(), c.seen);
        Engine::Object::DestroyImmediate(logic->GetGameObject());
    }
}

TEST_F(LifecycleTest, WithoutACameraControllerNothingIsSeenAndNeverSpawnedObjectsMarkNobody) {
    // It stands in the middle of the view, but without a spawn its friend list does not contain
    // it, so it is not marked.
    SpawnTravelObjectDestroyLogic* unspawned = MakeLogic("Unspawned", 0.0f);
    Step(2);
    EXPECT_FALSE(unspawned->InteractiveObjectSeenByPlayer()) << "its own test marks only its friends";

    Engine::Object::DestroyImmediate(cameraController);
    SpawnTravelObjectDestroyLogic* logic = MakeLogic("InView", 0.0f);
    Spawn(logic->GetGameObject());
    Step(2);
    EXPECT_FALSE(logic->InteractiveObjectSeenByPlayer());
    // At 20.5 units the object lies between the two limits. It would go if it had been marked as
    // seen, so its staying proves that it was not.
    PutPlane(-20.5f);
    Cull();
    EXPECT_FALSE(logic->DestroyMe()) << "the never-seen distance still holds";
}

// Three friends at x 16, 20 and 45 from a plane at the origin, off screen.
class GroupTest : public LifecycleTest {
public:
    std::vector<SpawnTravelObjectDestroyLogic*> members;
    std::vector<Engine::Ref<GameObject>> objects;

    void SetUp() override {
        LifecycleTest::SetUp();
        // One list is filled with all three members and then given to each, so a change made
        // through one member reaches the others.
        auto friends = std::make_shared<SpawnTravelObjectDestroyLogic::FriendList>();
        for (float x : {16.0f, 20.0f, 45.0f}) {
            SpawnTravelObjectDestroyLogic* logic = MakeLogic("Member", x);
            members.push_back(logic);
            objects.emplace_back(logic->GetGameObject());
            friends->emplace_back(logic);
        }
        for (SpawnTravelObjectDestroyLogic* logic : members) {
            logic->SetFriends(friends);
            controller->RegisterSpawn(&config, logic->GetTransform(),
                                      static_cast<Aerivo::Flying::ITravelSpawnable*>(logic));
        }
        Step();
    }
    int Alive() const {
        int alive = 0;
        for (const auto& object : objects)
            alive += object ? 1 : 0;
        return alive;
    }
};

TEST_F(GroupTest, OneMemberSeenSwitchesTheWholeGroupAndItGoesInOnePass) {
    // The distances are 16, 20 and 45. The last is past 40, but the other two hold the whole
    // group.
    Cull();
    EXPECT_EQ(Alive(), 3) << "two members are within the never-seen 40";

    // The member at 20 passes through the view and back.
    members[1]->GetTransform()->SetPosition({0, 0, 0});
    // The member needs frames while it is in view, since the viewport test runs as frames pass.
    // Moving it there and back without a step would mark nobody.
    Step(2);
    members[1]->GetTransform()->SetPosition({20, 0, 0});
    for (SpawnTravelObjectDestroyLogic* logic : members)
        EXPECT_TRUE(logic->InteractiveObjectSeenByPlayer());

    // From 1.5 the members are 14.5, 18.5 and 43.5 away, so the nearest holds the group. From 0.5
    // they are 15.5, 19.5 and 44.5, and none does.
    PutPlane(1.5f);
    Cull();
    EXPECT_EQ(Alive(), 3) << "the member at 16 is within 15 of x 1.5";
    PutPlane(0.5f);
    Cull();
    EXPECT_EQ(Alive(), 0) << "every member beyond 15: all go in the same pass";
    EXPECT_TRUE(controller->SpawnedItems()->empty());
}

TEST_F(GroupTest, AMarkedGroupStaysMarkedAndAGoneMemberIsPassedOver) {
    Engine::Object::DestroyImmediate(objects[1].Get());
    for (SpawnTravelObjectDestroyLogic* logic : {members[0], members[2]})
        logic->SetInteractiveObjectSeenByPlayer(true);
    // The function is kept to be called again after the plane has moved. It is passed 0, which
    // lies within any limit, so a true answer must come from the members' own positions.
    const auto first = members[2]->CanBeDistanceCulled();
    EXPECT_TRUE(first(0.0f)) << "16 and 45 are beyond 15; the gone member does not hold the group";
    // The function came from the last member, yet the first one is marked as well: the verdict is
    // written to the whole group.
    EXPECT_TRUE(members[0]->DestroyMe());

    // The plane is now level with the first member, at distance 0, so only the mark already set
    // can still give true, from a new function as well as from the kept one.
    PutPlane(16.0f);
    EXPECT_TRUE(members[0]->CanBeDistanceCulled()(0.0f)) << "moving the plane back does not save the group";
    EXPECT_TRUE(first(0.0f));
}

TEST_F(LifecycleTest, SpawningMakesOneSharedListAndTheRootStep) {
    Engine::Transform* scene = SceneAboveTile();
    Tile()->SetPosition({5, 0, 0});
    SpawnTravelObjectDestroyLogic* leaving = MakeLogic("Leaving", 8.0f, 1.0f);
    leaving->SetOnTravelSpawnedSetParentToRoot(true);
    SpawnTravelObjectDestroyLogic* staying = MakeLogic("Staying", 9.0f, 1.0f);

    for (SpawnTravelObjectDestroyLogic* logic : {leaving, staying}) {
        const Vector3 before = logic->GetTransform()->Position();
        logic->OnTravelSpawned(controller, &config);
        EXPECT_EQ(logic->GetTransform()->Position(), before + Vector3(0, 0, 1));
        // With no list set beforehand, spawning gives each object one that holds just itself, so a
        // lone object is treated as a group of one.
        ASSERT_EQ(logic->Friends()->size(), 1u);
        EXPECT_EQ(logic->Friends()->front().Get(), logic);
    }
    EXPECT_EQ(leaving->GetTransform()->Parent(), scene) << "the top of its hierarchy";
    EXPECT_EQ(staying->GetTransform()->Parent(), Tile());

    // The world shifts: the tile moves its own objects, and every shiftable is told.
    Tile()->SetPosition(Tile()->Position() + Vector3(-3, 0, 0));
    // The object at the root no longer moves with the tile, so it applies the shift itself: 8 - 3
    // = 5 in x and 1 + 0.5 = 1.5 in y. The one under the tile was already carried from 9 to 6 and
    // must ignore the call, or it would move twice.
    for (SpawnTravelObjectDestroyLogic* logic : {leaving, staying})
        logic->Shift({-3, 0.5f});
    EXPECT_EQ(leaving->GetTransform()->Position(), Vector3(5, 1.5f, 1));
    EXPECT_EQ(staying->GetTransform()->Position(), Vector3(6, 1, 1));

    // A sudden move of the top: the protocol moves the re-parented object by the jump once more.
    leaving->PreShift();
    // The jump has to fall between the two calls. The parent's move of 2 carries the object from 5
    // to 7, and the closing call adds the same 2 again, giving 9.
    scene->SetPosition({2, 0, 0});
    leaving->PostShift();
    EXPECT_EQ(leaving->GetTransform()->Position(), Vector3(9, 1.5f, 1));
}

TEST_F(LifecycleTest, ACopyStartsWithAListOfItsOwn) {
    SpawnTravelObjectDestroyLogic* original = MakeLogic("Original", 0.0f);
    original->SetDestroyDistance(7.0f);
    original->OnTravelSpawned(controller, &config);
    // The copy is taken after spawning, when the original's list is already filled. The distance
    // setting is carried over but the list is not, since sharing it would tie the copy to the
    // original's group.
    GameObject* copy = Engine::Object::Instantiate(original->GetGameObject());
    auto* copied = copy->GetComponent<SpawnTravelObjectDestroyLogic>();
    EXPECT_FLOAT_EQ(copied->DestroyDistance(), 7.0f);
    EXPECT_TRUE(copied->Friends()->empty());
    EXPECT_NE(copied->Friends(), original->Friends());
}

} // namespace
