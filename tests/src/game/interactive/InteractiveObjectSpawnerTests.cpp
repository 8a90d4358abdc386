/*
 * Tests three components that fill the world with copies of templates: one places a resource on
 * marker objects, one spreads a group over markers, and one lays pickups along a sine. The
 * fixtures build markers and templates in the scene, then start the work by a frame, by Spawn, or
 * by calling OnTravelSpawned directly. Copies that carry the lifecycle component join the leader's
 * shared list of friends and the controller's spawned items; those without it are logged and
 * destroyed. Removal is judged by the plane's distance to the spawned instances.
 */
#include "TravelSpawnedTest.h"

#include "src/core/resources/ResourceReference.h"
#include "src/game/interactive/InteractiveObjectCourse.h"
#include "src/game/interactive/InteractiveObjectGroupSpawner.h"
#include "src/game/interactive/InteractiveObjectSpawner.h"
#include "src/game/interactive/InteractiveObjectSpawnerPositions.h"

#include "engine/core/LogType.h"
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace TravelSpawnedTest;
using namespace Aerivo::Interactive;
using Engine::Transform;

// A non-owning handle to a scene object standing in for a loaded template.
Engine::Asset<GameObject> Shared(GameObject* object) {
    // Aliases the object to an empty owner, so releasing the handle deletes nothing. The scene
    // keeps ownership, and the object has to outlive the handle.
    return Engine::Asset<GameObject>(std::shared_ptr<void>(), object);
}

class SpawnerTest : public TravelSpawnedTest::TravelSpawnedTest {
public:
    // A resource reference to "Bell.template", a root "Bell"; with `loads` false to a template that is not there.
    Engine::Asset<PelkCore::Resources::ResourceReference> BellReference(bool loads = true) {
        // Map and template are written even when `loads` is false, so the failure comes from the
        // unknown guid and not from absent files.
        Write("Resources/ResourceMap.settings", R"({"guid": "000000000000000000000000000061a0",
            "type": "PelkCore.Resources.ResourceMap", "fields": {"m_Values": [{"AssetPath":
            "Assets/Resources/Bell.template", "Guid": "000000000000000000000000000061a1",
            "AssetBundleName": "", "ResourcePath": "Bell"}]}})");
        Write("Resources/Bell.template", R"({"guid": "000000000000000000000000000061a1", "root": {"name": "Bell"}})");
        auto reference = std::make_shared<PelkCore::Resources::ResourceReference>();
        reference->SetGuid(loads ? "000000000000000000000000000061a1" : "00000000000000000000000000000bad");
        return reference;
    }
    // A child of `parent` at a local position, with a marker when asked.
    static Transform* Child(Transform* parent, const std::string& name, const Vector3& local, bool marker = true) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetParent(parent, false);
        object->GetTransform()->SetLocalPosition(local);
        // The marker component is what makes an object a place to spawn at; its transform supplies
        // the position.
        if (marker) object->AddComponent<InteractiveObjectSpawnerPositions>();
        return object->GetTransform();
    }
    // A template far out of the way with the lifecycle component (unless `logic` is false).
    static GameObject* Template(const std::string& name, bool logic = true) {
        GameObject* object = GameObject::Create(name);
        // A template is a live object of the scene, so it is kept far from where copies and
        // distances are checked.
        object->GetTransform()->SetPosition({5000, 5000, 0});
        if (logic) object->AddComponent<SpawnTravelObjectDestroyLogic>();
        return object;
    }
    // Strips the clone suffix so that copies can be compared by template: "A(Clone)" gives "A",
    // while "Flock", which is no copy, comes back unchanged.
    static std::string NameOf(const SpawnTravelObjectDestroyLogic* logic) {
        std::string name = logic->GetGameObject()->Name();
        const size_t clone = name.find("(Clone)");
        return clone == std::string::npos ? name : name.substr(0, clone);
    }
};

TEST_F(SpawnerTest, TheSpawnerFillsItsOwnAndItsActiveDescendantsMarkersInHierarchyOrder) {
    GameObject* nest = GameObject::Create("Nest");
    nest->GetTransform()->SetPosition({3, 1, 0});
    nest->AddComponent<InteractiveObjectSpawnerPositions>();
    Transform* left = Child(nest->GetTransform(), "Left", {-1, 0, 0});
    Transform* leftTop = Child(left, "LeftTop", {0, 2, 0});
    Transform* hidden = Child(nest->GetTransform(), "Hidden", {5, 0, 0});
    // Has a marker like the others, but is inactive and must therefore stay empty.
    hidden->GetGameObject()->SetActive(false);
    Transform* right = Child(nest->GetTransform(), "Right", {1, 0, 0});
    auto* spawner = nest->AddComponent<InteractiveObjectSpawner>();
    spawner->SetSpawnPrefabResource(BellReference());
    // Filling happens when the component starts, so nothing is spawned until this frame has run.
    Step();

    // Depth first with the spawner's own marker at the front: LeftTop comes before Right because
    // it belongs to Left. The world positions are (3, 1), (2, 1), (2, 3) and (4, 1).
    const std::vector<Transform*> markers = {nest->GetTransform(), left, leftTop, right};
    ASSERT_EQ(spawner->SpawnedObjects().size(), markers.size());
    for (size_t i = 0; i < markers.size(); ++i) {
        Transform* bell = spawner->SpawnedObjects()[i].Get();
        EXPECT_EQ(bell->Parent(), markers[i]) << i;
        EXPECT_EQ(bell->Position(), markers[i]->Position()) << i;
        EXPECT_EQ(bell->GetGameObject()->Name(), "Bell(Clone)");
    }
    EXPECT_EQ(hidden->ChildCount(), 0);
}

TEST_F(SpawnerTest, ASpawnerWhoseTemplateDoesNotLoadLeavesItsMarkersEmptyAndIsRemovable) {
    GameObject* nest = GameObject::Create("Nest");
    nest->AddComponent<InteractiveObjectSpawnerPositions>();
    auto* spawner = nest->AddComponent<InteractiveObjectSpawner>();
    spawner->SetSpawnPrefabResource(BellReference(false));
    Step();
    EXPECT_TRUE(spawner->SpawnedObjects().empty());
    EXPECT_GE(CountLogs(Engine::LogType::Warning, "template"), 1u);
    // No instance exists to hold the spawner back, so it may go even at a distance of zero.
    EXPECT_TRUE(spawner->CanBeDistanceCulled()(0.0f)) << "nothing holds it";
}

TEST_F(SpawnerTest, TheSpawnerStaysWhileAnInstanceIsStrictlyNearerThanItsDistanceInX) {
    GameObject* nest = GameObject::Create("Nest");
    nest->GetTransform()->SetParent(Tile(), false);
    Transform* near = Child(nest->GetTransform(), "Near", {0, 0, 0});
    // An instance beyond the reach of the cases below. It must not keep the spawner alive, and it
    // is the one left when the near one is destroyed.
    Child(nest->GetTransform(), "Far", {100, 0, 0});
    auto* spawner = nest->AddComponent<InteractiveObjectSpawner>();
    spawner->SetSpawnPrefabResource(BellReference());
    Tile()->SetPosition({2, 0, 0});
    Step();
    Spawn(nest);
    EXPECT_EQ(nest->GetTransform()->Parent(), Tile()) << "the tile is the top of its hierarchy";

    struct Case {
        float dx, dy;
        bool removable;
    };
    // Only x counts and the comparison is strict: 14.9 holds the spawner even with 500 units of
    // height between them, while exactly 15 releases it, on either side.
    const Case cases[] = {
        {14.9f, 0.0f, false}, {-14.9f, 500.0f, false}, {15.0f, 0.0f, true},
        {-15.0f, 0.0f, true}, {30.0f, -500.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        const Vector3 bell = near->Position();
        // The plane is put relative to the bell, so dx and dy are the bell's offset from the
        // plane.
        PutPlane(bell.x - c.dx, bell.y - c.dy);
        EXPECT_EQ(spawner->CanBeDistanceCulled()(0.0f), c.removable);
    }
    // The near instance gone, only the far one counts.
    PutPlane(near->Position().x);
    Engine::Object::DestroyImmediate(spawner->SpawnedObjects()[0]->GetGameObject());
    Engine::Ref<GameObject> kept(nest);
    Cull();
    EXPECT_FALSE(kept);
}

TEST_F(SpawnerTest, ASpawnedSpawnerLeavesItsTileForTheTopKeepingItsPlace) {
    Engine::Transform* scene = SceneAboveTile();
    Tile()->SetPosition({4, 1, 0});
    GameObject* nest = GameObject::Create("Nest");
    nest->GetTransform()->SetParent(Tile(), false);
    nest->GetTransform()->SetLocalPosition({1, 1, 0});
    auto* spawner = nest->AddComponent<InteractiveObjectSpawner>();
    spawner->OnTravelSpawned(controller, &config);
    EXPECT_EQ(nest->GetTransform()->Parent(), scene);
    // The tile at (4, 1) plus the local (1, 1) makes (5, 2). Reparenting has to keep this world
    // position and not the local one.
    EXPECT_EQ(nest->GetTransform()->Position(), Vector3(5, 2, 0));
}

// A group spawner "Flock" at (10, 2) under a tile, with markers at local x 0, 1, 2, ... and its own lifecycle
// component.
class GroupSpawnerTest : public SpawnerTest {
public:
    GameObject* flock = nullptr;
    InteractiveObjectGroupSpawner* group = nullptr;
    SpawnTravelObjectDestroyLogic* leader = nullptr;

    void MakeFlock(int markers) {
        flock = GameObject::Create("Flock");
        flock->GetTransform()->SetParent(Tile(), false);
        // Set as a world position after the parent is assigned, so the flock stands at (10, 2)
        // wherever its tile is.
        flock->GetTransform()->SetPosition({10, 2, 0});
        for (int i = 0; i < markers; ++i)
            Child(flock->GetTransform(), "Marker", {static_cast<float>(i), 0, 0});
        leader = flock->AddComponent<SpawnTravelObjectDestroyLogic>();
        group = flock->AddComponent<InteractiveObjectGroupSpawner>();
    }
};

TEST_F(GroupSpawnerTest, TwoTemplatesOverFiveMarkersAlternateAndJoinTheLeadersGroup) {
    MakeFlock(5);
    group->SetPrefabCycle({Shared(Template("A")), Shared(Template("B"))});
    Spawn(flock);

    const auto& friends = *leader->Friends();
    ASSERT_EQ(friends.size(), 6u);
    // Five markers over two templates give A, B, A, B, A. The leader is entered last, behind its
    // copies.
    const std::vector<std::string> expected = {"A", "B", "A", "B", "A", "Flock"};
    for (size_t i = 0; i < friends.size(); ++i) {
        SpawnTravelObjectDestroyLogic* member = friends[i].Get();
        EXPECT_EQ(NameOf(member), expected[i]) << i;
        // Compares the list objects themselves and not their contents: a member with its own equal
        // copy of the list would fail here.
        EXPECT_EQ(member->Friends(), leader->Friends()) << "one shared list";
        // Entry 5 is the flock itself, which has no marker position to compare.
        if (i == 5) continue;
        EXPECT_EQ(member->GetTransform()->Parent(), Tile());
        EXPECT_EQ(member->GetTransform()->Position(), Vector3(10.0f + static_cast<float>(i), 2, 1))
            << "at its marker, one unit back";
    }
    // Five copies from a cycle of two leave the index at 5 mod 2 = 1, so the next copy would be a
    // B.
    EXPECT_EQ(group->CurrentPrefabCycleIndex(), 1);
    EXPECT_EQ(controller->SpawnedItems()->size(), 6u) << "five copies and the spawner's own object";
}

TEST_F(GroupSpawnerTest, WithoutTemplatesCopiesOfItsOwnObjectCarryNoGroupSpawner) {
    MakeFlock(3);
    Spawn(flock);
    // Gives removals that are still pending a frame to take effect before the copies are
    // inspected.
    Step();
    const auto& friends = *leader->Friends();
    ASSERT_EQ(friends.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(friends[i]->GetGameObject()->Name(), "Flock(Clone)");
        // A copy that kept the group spawner could spawn a group of its own, so the copies lose it
        // while the original keeps it.
        EXPECT_EQ(friends[i]->GetComponent<InteractiveObjectGroupSpawner>(), nullptr);
    }
    EXPECT_EQ(friends[3].Get(), leader);
    EXPECT_NE(flock->GetComponent<InteractiveObjectGroupSpawner>(), nullptr);
}

TEST_F(GroupSpawnerTest, ACopyWithoutTheLifecycleIsLoggedAndDestroyed) {
    MakeFlock(3);
    GameObject* bare = Template("Bare", false);
    group->SetPrefabCycle({Shared(Template("A")), Shared(bare)});
    Spawn(flock);
    Step();
    std::vector<std::string> names;
    for (const auto& member : *leader->Friends())
        names.push_back(NameOf(member.Get()));
    // The cycle runs A, Bare, A over three markers. The middle copy cannot join the group and is
    // dropped without a replacement, which leaves two A and the leader.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A", "Flock"}));
    EXPECT_GE(CountLogs(Engine::LogType::Error, "SpawnTravelObjectDestroyLogic"), 1u);
    // The search is for the clone's name; the template "Bare" itself stays in the scene.
    EXPECT_EQ(GameObject::Find("Bare(Clone)"), nullptr);
}

// A course "Coins" at (20, 3) whose pickups are made of the given templates.
class CourseTest : public SpawnerTest {
public:
    GameObject* coins = nullptr;
    InteractiveObjectCourse* course = nullptr;
    SpawnTravelObjectDestroyLogic* leader = nullptr;

    // Also called repeatedly within one test; each call points the members at a new course, and
    // the earlier one stays in the scene.
    void MakeCourse(std::vector<Engine::Asset<GameObject>> templates) {
        coins = GameObject::Create("Coins");
        coins->GetTransform()->SetPosition({20, 3, 0});
        leader = coins->AddComponent<SpawnTravelObjectDestroyLogic>();
        course = coins->AddComponent<InteractiveObjectCourse>();
        course->SetPrefabs(std::move(templates));
    }
};

TEST_F(CourseTest, PickupsRideASineWhoseFactorSetsTheWavesAndEachCycleUsesEveryTemplate) {
    MakeCourse({Shared(Template("Gold")), Shared(Template("Silver"))});
    Spawn(coins);
    const auto& friends = *leader->Friends();
    // Fifteen pickups, the amount used when none is set, and the course itself as the last entry.
    ASSERT_EQ(friends.size(), 16u);
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        Transform* pickup = friends[static_cast<size_t>(i)]->GetTransform();
        EXPECT_EQ(pickup->Parent(), coins->GetTransform());
        // Pickups are half a unit apart in x, and 1.43 full waves are spread over the fifteen of
        // them, so the height depends on the index as a fraction of the amount.
        const float y = std::sin(1.43f * 2.0f * 3.14159265f * static_cast<float>(i) / 15.0f);
        EXPECT_NEAR(pickup->LocalPosition().x, 0.5f * static_cast<float>(i), 1e-5f);
        EXPECT_NEAR(pickup->LocalPosition().y, y, 1e-5f);
        EXPECT_NEAR(pickup->LocalPosition().z, 1.0f, 1e-5f) << "one unit back";
    }
    // Ten of fifteen is two thirds, which gives a height of about -0.289. An integer division
    // would make the fraction 0 and flatten the curve to 0.
    EXPECT_NEAR(friends[10]->GetTransform()->LocalPosition().y, std::sin(1.43f * 2.0f * 3.14159265f * 2.0f / 3.0f),
                1e-5f)
        << "a real division";
    // Compares the pairs 0 and 1 up to 12 and 13. Pickup 14 opens a cycle that is never completed,
    // so it has no partner to differ from.
    for (size_t i = 0; i + 1 < 14; i += 2)
        EXPECT_NE(NameOf(friends[i].Get()), NameOf(friends[i + 1].Get())) << "both templates in every cycle";
    EXPECT_EQ(controller->SpawnedItems()->size(), 16u);
}

TEST_F(CourseTest, TheAmountDecidesWhatIsMadeAndNoTemplatesMakeNothing) {
    struct Case {
        int amount;
        bool templates;
        size_t made;
    };
    // An amount of 0 or less makes nothing without counting as an error. The last case has a valid
    // amount but no templates, and it is the one that logs.
    for (const Case& c : {Case{1, true, 1}, Case{0, true, 0}, Case{-3, true, 0}, Case{4, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.amount << (c.templates ? " with" : " without") << " templates");
        if (c.templates)
            MakeCourse({Shared(Template("Gold"))});
        else
            MakeCourse({});
        course->SetSpawnAmount(c.amount);
        const std::vector<SpawnTravelObjectDestroyLogic*> made = course->OnTravelSpawned(controller, &config);
        ASSERT_EQ(made.size(), c.made);
        if (c.made == 1) {
            // A single pickup has index 0, so both its x and its sine are 0. OnTravelSpawned is
            // called directly here instead of through Spawn, and z is 0 as well.
            EXPECT_EQ(made[0]->GetTransform()->LocalPosition(), Vector3(0, 0, 0));
        }
    }
    EXPECT_GE(CountLogs(Engine::LogType::Error, "no templates"), 1u);
}

TEST_F(CourseTest, APickupWithoutTheLifecycleIsLoggedAndDestroyed) {
    MakeCourse({Shared(Template("Bare", false))});
    course->SetSpawnAmount(3);
    Spawn(coins);
    // Lets the destruction of the three rejected copies finish before children are counted.
    Step();
    ASSERT_EQ(leader->Friends()->size(), 1u) << "only the course itself";
    EXPECT_EQ(controller->SpawnedItems()->size(), 1u);
    EXPECT_EQ(coins->GetTransform()->ChildCount(), 0);
    EXPECT_EQ(GameObject::Find("Bare(Clone)"), nullptr);
    // One error per rejected pickup, hence three for an amount of 3.
    EXPECT_GE(CountLogs(Engine::LogType::Error, "SpawnTravelObjectDestroyLogic"), 3u);
}

} // namespace
