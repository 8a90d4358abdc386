/*
 * Checks the spawner that puts scenery ahead of the plane: when it looks for a new spawn, what
 * blocks a place, what it culls and how it registers a spawn. A test fills the root set's entries,
 * then steps the clock or calls DoSpawnCheck, which does not wait for the interval. A check draws
 * an entry, keeps it current until its repeats are spent, compares its box with the registered
 * spawns and the zones, then copies, announces and registers it. The load tests at the end take
 * the same path spread over several frames, while the scene may change.
 */
#include "TravelSpawnTest.h"

#include "src/game/flying/TravelSpawnZone.h"

#include "engine/core/LogType.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/DebugDraw.h"

#include <cmath>

// Makes the two fields known to the engine's reflection. The kite test sets m_MakeCompanion on a
// template and depends on the copy acting on it.
ENGINE_TYPE(TravelSpawnTest::TestSpawnable, "TravelSpawnTest.TestSpawnable") {
    type.Base<Engine::Behaviour>().Field("m_Cull", &Self::m_Cull).Field("m_MakeCompanion", &Self::m_MakeCompanion);
}

namespace {

using namespace TravelSpawnTest;

class TravelSpawnControllerTest : public TravelSpawnTest::TravelSpawnTest {
public:
    // Steps in quarter seconds until the game clock has reached the time.
    void StepUntil(float time) {
        // Stops on the first frame at or past the time. Quarters are exact in binary floating
        // point, so tests can compare the clock with values such as 2.0 and 2.25 for equality.
        while (Engine::Time::Time() < time)
            StepWithDelta(0.25);
    }
    // An object at (x, y) registered under the entry with the spawnables.
    GameObject* Register(TravelSpawnConfig& config, float x, float y, std::vector<int> culls = {}) {
        GameObject* object = GameObject::Create("Registered");
        object->GetTransform()->SetPosition({x, y, 0});
        std::vector<ITravelSpawnable*> spawnables;
        // One spawnable for each number, all on the same object, so a case can combine predicates
        // that disagree. An empty list registers an object with no spawnables.
        for (int cull : culls) {
            auto* spawnable = object->AddComponent<TestSpawnable>();
            spawnable->m_Cull = cull;
            spawnables.push_back(spawnable);
        }
        controller->RegisterSpawn(&config, object->GetTransform(), spawnables);
        return object;
    }
    // A member, since a registered item keeps the address of its entry, which therefore has to
    // outlive the item. It is not in the root set, so a check does not draw it.
    TravelSpawnConfig existing = Entry("Existing");
};

TEST_F(TravelSpawnControllerTest, ChecksRunOnlyAfterTheIntervalAndWhileTheFlyingPlaneIsSteered) {
    root->m_Spawnables = {Entry("Cloud")};
    // At exactly 2.0 the interval has not been exceeded and nothing happens; the step to 2.25
    // brings the first check, which also stamps the time.
    StepUntil(2.0f);
    ASSERT_EQ(Engine::Time::Time(), 2.0f);
    EXPECT_TRUE(SpawnedNames().empty());
    EXPECT_EQ(controller->LastSpawnCheckTime, 0.0f);
    StepWithDelta(0.25);
    ASSERT_EQ(SpawnedNames(), (std::vector<std::string>{"Cloud"}));
    EXPECT_EQ(controller->LastSpawnCheckTime, 2.25f);
    // Ahead of the plane, just past the right edge; placed at the scene's root without a tile.
    Engine::Transform* cloud = controller->SpawnedItems()->front().Transform.Get();
    EXPECT_EQ(cloud->Position(), Vector3(10, 0, 0));
    EXPECT_EQ(cloud->Parent(), nullptr);

    // Not steered: nothing new, but once the interval has passed far objects go in every frame.
    plane->inUse = false;
    // 4.25 - 2.25 is exactly the interval, so the object registered here goes in the next step, at
    // 4.5. The check time stays at 2.25 because no check was made; the interval therefore remains
    // exceeded and the second object goes after only 0.1 seconds more.
    StepUntil(4.25f);
    Register(existing, 500, 0);
    StepWithDelta(0.25);
    EXPECT_EQ(SpawnedNames(), (std::vector<std::string>{"Cloud"}));
    Register(existing, 500, 0);
    StepWithDelta(0.1);
    EXPECT_EQ(SpawnedNames(), (std::vector<std::string>{"Cloud"}));
    EXPECT_EQ(controller->LastSpawnCheckTime, 2.25f);

    // On the ground the same.
    plane->inUse = true;
    plane->SetIsFlying(false);
    StepWithDelta(0.25);
    EXPECT_EQ(controller->LastSpawnCheckTime, 2.25f);
    plane->SetIsFlying(true);
    // Moving the plane on takes the new place clear of the first cloud, which would otherwise
    // block it.
    plane->GetTransform()->SetPosition({40, 0, 0});
    StepWithDelta(0.25);
    EXPECT_EQ(SpawnedNames(), (std::vector<std::string>{"Cloud", "Cloud"}));
    EXPECT_EQ(controller->LastSpawnCheckTime, Engine::Time::Time());
}

TEST_F(TravelSpawnControllerTest, NothingHappensWithoutAPlaneACameraOrAWorld) {
    // Each round disables one of the three and leaves the other two running. An object at 500, far
    // beyond the destroy distance, still survives three seconds, so culling pauses along with
    // spawning.
    for (int missing = 0; missing < 3; ++missing) {
        SCOPED_TRACE(missing);
        Engine::Behaviour* part = missing == 0   ? static_cast<Engine::Behaviour*>(plane)
                                  : missing == 1 ? static_cast<Engine::Behaviour*>(cameraController)
                                                 : static_cast<Engine::Behaviour*>(world);
        part->SetEnabled(false);
        // Empties the list of the previous round's object. The part is enabled again without a
        // step in between, so no round is affected by the one before.
        controller->SpawnedItems()->clear();
        Register(existing, 500, 0);
        StepUntil(Engine::Time::Time() + 3.0f);
        // The list is compared by the objects' names, hence Registered and not the entry's own
        // label, Existing.
        EXPECT_EQ(SpawnedNames(), (std::vector<std::string>{"Registered"}));
        part->SetEnabled(true);
    }
    // With all three parts back, the far object that outlived the last round goes in one step, as
    // the interval has long passed.
    StepWithDelta(0.5);
    EXPECT_TRUE(SpawnedNames().empty());
}

TEST_F(TravelSpawnControllerTest, CullingAsksThePredicatesElseTheDistance) {
    // The distance is measured in x and y and must exceed 100: (60, 80) lies at exactly 100 and
    // stays, (60, 80.5) at about 100.4 goes. Where there are predicates they replace the distance
    // and must all agree, so {2, 1} keeps an object at 1000. A spawnable without a predicate has
    // no say, so {2, 0} culls one at 1.
    const struct {
        Vector2 at;
        std::vector<int> culls; // 0: no predicate, 1: never, 2: always
        bool culled;
    } cases[] = {
        {{60, 80}, {}, false}, {{60, 80.5f}, {}, true},    {{0, -100.5f}, {0}, true}, {{1000, 0}, {1}, false},
        {{1, 0}, {2}, true},   {{1000, 0}, {2, 1}, false}, {{1, 0}, {2, 0}, true},    {{1000, 0}, {1, 0}, false},
    };
    // These references turn null once their object is destroyed, which is how the loop below tells
    // the culled ones from the rest.
    std::vector<Engine::Ref<GameObject>> objects;
    for (const auto& c : cases)
        objects.emplace_back(Register(existing, c.at.x, c.at.y, c.culls));
    // An item whose object is already gone is dropped from the list too; otherwise the size would
    // exceed the number kept by one.
    GameObject* gone = Register(existing, 0, 0);
    Engine::Object::DestroyImmediate(gone);
    controller->RemoveDistantSpawns();
    Step();
    size_t kept = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(!objects[i], cases[i].culled) << i;
        if (!cases[i].culled) ++kept;
    }
    EXPECT_EQ(controller->SpawnedItems()->size(), kept);

    // The distance is the authored one: the object at 100 and the new one at 10.5 go, those kept by their
    // predicates stay.
    controller->SetDestroyDistance(10);
    Register(existing, 10.5f, 0);
    Register(existing, 9.5f, 0);
    controller->RemoveDistantSpawns();
    // Four were kept before. Two are added and two go, the one at 100 and the one at 10.5, which
    // leaves four again.
    EXPECT_EQ(controller->SpawnedItems()->size(), kept);
}

TEST_F(TravelSpawnControllerTest, ExistingSpawnsBlockWithTheirGrownBoxes) {
    existing.SetSize(Engine::Bounds({0, 0, 0}, {2, 2, 0}));
    Register(existing, 0, 0);
    TravelSpawnConfig candidate = Entry("Candidate");
    // The box's own centre of (5, 5) must make no difference in this mode: the limits below lie
    // evenly around zero, which they would not if the offset were added.
    candidate.SetSize(Engine::Bounds({5, 5, 0}, {2, 2, 0}));
    // At the plane's position, so the test moves the plane to the candidate's centre.
    candidate.SetPositionMode(static_cast<TravelSpawnPositionMode>(99));
    const struct {
        Vector2 at;
        bool blocked;
    } cases[] = {
        // 1 + 7.5 + 1 in x, 1 + 2.5 + 1 in y; touching counts.
        {{9.5f, 0}, true},    {{9.51f, 0}, false},  {{-9.5f, 0}, true},    {{0, 4.5f}, true},
        {{0, -4.51f}, false}, {{9.5f, 4.5f}, true}, {{9.6f, 4.6f}, false}, {{0, 0}, true},
    };
    for (const auto& c : cases) {
        plane->GetTransform()->SetPosition({c.at.x, c.at.y, 0});
        EXPECT_EQ(controller->OverlapsExistingSpawns(&candidate, Filter()), c.blocked) << c.at.x << ", " << c.at.y;
    }
    // The scale applies to the size before the margin: 2 + 7.5 + 1.
    controller->SetOverlapCheckBoundsScale(2);
    plane->GetTransform()->SetPosition({10.5f, 0, 0});
    EXPECT_TRUE(controller->OverlapsExistingSpawns(&candidate, Filter()));
    // Without the margin the limit falls to 2 + 1 = 3, so the same place at 10.5 is free.
    controller->SetOverlapCheckBoundsIncrease({0, 0});
    EXPECT_FALSE(controller->OverlapsExistingSpawns(&candidate, Filter()));

    // The candidate now sits right on top of the existing spawn, and the flag alone lets it
    // through.
    candidate.m_IgnoreOverlap = true;
    plane->GetTransform()->SetPosition({0, 0, 0});
    EXPECT_FALSE(controller->OverlapsExistingSpawns(&candidate, Filter()));
}

TEST_F(TravelSpawnControllerTest, ZonesBlockUnlessOverlapIsIgnored) {
    GameObject* zoneObject = GameObject::Create("Airport zone");
    zoneObject->GetTransform()->SetPosition({30, 0, 0});
    zoneObject->GetTransform()->SetLocalScale({3, 3, 3});
    auto* zone = zoneObject->AddComponent<TravelSpawnZone>();
    // The local centre is scaled with the object, 30 + 3 * 1 = 33, while the size of 4 keeps its
    // half of 2.
    zone->SetLocalBounds(Engine::Bounds({1, 0, 0}, {4, 4, 10}));
    Step();
    ASSERT_EQ(controller->Zones().size(), 1u);
    // The centre follows the zone's object; the size is not scaled.
    EXPECT_EQ(zone->Bounds().center, Vector3(33, 0, 0));
    EXPECT_EQ(zone->Bounds().extents, Vector3(2, 2, 5));

    TravelSpawnConfig candidate = Entry("Candidate");
    candidate.SetSize(Engine::Bounds({0, 0, 0}, {2, 2, 0}));
    candidate.SetPositionMode(static_cast<TravelSpawnPositionMode>(99));
    // Neither scaled nor grown: 2 + 1 from the zone's centre.
    for (const auto& [x, blocked] : std::vector<std::pair<float, bool>>{{36, true}, {36.1f, false}, {30, true}}) {
        plane->GetTransform()->SetPosition({x, 0, 0});
        EXPECT_EQ(controller->OverlapsExistingSpawns(&candidate, Filter()), blocked) << x;
    }
    plane->GetTransform()->SetPosition({33, 0, 0});
    // Debug output is switched on for this one blocked check, so exactly one message is expected.
    // It names both the candidate and the zone's object.
    controller->SetShowDebug(true);
    EXPECT_TRUE(controller->OverlapsExistingSpawns(&candidate, Filter()));
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "Candidate would intersect Airport zone, skipping"), 1u);
    EXPECT_FALSE(Engine::DebugDraw::Lines().empty());
    candidate.m_IgnoreOverlap = true;
    EXPECT_FALSE(controller->OverlapsExistingSpawns(&candidate, Filter()));
    candidate.m_IgnoreOverlap = false;

    // A disabled zone still blocks; a destroyed one is gone from the list.
    zone->SetEnabled(false);
    EXPECT_TRUE(controller->OverlapsExistingSpawns(&candidate, Filter()));
    // Registering the same zone again adds no second entry.
    controller->RegisterZone(zone);
    EXPECT_EQ(controller->Zones().size(), 1u);
    // The zone leaves the list at once, without a step.
    Engine::Object::DestroyImmediate(zoneObject);
    EXPECT_TRUE(controller->Zones().empty());
    EXPECT_FALSE(controller->OverlapsExistingSpawns(&candidate, Filter()));
}

TEST_F(TravelSpawnControllerTest, AZoneMadeBeforeTheSpawnerRegistersOnceThereIsOne) {
    Engine::Object::DestroyImmediate(controller->GetGameObject());
    auto* zone = GameObject::Create("Zone")->AddComponent<TravelSpawnZone>();
    // The zone lives through three frames with no spawner to join. The new spawner is current as
    // soon as it is added, but the zone finds it during the following step.
    Step(3);
    auto* later = GameObject::Create("Later")->AddComponent<TravelSpawnController>();
    EXPECT_EQ(TravelSpawnController::Current(), later);
    Step();
    ASSERT_EQ(later->Zones().size(), 1u);
    EXPECT_EQ(later->Zones().front().Get(), zone);
}

TEST_F(TravelSpawnControllerTest, ASpawnIsPlacedCountedAnnouncedAndRegistered) {
    GameObject* kite = MakeTemplate("Kite", true);
    kite->GetComponent<TestSpawnable>()->m_MakeCompanion = true;
    GameObject* tail = MakeTemplate("Tail", true);
    tail->GetTransform()->SetParent(kite->GetTransform(), false);
    GameObject* hidden = MakeTemplate("Hidden", true);
    hidden->GetTransform()->SetParent(kite->GetTransform(), false);
    // An inactive child is not looked up: it is missing both from the announcements and from the
    // item's two spawnables.
    hidden->SetActive(false);
    TravelSpawnConfig entry;
    entry.m_Prefab = Shared(kite);
    // Equal ends take the chance out of the rotation, so the copy must stand at 30 degrees.
    entry.m_RandomRotationRange = {30, 30};
    entry.m_MaximumActiveAtOnce = 2;
    entry.SetSize(Engine::Bounds({0, 0, 0}, {2, 2, 0}));
    root->m_Spawnables = {entry, Entry("Other")};
    root->m_Spawnables[1].m_WeightAdjustments.SetSkip(1);
    root->OnNewTrip();
    // The checks below need the first entry to be drawn; without a suitable seed the test ends
    // here.
    ASSERT_NE(SeedDrawing(1, 200), 0);

    controller->DoSpawnCheck();
    EXPECT_EQ(controller->LastSpawnCheckTime, Engine::Time::Time());
    // The companion registered while the kite was announced comes first.
    ASSERT_EQ(SpawnedNames(), (std::vector<std::string>{"Companion", "Kite"}));
    EXPECT_EQ(TestSpawnable::Calls(), (std::vector<std::string>{"Kite(Clone)", "Tail"}));
    const auto& item = controller->SpawnedItems()->back();
    EXPECT_EQ(item.TravelSpawnables.size(), 2u);
    EXPECT_EQ(item.SpawnConfig, &root->m_Spawnables[0]);
    Engine::Transform* copy = item.Transform.Get();
    // The right edge at 10 plus half the width of 2: the box starts where the view ends, so the
    // copy does not pop up in sight.
    EXPECT_EQ(copy->Position(), Vector3(11, 0, 0));
    EXPECT_NEAR(copy->EulerAngles().z, 30, 1e-3f);
    EXPECT_EQ(item.Bounds().center, Vector3(11, 0, 0));
    // The trip count covers the kite alone, although its companion does count towards the limit on
    // active spawns checked below.
    EXPECT_EQ(root->m_Spawnables[0].SpawnCountTrip, 1);
    // The other entry heard of the spawn.
    EXPECT_EQ(root->m_Spawnables[1].m_WeightAdjustments.SpawnOtherSinceThisSpawnedCount, 2);
    // With its companion the kite is at its limit of two at once.
    EXPECT_FALSE(root->m_Spawnables[0].CanSpawn(Filter()));
}

TEST_F(TravelSpawnControllerTest, ABlockedEntryStaysCurrentAndIsRetried) {
    root->m_Spawnables = {Entry("A"), Entry("B")};
    // Minimum and maximum alike fix the repeats at one, so the entry yields two spawns in all
    // before a new draw.
    root->m_Spawnables[0].m_MinRepeatCount = root->m_Spawnables[0].m_MaxRepeatCount = 1;
    ASSERT_NE(SeedDrawing(1, 200), 0);
    controller->DoSpawnCheck();
    const auto drawn = controller->CurrentSpawnConfigInstance;
    ASSERT_TRUE(drawn);
    EXPECT_EQ(SpawnedNames(), (std::vector<std::string>{"A"}));
    Step();
    // The second A would land on the first.
    for (int i = 0; i < 3; ++i) {
        controller->DoSpawnCheck();
        Step();
    }
    EXPECT_EQ(SpawnedNames(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(controller->CurrentSpawnConfigInstance, drawn);
    // 20 up is beyond the vertical margin, so the entry that was held back comes out at last, and
    // this uses up its only repeat.
    plane->GetTransform()->SetPosition({0, 20, 0});
    controller->DoSpawnCheck();
    Step();
    EXPECT_EQ(SpawnedNames(), (std::vector<std::string>{"A", "A"}));
    // Spent: the next check draws anew.
    plane->GetTransform()->SetPosition({0, 40, 0});
    controller->DoSpawnCheck();
    EXPECT_NE(controller->CurrentSpawnConfigInstance, drawn);
    EXPECT_EQ(SpawnedNames().size(), 3u);
}

TEST_F(TravelSpawnControllerTest, ARegisteredBoxFollowsItsObject) {
    GameObject* tile = GameObject::Create("Tile");
    GameObject* object = GameObject::Create("Rock");
    object->GetTransform()->SetParent(tile->GetTransform(), false);
    object->GetTransform()->SetLocalPosition({1, 0, 0});
    existing.SetSize(Engine::Bounds({0, 1, 0}, {2, 4, 0}));
    // The cast picks the overload for a single spawnable; null stands for an object that has none.
    controller->RegisterSpawn(&existing, object->GetTransform(), static_cast<ITravelSpawnable*>(nullptr));
    const auto& item = controller->SpawnedItems()->front();
    EXPECT_EQ(item.Bounds().center, Vector3(1, 1, 0));
    EXPECT_EQ(item.m_Bounds.center, Vector3(0, 1, 0));
    // The object moves to (-49, 3) with its tile, and its box lies 1 above it. At scale 2 the
    // object stands at -50 + 2 = -48 and the box's centre at 3 + 2 * 1 = 5, while the extents stay
    // unscaled.
    tile->GetTransform()->SetPosition({-50, 3, 0});
    EXPECT_EQ(item.Bounds().center, Vector3(-49, 4, 0));
    tile->GetTransform()->SetLocalScale({2, 2, 2});
    EXPECT_EQ(item.Bounds().center, Vector3(-48, 5, 0));
    EXPECT_EQ(item.Bounds().extents, Vector3(1, 2, 0));

    // Setting the box stores the world centre in the object's space.
    auto& writable = controller->SpawnedItems()->front();
    // The way back from world to local: (-46 + 48) / 2 = 1 and (5 - 3) / 2 = 1.
    writable.SetBounds(Engine::Bounds({-46, 5, 0}, {2, 2, 0}));
    EXPECT_EQ(writable.m_Bounds.center, Vector3(1, 1, 0));
    EXPECT_EQ(writable.Bounds().center, Vector3(-46, 5, 0));
    // Once the object is gone the stored centre is read as it is.
    Engine::Object::DestroyImmediate(tile);
    EXPECT_EQ(writable.Bounds().center, Vector3(1, 1, 0));

    // No entry, no registration.
    controller->RegisterSpawn(nullptr, GameObject::Create("Loose")->GetTransform(),
                              static_cast<ITravelSpawnable*>(nullptr));
    EXPECT_EQ(controller->SpawnedItems()->size(), 1u);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "RegisterSpawn needs the entry"), 1u);
}

TEST_F(TravelSpawnControllerTest, RestartAndTheStartBeginATrip) {
    root->m_Spawnables = {Entry("A")};
    // Set before the controller's first step, which begins a trip and so clears the count.
    root->m_Spawnables[0].SpawnCountTrip = 4;
    Step();
    EXPECT_EQ(root->m_Spawnables[0].SpawnCountTrip, 0);
    root->m_Spawnables[0].SpawnCountTrip = 2;
    root->m_Spawnables[0].m_WeightAdjustments.SetSkip(5);
    // A spawn with a skip of 5 leaves its mark on the entry's weight adjustments; Restart has to
    // undo that as well as the count, which the full weight of 100 shows.
    root->m_Spawnables[0].m_WeightAdjustments.OnSpawn();
    controller->Restart();
    EXPECT_EQ(root->m_Spawnables[0].SpawnCountTrip, 0);
    EXPECT_EQ(root->m_Spawnables[0].RandomWeight(), 100);
}

TEST_F(TravelSpawnControllerTest, DebugSpawnAllPutsOutEveryEntryAtOnce) {
    auto inner = MakeSet("Inner");
    inner->m_Spawnables = {Entry("Deep")};
    root->m_Spawnables = {Entry("A"), Entry("B"), SubsetEntry({inner})};
    controller->DebugSpawnAll();
    // On top of each other, with no interval; the entry with subsets has no template of its own.
    EXPECT_EQ(SpawnedNames(), (std::vector<std::string>{"A", "B"}));
    // No entry becomes current, since this path does not go through the draw and leaves the
    // repeats alone.
    EXPECT_EQ(controller->CurrentSpawnConfigInstance, nullptr);
}

TEST_F(TravelSpawnControllerTest, CurrentIsTheLastEnabledUntilItIsDisabled) {
    EXPECT_EQ(TravelSpawnController::Current(), controller);
    auto* second = GameObject::Create("Second")->AddComponent<TravelSpawnController>();
    EXPECT_EQ(TravelSpawnController::Current(), second);
    // Disabling a spawner that is not the current one changes nothing. Disabling the current one
    // leaves none, without a search for another.
    controller->SetEnabled(false);
    EXPECT_EQ(TravelSpawnController::Current(), second);
    second->SetEnabled(false);
    EXPECT_EQ(TravelSpawnController::Current(), nullptr);
    // Works for a disabled spawner too. Resigning takes effect just for the spawner that is
    // current, so the call for the second one leaves the first in place.
    TravelSpawnController::MakeCurrent(controller);
    EXPECT_EQ(TravelSpawnController::Current(), controller);
    TravelSpawnController::ResignCurrent(second);
    EXPECT_EQ(TravelSpawnController::Current(), controller);

    // Defaults, and the accessors.
    controller->Reset();
    EXPECT_EQ(controller->MinSpawnCheckInterval(), 2.0f);
    EXPECT_EQ(controller->DestroyDistance(), 100.0f);
    EXPECT_EQ(controller->OverlapCheckBoundsScale(), 1.0f);
    EXPECT_EQ(controller->OverlapCheckBoundsIncrease(), Vector2(15, 5));
    EXPECT_FALSE(controller->ShowDebug());
    plane->GetTransform()->SetPosition({0, 7, 0});
    EXPECT_EQ(controller->Altitude(), 7.0f);
    EXPECT_EQ(controller->Camera(), cameraController->Camera());
    EXPECT_EQ(TravelSpawnController::GetNearestTile(0), nullptr);
    plane->SetEnabled(false);
    // The value reported when there is no enabled plane.
    EXPECT_EQ(controller->Altitude(), -100.0f);
}

// Templates named by resource reference, loaded from the resource folder.
class TravelSpawnLoadTest : public TravelSpawnControllerTest {
public:
    void SetUp() override {
        TravelSpawnControllerTest::SetUp();
        // The map ties a guid to a path, so both a real template and a plain text file can be
        // referred to. The text file serves the test of failed loads.
        WriteSettings("Resources/ResourceMap.settings", "0000000000000000000000000000c720",
                      "PelkCore.Resources.ResourceMap",
                      R"("m_Values": [{"AssetPath": "Assets/Resources/Kite.template",
                          "Guid": "0000000000000000000000000000c721", "ResourcePath": "Kite"},
                          {"AssetPath": "Assets/Resources/Note.txt", "Guid": "0000000000000000000000000000c722",
                          "ResourcePath": "Note"}])");
        Write("Resources/Kite.template", R"({"guid": "0000000000000000000000000000c721", "root": {"name": "Kite"}})");
        Write("Resources/Note.txt", "not a template");
        root->m_Spawnables = {ByReference("0000000000000000000000000000c721")};
        root->m_Spawnables[0].SetSize(Engine::Bounds({0, 0, 0}, {2, 2, 0}));
        controller->SetShowDebug(true);
        ClearLogs();
    }
    static TravelSpawnConfig ByReference(const std::string& guid) {
        TravelSpawnConfig config;
        config.m_Resource = std::make_shared<PelkCore::Resources::ResourceReference>();
        config.m_Resource->SetGuid(guid);
        return config;
    }
    // Starts a spawn and steps frames of the delta until the spawn routine has ended.
    void SpawnWithFrames(double delta) {
        controller->DoSpawnCheck();
        // The limit of 50 frames keeps a load that does not finish from hanging the test. A failed
        // ASSERT here leaves this helper, not the test that called it.
        for (int i = 0; i < 50 && Loading(); ++i)
            StepWithDelta(delta);
        ASSERT_FALSE(Loading());
    }
    bool Loading() { return controller->RunningRoutineCount() > 0; }
};

TEST_F(TravelSpawnLoadTest, AShortLoadPlacesWithoutASecondCheck) {
    controller->DoSpawnCheck();
    // A template given by reference is not there in the same call, so the spawn carries on as a
    // routine. This is the gap in which the tests change the scene.
    ASSERT_TRUE(Loading());
    // While loading, the spot fills up and the trip's limit is reached; a short load does not look again.
    Register(existing, 11, 0);
    root->m_Spawnables[0].m_MaximumSpawnsPerTrip = 0;
    // Frames of a millisecond keep the whole load within 0.05 seconds. The ones of 0.1 in the next
    // test make it long enough for the second look.
    for (int i = 0; i < 50 && Loading(); ++i)
        StepWithDelta(0.001);
    ASSERT_FALSE(Loading());
    EXPECT_EQ(SpawnedNames(), (std::vector<std::string>{"Registered", "Kite"}));
    EXPECT_EQ(CountLogs(Engine::LogType::Warning), 0u);
}

TEST_F(TravelSpawnLoadTest, ALongLoadChecksAgainAndPlacesWhereThePlaneIsThen) {
    const struct {
        int change; // 0: none, 1: the spot fills up, 2: the trip's limit is reached
        const char* warning;
    } cases[] = {
        {1, "Kite cannot spawn anymore due to overlap, skipping for now"},
        {2, "Kite cannot spawn anymore due to filter (e.g. altitude or biome), skipping for now"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        controller->SpawnedItems()->clear();
        ClearLogs();
        // -1 sets no limit and 0 allows no spawn at all; this undoes the change made by an earlier
        // round.
        root->m_Spawnables[0].m_MaximumSpawnsPerTrip = -1;
        controller->DoSpawnCheck();
        ASSERT_TRUE(Loading());
        if (c.change == 1) Register(existing, 11, 0);
        if (c.change == 2) root->m_Spawnables[0].m_MaximumSpawnsPerTrip = 0;
        for (int i = 0; i < 50 && Loading(); ++i)
            StepWithDelta(0.1);
        EXPECT_EQ(CountLogs(Engine::LogType::Warning, c.warning), 1u);
        // In the first case the one item is the object that took the spot; the kite itself is
        // missing in both.
        EXPECT_EQ(controller->SpawnedItems()->size(), c.change == 1 ? 1u : 0u);
        // The entry stays current for the next check.
        EXPECT_TRUE(controller->CurrentSpawnConfigInstance);
    }

    // The plane moves on during the load: the spawn goes ahead of where it is then.
    controller->SpawnedItems()->clear();
    root->m_Spawnables[0].m_MaximumSpawnsPerTrip = -1;
    ClearLogs();
    controller->DoSpawnCheck();
    plane->GetTransform()->SetPosition({0, 3, 0});
    for (int i = 0; i < 50 && Loading(); ++i)
        StepWithDelta(0.1);
    ASSERT_EQ(SpawnedNames(), (std::vector<std::string>{"Kite"}));
    EXPECT_EQ(controller->SpawnedItems()->front().Transform->Position(), Vector3(11, 3, 0));
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "Plane moved 3.00 while loading Kite"), 1u);
    // The time is stamped when the spawn is placed, so the next interval does not include the time
    // spent loading.
    EXPECT_EQ(controller->LastSpawnCheckTime, Engine::Time::Time());
}

TEST_F(TravelSpawnLoadTest, OneSpawnAtATimeAndAFailedLoadSpawnsNothing) {
    controller->DoSpawnCheck();
    ASSERT_TRUE(Loading());
    const size_t running = controller->RunningRoutineCount();
    // While a load runs, a further check starts no second routine. SpawnWithFrames below makes one
    // more check, and still a single kite comes out.
    controller->DoSpawnCheck();
    EXPECT_EQ(controller->RunningRoutineCount(), running);
    SpawnWithFrames(0.01);
    EXPECT_EQ(SpawnedNames(), (std::vector<std::string>{"Kite"}));

    // The first guid leads to the text file, the second is not in the map at all. Both end with a
    // warning and no spawn, and the entry stays current.
    for (const char* guid : {"0000000000000000000000000000c722", "0000000000000000000000000000c7ff"}) {
        SCOPED_TRACE(guid);
        controller->SpawnedItems()->clear();
        // Drops the entry drawn from the previous list, so that the next check draws from the new
        // one.
        controller->CurrentSpawnConfigInstance = nullptr;
        root->m_Spawnables = {ByReference(guid)};
        ClearLogs();
        SpawnWithFrames(0.01);
        EXPECT_TRUE(SpawnedNames().empty());
        EXPECT_GE(CountLogs(Engine::LogType::Warning, "gave no object template to spawn"), 1u);
        EXPECT_TRUE(controller->CurrentSpawnConfigInstance);
    }
}

} // namespace
