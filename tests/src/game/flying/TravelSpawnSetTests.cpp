/*
 * Checks how a tree of weighted spawn entries picks, orders and limits what appears around a plane
 * in flight. A set draws one entry by weight and hands back an instance, which counts down repeats
 * and walks through subsets until nothing is left. After a spawn both sides must hear of it: the
 * instance so that it moves on, the root set so that trip counts and weight histories change. The
 * tests share the fixture's root set, world, controller and plane, and steer draws by seeding the
 * engine's random generator. Later tests cover spawn positions, labels, loading from settings and
 * measuring a template.
 */
#include "TravelSpawnTest.h"

#include "src/game/flying/TravelSpawnZone.h"

#include "engine/core/math/Quaternion.h"
#include "engine/data/AssetDatabase.h"

#include <cmath>
#include <set>

namespace {

using namespace TravelSpawnTest;

// Builds on the shared fixture, whose root set is the one WorkThrough reports spawns to, so an
// instance passed in should have been drawn from that root.
class TravelSpawnSetTest : public TravelSpawnTest::TravelSpawnTest {
public:
    // Works the instance through as the travel spawner does (ask, spawn, tell the root), at most `limit` spawns;
    // the labels of the entries spawned.
    std::vector<std::string> WorkThrough(const std::shared_ptr<TravelSpawnConfigInstance>& instance, int limit = 20) {
        std::vector<std::string> spawned;
        const TravelSpawnFilter filter = Filter();
        // A null instance gives an empty list, so a draw that failed shows up as a mismatch
        // instead of a crash. The limit ends a sequence that would never finish, and lets a test
        // stop partway, as with a limit of 1.
        while (instance && static_cast<int>(spawned.size()) < limit && instance->HasMoreToSpawn(filter)) {
            TravelSpawnConfig* config = instance->GetPrefabConfig(filter);
            // More to spawn but no entry now means the next entry is held back by its conditions.
            // Nothing in this loop changes those conditions, so going on would spin forever.
            if (!config) break;
            // The label is taken before the instance hears of the spawn, because that call may
            // move it on to another entry.
            spawned.push_back(config->LabelString());
            instance->OnSpawn(filter);
            root->OnSpawn(*config);
        }
        return spawned;
    }
};

// The running totals are 100, 200 and 400, and an entry owns the draws up to and including its own
// total. A draw of 101 is 1 past A's share and so falls to B, while 200 is still B and 201 is the
// first for C.
TEST_F(TravelSpawnSetTest, WeightsSplitTheDrawInListOrder) {
    root->m_Spawnables = {Entry("A", 100), Entry("B", 100), Entry("C", 200)};
    EXPECT_EQ(root->CalcTotalWeight(Filter()), 400);
    const struct {
        int draw;
        const char* chosen;
    } cases[] = {{1, "A"}, {100, "A"}, {101, "B"}, {200, "B"}, {201, "C"}, {400, "C"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        // Seeds the generator so that the next draw out of 400 is the wanted one. Nothing may draw
        // between this line and GetNewSpawn, or the case tests another number.
        ASSERT_NE(SeedDrawing(c.draw, 400), 0);
        const auto instance = root->GetNewSpawn(Filter());
        ASSERT_TRUE(instance);
        EXPECT_EQ(instance->Config->LabelString(), c.chosen);
        // Without repeat counts the drawn count is 0, and one more than that makes a single spawn.
        EXPECT_EQ(instance->RemainingCount, 1);
    }
}

TEST_F(TravelSpawnSetTest, OnlyEntriesThatCanSpawnTakePartAndNoWeightGivesNone) {
    // The forbidden entry's weight is left out of the total and of the walk.
    root->m_Spawnables = {Entry("Forbidden", 300), Entry("Allowed", 100)};
    // A trip limit of 0 forbids the entry outright, even before anything has spawned.
    root->m_Spawnables[0].m_MaximumSpawnsPerTrip = 0;
    EXPECT_EQ(root->CalcTotalWeight(Filter()), 100);
    // The highest draw is the telling one: if the walk still passed over the forbidden entry, 100
    // would land inside its 300 and choose it.
    ASSERT_NE(SeedDrawing(100, 100), 0);
    ASSERT_TRUE(root->GetNewSpawn(Filter()));
    EXPECT_EQ(root->GetNewSpawn(Filter())->Config->LabelString(), "Allowed");

    // A total of 0 or below draws nothing.
    for (const std::vector<int>& weights : {std::vector<int>{}, {0, 0}, {-100, 50}}) {
        // The three lists add up to 0, 0 and -50. In the last one the negative weight outweighs an
        // entry that could have been drawn alone.
        root->m_Spawnables.clear();
        for (int weight : weights)
            root->m_Spawnables.push_back(Entry("W", weight));
        // Comparing the generator's state shows that no random number was used up, which a null
        // result alone would not reveal.
        const Engine::RandomGenerator::State before = Engine::Random::GetState();
        EXPECT_EQ(root->GetNewSpawn(Filter()), nullptr);
        EXPECT_EQ(Engine::Random::GetState(), before);
    }
    // Without a world nothing can spawn.
    root->m_Spawnables = {Entry("A")};
    // The world has to be gone at once for the next line to see it missing. This comes last in the
    // test because the steps above need the world.
    Engine::Object::DestroyImmediate(world->GetGameObject());
    EXPECT_EQ(root->GetNewSpawn(Filter()), nullptr);
}

TEST_F(TravelSpawnSetTest, RepeatCountsGiveOneMoreThanTheDrawnCount) {
    EXPECT_EQ(TravelSpawnSet::NewCount(0, 0), 1);
    EXPECT_EQ(TravelSpawnSet::NewCount(2, 2), 3);
    // With the maximum below the minimum the minimum counts: 3 drawn, plus 1, gives 4.
    EXPECT_EQ(TravelSpawnSet::NewCount(3, 1), 4);
    std::set<int> seen;
    // Two hundred draws make it practically certain that 2, 3 and 4 each turn up, so the set
    // comparison below does not fail by chance.
    for (int i = 0; i < 200; ++i) {
        const int count = TravelSpawnSet::NewCount(1, 3);
        EXPECT_GE(count, 2);
        EXPECT_LE(count, 4);
        seen.insert(count);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));

    // An entry drawn with repeat counts (2, 2) yields three spawns, then the instance has no more.
    root->m_Spawnables = {Entry("A")};
    root->m_Spawnables[0].m_MinRepeatCount = 2;
    root->m_Spawnables[0].m_MaxRepeatCount = 2;
    // Three spawns are far below the limit of 20, so it is the instance that ends the loop.
    EXPECT_EQ(WorkThrough(root->GetNewSpawn(Filter())),
              (std::vector<std::string>{"A (repeats 2-2)", "A (repeats 2-2)", "A (repeats 2-2)"}));
}

// One pass goes through the subsets in list order, and a repeat count of n gives n + 1 passes. For
// {a, b, a} with 1 repeat that is two passes of three, six spawns. Since a stands at two places,
// the position in the list has to be tracked; the set alone would not tell whether b or the end
// comes next.
TEST_F(TravelSpawnSetTest, SubsetsAreWorkedThroughInOrderForEachPass) {
    auto a = MakeSet("A");
    a->m_Spawnables = {Entry("a")};
    auto b = MakeSet("B");
    b->m_Spawnables = {Entry("b")};
    const struct {
        std::vector<std::shared_ptr<TravelSpawnSet>> subsets;
        int repeats;
        std::vector<std::string> spawned;
    } cases[] = {
        {{a, b}, 1, {"a", "b", "a", "b"}},
        {{a, b}, 0, {"a", "b"}},
        // A set listed twice is worked through at each of its places; the pass ends after the last one.
        {{a, b, a}, 0, {"a", "b", "a"}},
        {{a, b, a}, 1, {"a", "b", "a", "a", "b", "a"}},
    };
    for (const auto& c : cases) {
        // The number of spawns differs in each case (4, 2, 3, 6), so it is enough to name the one
        // that failed.
        SCOPED_TRACE(c.spawned.size());
        // Equal minimum and maximum take chance out of the number of passes.
        root->m_Spawnables = {SubsetEntry(c.subsets, c.repeats, c.repeats)};
        const auto instance = root->GetNewSpawn(Filter());
        EXPECT_EQ(WorkThrough(instance), c.spawned);
        // WorkThrough also stops at its limit or at an entry held back, so this confirms that the
        // sequence really ran out.
        EXPECT_FALSE(instance->HasMoreToSpawn(Filter()));
    }

    // A set with repeat counts draws that many more entries in its turn.
    a->m_MinRepeatCount = a->m_MaxRepeatCount = 1;
    // One pass over both sets: a draws 1 + 1 = 2 entries before the turn goes to b, which draws
    // its usual one.
    root->m_Spawnables = {SubsetEntry({a, b})};
    EXPECT_EQ(WorkThrough(root->GetNewSpawn(Filter())), (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(TravelSpawnSetTest, AnEntryThatCannotSpawnForNowIsKeptAndAskedAgain) {
    auto a = MakeSet("A");
    a->m_Spawnables = {Entry("a")};
    auto b = MakeSet("B");
    b->m_Spawnables = {Entry("b")};
    root->m_Spawnables = {SubsetEntry({a, b})};
    // The same filter serves the whole test while the world's biome changes, so the biome has to
    // be looked up on each request, not remembered from when the filter was made.
    const TravelSpawnFilter filter = Filter();
    const auto instance = root->GetNewSpawn(filter);
    ASSERT_TRUE(instance);
    // Stopping after one spawn leaves the instance with b as its next entry.
    EXPECT_EQ(WorkThrough(instance, 1), (std::vector<std::string>{"a"}));
    // b may not spawn in the ocean: no entry to place now, but the sequence holds.
    b->m_Spawnables[0].SetAllowedBiomes(BiomeFlag::Forest);
    world->biome = BiomeType::Ocean;
    // Asking must not use up the turn: b is still there once the biome fits again.
    EXPECT_EQ(instance->GetPrefabConfig(filter), nullptr);
    world->biome = BiomeType::Forest;
    EXPECT_EQ(WorkThrough(instance), (std::vector<std::string>{"b"}));
}

// The three ways to have nothing to place are an entry with no template, resource or subsets, one
// with an empty subset list, and one whose subset has no entries.
TEST_F(TravelSpawnSetTest, EntriesWithNothingToSpawnNeverSpawn) {
    TravelSpawnConfig empty;
    TravelSpawnConfig emptySubsets = SubsetEntry({});
    TravelSpawnConfig emptySet = SubsetEntry({MakeSet("Empty")});
    for (TravelSpawnConfig* config : {&empty, &emptySubsets, &emptySet}) {
        // CanSpawn tests the conditions and not whether there is something to place. That only
        // comes out when the instance is created, so callers of Create must expect null.
        EXPECT_TRUE(config->CanSpawn(Filter()));
        EXPECT_EQ(TravelSpawnConfigInstance::Create(config, Filter()), nullptr);
    }
    EXPECT_EQ(empty.LabelString(), "Unspecified");
    EXPECT_EQ(emptySet.LabelString(), "Subsets (Unspecified)");
}

// The two limits read their values differently. Per trip, 0 forbids spawning and -1 means no
// limit; at once, 0 and below mean no limit, so 5 alive do not hold back an entry set to 0 or -3.
// A positive limit refuses as soon as the count reaches it: 2 allows a count of 1 but not 2.
TEST_F(TravelSpawnSetTest, LimitsPerTripAndAtOnce) {
    TravelSpawnConfig config = Entry("A");
    const struct {
        int perTrip;
        int spawnedThisTrip;
        int atOnce;
        int alive;
        bool canSpawn;
    } cases[] = {
        {0, 0, -1, 0, false}, {-1, 50, -1, 0, true}, {2, 1, -1, 0, true}, {2, 2, -1, 0, false},
        {-1, 0, 0, 5, true},  {-1, 0, -3, 5, true},  {-1, 0, 2, 1, true}, {-1, 0, 2, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.perTrip << " " << c.spawnedThisTrip << " " << c.atOnce << " " << c.alive);
        // The controller outlives a case, so objects registered for the previous one would
        // otherwise be counted again.
        controller->SpawnedItems()->clear();
        config.m_MaximumSpawnsPerTrip = c.perTrip;
        config.SpawnCountTrip = c.spawnedThisTrip;
        config.m_MaximumActiveAtOnce = c.atOnce;
        for (int i = 0; i < c.alive; ++i)
            controller->RegisterSpawn(&config, GameObject::Create("Alive")->GetTransform(),
                                      static_cast<ITravelSpawnable*>(nullptr));
        // Another entry's objects never count.
        TravelSpawnConfig other = Entry("B");
        // In the case with a limit of 2 and 1 alive this makes two registered objects. Counting
        // both would refuse a spawn that is expected to pass.
        controller->RegisterSpawn(&other, GameObject::Create("Other")->GetTransform(),
                                  static_cast<ITravelSpawnable*>(nullptr));
        EXPECT_EQ(config.CanSpawn(Filter()), c.canSpawn);
    }
    // These two read what the last case left behind: -1 per trip and 2 at once.
    EXPECT_TRUE(config.CanSpawnInfinite());
    EXPECT_TRUE(config.IsActiveCountLimited());
}

// An altitude range of 0 to 0 means no restriction, so -40 and 1000 pass; for 5 to 10 both ends
// belong to the range. A biome mask of -1 admits any biome and 0 none, not even Unknown, which has
// a bit of its own, 64.
TEST_F(TravelSpawnSetTest, AltitudeAndBiomeConditions) {
    TravelSpawnConfig config;
    const struct {
        Vector2 range;
        float altitude;
        bool allowed;
    } altitudes[] = {
        {{0, 0}, 0, true},   {{0, 0}, -40, true},    {{0, 0}, 1000, true},    {{5, 10}, 5, true},
        {{5, 10}, 10, true}, {{5, 10}, 4.9f, false}, {{5, 10}, 10.1f, false}, {{-5, 0}, -2, true},
    };
    for (const auto& c : altitudes) {
        config.m_SpawnAltitudeRange = c.range;
        EXPECT_EQ(config.InAltitudeRange(c.altitude), c.allowed) << c.range.x << ".." << c.range.y << " " << c.altitude;
    }
    // Lifts the altitude restriction left by the last case, so that the biome alone decides below.
    config.m_SpawnAltitudeRange = {0, 0};
    const struct {
        int mask;
        BiomeType biome;
        bool allowed;
    } biomes[] = {
        {-1, BiomeType::Ocean, true},    {1, BiomeType::Forest, true},   {1, BiomeType::Ocean, false},
        {1 | 2, BiomeType::Ocean, true}, {64, BiomeType::Unknown, true}, {0, BiomeType::Unknown, false},
        {0, BiomeType::Forest, false},
    };
    for (const auto& c : biomes) {
        config.SetAllowedBiomes(static_cast<BiomeFlag>(c.mask));
        EXPECT_EQ(config.CanSpawn(0.0f, c.biome), c.allowed) << c.mask << " " << static_cast<int>(c.biome);
        // The first check passes the biome in, the second reads it from the world. Setting the
        // world to the same biome means both overloads must agree.
        world->biome = c.biome;
        EXPECT_EQ(config.CanSpawn(Filter()), c.allowed) << c.mask << " " << static_cast<int>(c.biome);
    }

    // The altitude tested is that of the spawn position above the world's ground, not the plane's.
    world->biome = BiomeType::Forest;
    world->SetGroundLevel(-2.0f);
    config.SetAllowedBiomes(static_cast<BiomeFlag>(-1));
    config.SetPositionMode(TravelSpawnPositionMode::TopEdge);
    config.SetSize(Engine::Bounds({0, 0, 0}, {2, 2, 0}));
    // Top edge 5, pushed out by the half-height 1: 6 above 0, 8 above the ground.
    config.m_SpawnAltitudeRange = {7.9f, 8.1f};
    EXPECT_TRUE(config.CanSpawn(Filter()));
    config.m_SpawnAltitudeRange = {5.9f, 6.1f};
    // 6 is the height above zero, so passing here would mean that the ground level of -2 was left
    // out.
    EXPECT_FALSE(config.CanSpawn(Filter()));
}

// Compares to a thousandth because rotations and square roots do not come out exact. A failure is
// reported at these lines, so a loop that calls this needs a trace to tell its cases apart.
void ExpectNear(const Vector2& actual, const Vector2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// The distance past the edge is the box's half-extent plus the extra distance: 10 + 2 + 1 = 13
// sideways and 5 + 1 + 1 = 7 upwards. Ahead follows the plane's heading, while the four edge modes
// give the same edge for a plane turned by 90 degrees and keep its other coordinate.
TEST_F(TravelSpawnSetTest, SpawnsArePushedJustPastTheEdgeOfTheView) {
    TravelSpawnConfig config;
    // A box 4 wide and 2 high, placed 1 beyond the edge.
    config.SetSize(Engine::Bounds({3, 3, 0}, {4, 2, 0}));
    config.SetExtraDistanceFromEdge(1.0f);
    // Sine and cosine of 45 degrees. Dividing by it turns a distance along one axis into a length
    // on the diagonal, and multiplying turns it back. So the climb from the centre ends at 5 + 1 +
    // 0.707 = 6.707 on both axes, as the extra 1 is measured along the line.
    const float r = std::sqrt(0.5f);
    const struct {
        TravelSpawnPositionMode mode;
        Vector3 planeAt;
        float turn;
        Vector2 expected;
    } cases[] = {
        // The view is x -10..10, y -5..5; only the box's half-extents count, never its centre.
        {TravelSpawnPositionMode::Ahead, {0, 0, 0}, 0, {13, 0}},
        {TravelSpawnPositionMode::Behind, {0, 0, 0}, 0, {-13, 0}},
        {TravelSpawnPositionMode::Above, {0, 0, 0}, 0, {0, 7}},
        {TravelSpawnPositionMode::Below, {0, 1, 0}, 0, {0, -7}},
        {TravelSpawnPositionMode::RightEdge, {0, 2, 0}, 90, {13, 2}},
        {TravelSpawnPositionMode::LeftEdge, {3, 2, 0}, 90, {-13, 2}},
        {TravelSpawnPositionMode::TopEdge, {3, 2, 0}, 90, {3, 7}},
        {TravelSpawnPositionMode::BottomEdge, {3, 2, 0}, 90, {3, -7}},
        // Facing up, Ahead leaves through the top.
        {TravelSpawnPositionMode::Ahead, {0, 0, 0}, 90, {0, 7}},
        // Climbing at 45 degrees from the centre the heading reaches the top first (at 5 up, 5 along): pushed by
        // the half-height 1 along the line (sqrt 2) and then 1 more.
        {TravelSpawnPositionMode::Ahead, {0, 0, 0}, 45, {(5 / r + 1 / r + 1) * r, (5 / r + 1 / r + 1) * r}},
        // From (8, -4) it reaches the right edge first (2 along, 2 up): pushed by the half-width 2 along the
        // line (2 sqrt 2) and then 1 more.
        {TravelSpawnPositionMode::Ahead, {8, -4, 0}, 45, {8 + (2 / r + 2 / r + 1) * r, -4 + (2 / r + 2 / r + 1) * r}},
        // Outside the view, and for a mode without a direction: the plane's own position.
        {TravelSpawnPositionMode::Ahead, {30, 2, 0}, 0, {30, 2}},
        {static_cast<TravelSpawnPositionMode>(8), {3, 2, 0}, 0, {3, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " at " << c.planeAt.x << ", " << c.planeAt.y
                                        << " turned " << c.turn);
        // Position and turn are both set anew, since the plane keeps those of the previous case.
        plane->GetTransform()->SetPosition(c.planeAt);
        plane->GetTransform()->SetRotation(Engine::Quaternion::Euler(0, 0, c.turn));
        config.SetPositionMode(c.mode);
        ExpectNear(config.CalcSpawnPosition(plane), c.expected);
    }

    // Without a flight camera there is no view to leave.
    plane->GetTransform()->SetPosition({1, 2, 0});
    plane->GetTransform()->SetRotation(Engine::Quaternion::Identity());
    config.SetPositionMode(TravelSpawnPositionMode::Ahead);
    // With the camera on, Ahead from (1, 2) would give (13, 2). With it off, the plane's own
    // position comes back.
    cameraController->SetEnabled(false);
    ExpectNear(config.CalcSpawnPosition(plane), {1, 2});
}

TEST_F(TravelSpawnSetTest, LabelsNameTheTemplateTheResourceOrTheFirstSubset) {
    TravelSpawnConfig byTemplate = Entry("Cloud");
    TravelSpawnConfig byResource;
    byResource.m_Resource = std::make_shared<PelkCore::Resources::ResourceReference>();
    byResource.m_Resource->SetGuid("0000000000000000000000000000c701");
    // Maps the resource's guid to a path, whose last part, Kite, becomes the label. The map has to
    // be written before the label is asked for.
    WriteSettings("Resources/ResourceMap.settings", "0000000000000000000000000000c700",
                  "PelkCore.Resources.ResourceMap",
                  R"("m_Values": [{"AssetPath": "Assets/Resources/Sky/Kite.template",
                      "Guid": "0000000000000000000000000000c701", "ResourcePath": "Sky/Kite"}])");
    auto inner = MakeSet("Inner");
    inner->m_Spawnables = {Entry("Bird")};
    TravelSpawnConfig bySubsets = SubsetEntry({inner}, 1, 3);
    EXPECT_EQ(byTemplate.LabelString(), "Cloud");
    EXPECT_EQ(byResource.LabelString(), "Kite");
    EXPECT_EQ(bySubsets.LabelString(), "Subsets (Bird) (repeats 1-3)");
    byTemplate.m_MinRepeatCount = 0;
    byTemplate.m_MaxRepeatCount = 2;
    // A minimum of 0 leaves out the repeats suffix, even though the maximum of 2 allows repeats.
    EXPECT_EQ(byTemplate.LabelString(), "Cloud");
}

// A spawn is reported to the root and passed down through the subsets. The entry that spawned
// raises its trip count and falls to weight 0, and the others note that something else has
// spawned, which is what brings a held-back entry back.
TEST_F(TravelSpawnSetTest, ASpawnReachesEveryEntryOfTheTree) {
    auto inner = MakeSet("Inner");
    inner->m_Spawnables = {Entry("a"), Entry("b")};
    root->m_Spawnables = {Entry("c"), SubsetEntry({inner})};
    // Every entry holds back until one other spawn has happened since its own.
    for (TravelSpawnConfig* config :
         {&inner->m_Spawnables[0], &inner->m_Spawnables[1], &root->m_Spawnables[0], &root->m_Spawnables[1]})
        config->m_WeightAdjustments.SetSkip(1);
    // Clears counts and histories, so that the checks below see the effect of the reported spawns
    // alone.
    root->OnNewTrip();

    root->OnSpawn(inner->m_Spawnables[0]);
    EXPECT_EQ(inner->m_Spawnables[0].SpawnCountTrip, 1);
    EXPECT_EQ(inner->m_Spawnables[1].SpawnCountTrip, 0);
    EXPECT_EQ(root->m_Spawnables[0].SpawnCountTrip, 0);
    // The entry with subsets is never the one spawned.
    EXPECT_EQ(root->m_Spawnables[1].SpawnCountTrip, 0);
    EXPECT_EQ(inner->m_Spawnables[0].RandomWeight(), 0);
    EXPECT_EQ(inner->m_Spawnables[1].RandomWeight(), 100);

    // This is the one other spawn that a was waiting for, while c now starts its own wait.
    root->OnSpawn(root->m_Spawnables[0]);
    EXPECT_EQ(root->m_Spawnables[0].SpawnCountTrip, 1);
    EXPECT_EQ(root->m_Spawnables[0].RandomWeight(), 0);
    // a heard of another spawn through the entry above it: back to full weight.
    EXPECT_EQ(inner->m_Spawnables[0].RandomWeight(), 100);

    // A new trip starts every count and history over, below the subsets too.
    root->OnNewTrip();
    for (const TravelSpawnConfig* config : {&inner->m_Spawnables[0], &root->m_Spawnables[0]}) {
        EXPECT_EQ(config->SpawnCountTrip, 0);
        EXPECT_EQ(config->RandomWeight(), 100);
    }
}

// Drawing, starting a trip and reporting a spawn each walk down the subsets, and each would
// recurse without end on a set that contains itself. The test passes through all three.
TEST_F(TravelSpawnSetTest, ASetBelowItselfIsRefusedWithAnError) {
    auto loop = MakeSet("Loop");
    loop->m_Spawnables = {SubsetEntry({loop})};
    root->m_Spawnables = {SubsetEntry({loop})};
    // The loop holds no entry with a template, so refusing the way back into it leaves nothing to
    // spawn.
    EXPECT_EQ(root->GetNewSpawn(Filter()), nullptr);
    root->OnNewTrip();
    root->OnSpawn(root->m_Spawnables[0]);
    // At least one message is required, not an exact number, because three separate walks run into
    // the loop.
    EXPECT_GE(CountLogs(Engine::LogType::Error, "Loop is listed below one of its own entries"), 1u);
    // Shared pointers in a circle never reach a count of zero, so without this the set would stay
    // in memory after the test.
    loop->m_Spawnables.clear(); // the loop holds itself
}

// The settings refer to the template by guid, so both files are written before the set is loaded.
TEST_F(TravelSpawnSetTest, TheLoadedSetStartsATrip) {
    Write("Sky/Kite.template", R"({"guid": "0000000000000000000000000000c711", "root": {"name": "Kite"}})");
    WriteSettings("Sky/Sky.settings", "0000000000000000000000000000c710", "Aerivo.Flying.TravelSpawnSet",
                  R"("m_MinRepeatCount": 1, "m_MaxRepeatCount": 2, "m_Spawnables": [
                      {"m_Prefab": {"guid": "0000000000000000000000000000c711"}, "m_RandomWeight": 30,
                       "m_WeightAdjustments": {"m_Mode": "Skip", "m_OtherSpawnCount": 500},
                       "m_SpawnAltitudeRange": [2, 40], "m_AllowedBiomes": 5, "m_MaximumSpawnsPerTrip": 3,
                       "m_MaximumActiveAtOnce": 1, "m_RandomRotationRange": [-10, 10],
                       "m_Size": {"center": [0, 1, 0], "size": [4, 2, 0]}, "m_ExtraDistanceFromEdge": 2,
                       "m_PositionMode": "TopEdge", "m_IgnoreOverlap": true},
                      {}])");
    const auto set = Engine::AssetDatabase::LoadAsset<TravelSpawnSet>("0000000000000000000000000000c710");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->MinRepeatCount(), 1);
    EXPECT_EQ(set->MaxRepeatCount(), 2);
    ASSERT_EQ(set->Spawnables().size(), 2u);
    const TravelSpawnConfig& kite = set->Spawnables()[0];
    EXPECT_EQ(kite.LabelString(), "Kite");
    EXPECT_EQ(kite.RandomWeight(), 30);
    // The file says 500, and the value is brought down to 100 on loading.
    EXPECT_EQ(kite.m_WeightAdjustments.m_OtherSpawnCount, 100);
    EXPECT_EQ(kite.m_SpawnAltitudeRange, Vector2(2, 40));
    EXPECT_EQ(kite.AllowedBiomes(), static_cast<BiomeFlag>(5));
    EXPECT_EQ(kite.m_MaximumSpawnsPerTrip, 3);
    EXPECT_EQ(kite.m_MaximumActiveAtOnce, 1);
    EXPECT_EQ(kite.m_RandomRotationRange, Vector2(-10, 10));
    // Extents are half the size: 4 by 2 in the file gives 2 by 1.
    EXPECT_EQ(kite.Size().extents, Vector3(2, 1, 0));
    EXPECT_EQ(kite.ExtraDistanceFromEdge(), 2);
    EXPECT_EQ(kite.PositionMode(), TravelSpawnPositionMode::TopEdge);
    EXPECT_TRUE(kite.m_IgnoreOverlap);
    // An entry left empty has the values of a new one.
    const TravelSpawnConfig& fresh = set->Spawnables()[1];
    EXPECT_EQ(fresh.m_RandomWeight, 100);
    EXPECT_EQ(fresh.AllowedBiomes(), static_cast<BiomeFlag>(-1));
    EXPECT_EQ(fresh.m_MaximumSpawnsPerTrip, -1);
    EXPECT_EQ(fresh.m_MaximumActiveAtOnce, -1);
    EXPECT_EQ(fresh.PositionMode(), TravelSpawnPositionMode::Ahead);
    EXPECT_FALSE(fresh.m_IgnoreOverlap);
    EXPECT_EQ(fresh.Size().extents, Vector3::Zero());

    // The load hook starts a trip: counts and histories over.
    TravelSpawnConfig& counted = set->Spawnables()[0];
    counted.SpawnCountTrip = 3;
    counted.m_WeightAdjustments.OnSpawn();
    // Makes sure the entry really is held back first. Otherwise the weight of 30 after the hook
    // would prove nothing.
    ASSERT_EQ(counted.RandomWeight(), 0);
    set->OnAfterLoad();
    EXPECT_EQ(counted.SpawnCountTrip, 0);
    EXPECT_EQ(counted.RandomWeight(), 30);
}

TEST_F(TravelSpawnSetTest, TheSizeCommandMeasuresACopyOfTheTemplate) {
    // Two triangles form a square from (-1, 0) to (2, 3), so it is 3 by 3 with its centre at (0.5,
    // 1.5), deliberately away from the origin.
    Write("Sky/Sky.mesh", R"({"meshes": [
        {"id": 1, "vertices": [[-1, 0], [-1, 3], [2, 3], [2, 0]], "triangles": [0, 1, 2, 0, 2, 3]}]})");
    Write("Sky/Sky.mesh.meta", R"({"guid": "0000000000000000000000000000c731"})");
    Write("Sky/Kite.template", R"({"guid": "0000000000000000000000000000c732", "root": {"name": "Kite",
        "transform": {"position": [40, 40, 0]},
        "components": [{"type": "Engine.MeshFilter", "fields": {"m_SharedMesh":
            {"guid": "0000000000000000000000000000c731", "id": 1}}}, {"type": "Engine.MeshRenderer"}]}})");
    TravelSpawnConfig config;
    config.m_Prefab = Engine::AssetDatabase::LoadAsset<GameObject>("0000000000000000000000000000c732");
    ASSERT_TRUE(config.m_Prefab);
    config.MenuCalculateSize();
    // Only the size is kept. Neither the mesh's off-centre middle nor the template's position of
    // (40, 40) reaches the stored box.
    EXPECT_EQ(config.Size().center, Vector3::Zero());
    EXPECT_EQ(config.Size().Size(), Vector3(3, 3, 0));
    // The copy is gone again.
    EXPECT_EQ(GameObject::Find("Kite(Clone)"), nullptr);

    // A zone takes its box from its object's renderers the same way, its centre in the object's space and a flat
    // box 10 deep.
    GameObject* area = Engine::Object::Instantiate(config.m_Prefab.get());
    // The scale is set before Reset, which measures the object as it stands: 3 by 3 doubled gives
    // 6 by 6. The centre stays (0.5, 1.5) in the object's space, and in the world it is 40 + 2 *
    // 0.5 = 41 and 40 + 2 * 1.5 = 43.
    area->GetTransform()->SetLocalScale({2, 2, 1});
    auto* zone = area->AddComponent<TravelSpawnZone>();
    zone->Reset();
    EXPECT_EQ(zone->LocalBounds().center, Vector3(0.5f, 1.5f, 0));
    EXPECT_EQ(zone->LocalBounds().Size(), Vector3(6, 6, 10));
    EXPECT_EQ(zone->Bounds().center, Vector3(41, 43, 0));

    // Without a template nothing changes.
    TravelSpawnConfig none;
    // A box away from zero is set first, so that clearing it by mistake would be noticed.
    none.SetSize(Engine::Bounds({1, 1, 0}, {2, 2, 0}));
    none.MenuCalculateSize();
    EXPECT_EQ(none.Size().center, Vector3(1, 1, 0));
}

} // namespace
