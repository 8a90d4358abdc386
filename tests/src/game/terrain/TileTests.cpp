/*
 * Checks tiles, weighted tile sets, biome masks, curve colliders and biome settings piece by
 * piece, without a running world controller. The tests build small object trees by hand or write
 * templates and settings as asset text, then compare the results and the number of logged
 * messages. Where the work under test happens when a component starts, Step has to run before the
 * result is read. Everything else is called directly on the objects just made.
 */
#include "TerrainTest.h"

#include "src/game/terrain/BiomeExtensions.h"
#include "src/game/terrain/BiomeSettings.h"
#include "src/game/terrain/Tile.h"
#include "src/game/terrain/TileCollider.h"
#include "src/game/terrain/TileCurve.h"
#include "src/game/terrain/WorldController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/EdgeCollider2D.h"

#include <string>
#include <vector>

namespace {

using namespace Aerivo::Terrain;
using Engine::GameObject;

class TileTest : public TerrainTest::TerrainTest {
public:
    // The order of calls is the order of the siblings, and the curve lookups depend on that order.
    // Passing false to SetParent leaves the child's local values alone, so it sits at the parent's
    // origin.
    static GameObject* Child(GameObject* parent, const std::string& name, bool withCurve) {
        GameObject* child = GameObject::Create(name);
        child->GetTransform()->SetParent(parent->GetTransform(), false);
        if (withCurve) child->AddComponent<TileCurve>();
        return child;
    }
    static TileCurve* CurveOf(GameObject* object) { return object->GetComponent<TileCurve>(); }
};

TEST_F(TileTest, ThePrimaryCurveIsTheForegroundChildsWhateverItsLetterCase) {
    {
        SCOPED_TRACE("a FOREground child beats an earlier curve");
        GameObject* root = GameObject::Create("Tile");
        auto* tile = root->AddComponent<Tile>();
        Child(root, "Hill", true);
        // Hill comes first and has a curve too, so a lookup that merely took the first curve would
        // return the wrong one here.
        GameObject* front = Child(root, "FOREground", true);
        EXPECT_EQ(tile->PrimaryCurve(), CurveOf(front));
        EXPECT_EQ(tile->SecondaryCurve(), CurveOf(front)) << "without a background child";
    }
    {
        SCOPED_TRACE("without a foreground child, the first curve below");
        GameObject* root = GameObject::Create("Tile");
        auto* tile = root->AddComponent<Tile>();
        // The curve sits two levels down, below a layer that has none, so the search must go
        // deeper than the direct children. It also has to reach this branch before BackGround,
        // which holds a curve as well.
        GameObject* deep = Child(Child(root, "Layer", false), "Hill", true);
        GameObject* back = Child(root, "BackGround", true);
        EXPECT_EQ(tile->PrimaryCurve(), CurveOf(deep));
        EXPECT_EQ(tile->SecondaryCurve(), CurveOf(back));
    }
    {
        SCOPED_TRACE("only the first foreground child counts, even without a curve");
        GameObject* root = GameObject::Create("Tile");
        auto* tile = root->AddComponent<Tile>();
        // This child claims the foreground role but has no curve. The lookup then falls back to
        // the first curve below the tile, Hill, and does not go on to the second foreground child.
        Child(root, "foreground", false);
        GameObject* hill = Child(root, "Hill", true);
        Child(root, "FOREGROUND", true);
        EXPECT_EQ(tile->PrimaryCurve(), CurveOf(hill));
    }
    {
        SCOPED_TRACE("no curve at all");
        GameObject* root = GameObject::Create("Bare");
        auto* tile = root->AddComponent<Tile>();
        Child(root, "foreground", false);
        EXPECT_EQ(tile->PrimaryCurve(), nullptr);
        EXPECT_EQ(CountLogs(Engine::LogType::Warning, "Failed to find a TileCurve for Tile Bare"), 1u);
        // Without a curve the parameter itself becomes x and y is 0, so 0.25 gives (0.25, 0). The
        // warning for this differs from the one the lookup logs.
        EXPECT_EQ(tile->PointAt(0.25f), Engine::Vector2(0.25f, 0));
        EXPECT_EQ(CountLogs(Engine::LogType::Warning, "Tile Bare can't find Primary Curve"), 1u);
        EXPECT_EQ(tile->SecondaryCurve(), nullptr);
        EXPECT_EQ(CountLogs(Engine::LogType::Warning, "Failed to find a Secondary TileCurve for Tile Bare"), 1u);
    }
}

TEST_F(TileTest, TheBiomeChangesJustPastEachSpansStart) {
    GameObject* root = GameObject::Create("Tile");
    // The markers are placed in local space while the queries use world x, so the local starts 0
    // and 10 become 100 and 110.
    root->GetTransform()->SetPosition({100, 0, 0});
    auto* tile = root->AddComponent<Tile>();
    tile->SetBiomeLeft(BiomeType::Forest);
    // Authored out of order and with a span that lost its marker; the tile's start tidies them.
    tile->BiomeSpans().push_back({BiomeType::Beach, Child(root, "BeachStart", false)->GetTransform()});
    tile->BiomeSpans().push_back({BiomeType::Arctic, nullptr});
    tile->BiomeSpans().push_back({BiomeType::Ocean, Child(root, "OceanStart", false)->GetTransform()});
    tile->BiomeSpans()[0].Start->SetLocalPosition({10, 0, 0});
    tile->BiomeSpans()[2].Start->SetLocalPosition({0, 0, 0});
    // A tile without a parent switches itself off when it starts, so this one is given a row to
    // live in.
    root->GetTransform()->SetParent(GameObject::Create("Row")->GetTransform());
    Step();
    // The span without a marker is gone and the others are sorted by position: Ocean from 100,
    // then Beach from 110.
    ASSERT_EQ(tile->BiomeSpans().size(), 2u);
    struct Case {
        float x;
        BiomeType biome;
    };
    // A start belongs to the biome on its left: 100 is still Forest and 100.01 is Ocean, 110 is
    // still Ocean and 110.5 is Beach. Left of the first start the tile's own left biome holds, and
    // the last span has no right end.
    const Case cases[] = {{-500, BiomeType::Forest}, {100, BiomeType::Forest},   {100.01f, BiomeType::Ocean},
                          {110, BiomeType::Ocean},   {110.5f, BiomeType::Beach}, {900, BiomeType::Beach}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(tile->GetBiomeAt(c.x), c.biome);
        // The point overload looks at x alone, so the y of 50 and the z of 9 must not change the
        // answer.
        EXPECT_EQ(tile->GetBiomeAt(Engine::Vector3(c.x, 50, 9)), c.biome);
    }
}

TEST_F(TileTest, ATileWithoutParentHidesItselfAndExtraObjectsSitAtItsOrigin) {
    WriteTile("Extra", -1, 0, 1, 0);
    // LastGuid is evaluated before this WriteTile runs, so it still names Extra. The null entry
    // after it must be passed over without adding a child.
    const auto prefab =
        WriteTile("Lonely", -5, 0, 5, 0, Engine::Format(R"("m_SpawnPrefabs": [{{"guid": "{0}"}}, null])", LastGuid()));
    GameObject* lonely = Engine::Object::Instantiate(prefab.get());
    GameObject* held = Engine::Object::Instantiate(prefab.get(), GameObject::Create("Row")->GetTransform());
    Step();
    EXPECT_FALSE(lonely->ActiveSelf());
    EXPECT_TRUE(held->ActiveSelf());

    // Moving and scaling the tile first tells local from world placement: the clone keeps local
    // position 0 and local scale 1, and so ends up at (7, 3, 2).
    held->GetTransform()->SetPosition({7, 3, 2});
    held->GetTransform()->SetLocalScale({2, 2, 2});
    held->GetComponent<Tile>()->SpawnAdditionalPrefabs();
    ASSERT_EQ(held->GetTransform()->ChildCount(), 2);
    Engine::Transform* made = held->GetTransform()->GetChild(1);
    EXPECT_EQ(made->GetGameObject()->Name(), "Extra(Clone)");
    EXPECT_EQ(made->LocalPosition(), Engine::Vector3());
    EXPECT_EQ(made->LocalScale(), Engine::Vector3(1, 1, 1));
    EXPECT_EQ(made->Position(), Engine::Vector3(7, 3, 2));
}

TEST_F(TileTest, TheDrawPicksTheFirstEntryWhoseRunningWeightReachesIt) {
    const auto a = WriteTile("A", -5, 0, 5, 0);
    const auto b = WriteTile("B", -5, 0, 5, 0);
    const auto c = WriteTile("C", -5, 0, 5, 0);
    // The running weights are 100, 100 and 200. Draws 1 to 100 stop at A and 101 to 200 stop at C;
    // B adds nothing to the sum, so no draw can stop at it.
    auto set = MakeSet({{a, 100}, {b, 0}, {c, 100}});
    EXPECT_EQ(set->TotalWeight(), 200);
    struct Case {
        int draw;
        Engine::Asset<GameObject> chosen;
    };
    const Case cases[] = {{1, a}, {100, a}, {101, c}, {200, c}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.draw);
        // The seed whose first draw in [1, 201) is the case's.
        uint32_t seed = 1;
        // The set takes a generator and not a draw, so seeds are tried until one gives the wanted
        // number. The loop ends only because each case's draw lies in the range; the upper bound
        // 201 is exclusive.
        for (;; ++seed) {
            Engine::RandomGenerator probe(seed);
            if (WorldController::RandomRange(probe, 1, 201) == k.draw) break;
        }
        // The probe has already used up its first draw, so a fresh generator with the same seed is
        // needed to repeat it.
        Engine::RandomGenerator random(seed);
        Engine::Asset<GameObject> prefab;
        Engine::Asset<PelkCore::Resources::ResourceReference> resource;
        set->GetPrefabToSpawn(random, prefab, resource);
        EXPECT_EQ(prefab, k.chosen);
        EXPECT_EQ(resource, nullptr);
    }
    // Each choice adds one to its entry's count. Two of the four cases chose A and two chose C,
    // which gives 2, 0 and 2.
    EXPECT_EQ(set->TileConfigs()[0].SpawnCount, 2);
    EXPECT_EQ(set->TileConfigs()[1].SpawnCount, 0);
    EXPECT_EQ(set->TileConfigs()[2].SpawnCount, 2);
    // The start of a generation sets the counts back to zero, which makes limited entries
    // available again.
    set->OnGenerateStart();
    EXPECT_EQ(set->TileConfigs()[2].SpawnCount, 0);
}

TEST_F(TileTest, EntriesSpawnWithinTheirLimitsAndTheDevice) {
    const auto prefab = WriteTile("A", -5, 0, 5, 0);
    struct Case {
        const char* name;
        int weight;
        int maximum;
        int count;
        bool disabledOnSlow;
        bool slowDevice;
        bool withPrefab;
        bool canSpawn;
    };
    // A maximum of -1 means no limit, so even a count of 1000 passes. Otherwise the count must be
    // below the maximum: 1 of 2 passes, 2 of 2 does not, and a maximum of 0 rules the entry out
    // from the start.
    const Case cases[] = {
        {"unlimited", 100, -1, 1000, false, false, true, true},
        {"below its limit", 100, 2, 1, false, false, true, true},
        {"at its limit", 100, 2, 2, false, false, true, false},
        {"limit 0", 100, 0, 0, false, false, true, false},
        {"weight 0", 0, -1, 0, false, false, true, false},
        {"weight 1", 1, -1, 0, false, false, true, true},
        {"no template", 100, -1, 0, false, false, false, false},
        {"slow device", 100, -1, 0, true, true, true, false},
        {"slow device, allowed", 100, -1, 0, false, true, true, true},
        {"fast device", 100, -1, 0, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case runs in a fixture set up anew. The template handle was taken before the loop
        // and is used across these resets.
        TearDown();
        SetUp();
        // Whether the device counts as slow follows from the renderer's name. A slow device
        // matters only to entries that are disabled on one.
        SetRenderer(c.slowDevice ? "PowerVR SGX 540" : "Adreno (TM) 530");
        TileConfig config;
        if (c.withPrefab) config.Prefab = prefab;
        config.RandomWeight = c.weight;
        config.MaximumSpawnsPerTrip = c.maximum;
        config.SpawnCount = c.count;
        config.DisabledOnSlowAndroid = c.disabledOnSlow;
        EXPECT_EQ(config.CanSpawn(), c.canSpawn);
        EXPECT_FALSE(config.CanSpawnResource()) << "no resource";
    }
}

TEST_F(TileTest, ASetThatRunsDryWarnsAndChoosesNothing) {
    const auto a = WriteTile("A", -5, 0, 5, 0);
    const auto b = WriteTile("B", -5, 0, 5, 0);
    // A has no weight, so the total is 1 and each draw is 1, which leaves B as the only possible
    // choice until its limit of 2 is reached.
    auto set = MakeSet({{a, 0}, {b, 1}});
    set->TileConfigs()[1].MaximumSpawnsPerTrip = 2;
    Engine::RandomGenerator random(7);
    Engine::Asset<GameObject> prefab;
    Engine::Asset<PelkCore::Resources::ResourceReference> resource;
    for (int i = 0; i < 2; ++i) {
        set->GetPrefabToSpawn(random, prefab, resource);
        EXPECT_EQ(prefab, b) << "a total weight of 1 always draws the first entry that can spawn";
    }
    // The same variables are passed again on purpose: they still hold B from the last call, and a
    // dry set has to overwrite them with null.
    set->GetPrefabToSpawn(random, prefab, resource);
    EXPECT_EQ(prefab, nullptr);
    EXPECT_EQ(resource, nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "Tile Set 'Set' has no more valid tiles to spawn"), 1u);
}

TEST_F(TileTest, MasksIncludeTheBiomesOfTheirBits) {
    struct Case {
        int mask;
        BiomeType biome;
        bool included;
    };
    // Mask 1 holds Unknown, 2 holds Ocean and 64 holds Arctic. A mask of -1 has all bits set and
    // so includes each biome, while 0 includes none, not even Unknown.
    const Case cases[] = {{0, BiomeType::Unknown, false}, {1, BiomeType::Unknown, true},
                          {-1, BiomeType::Unknown, true}, {-1, BiomeType::Arctic, true},
                          {-1, BiomeType::Forest, true},  {2, BiomeType::Ocean, true},
                          {2, BiomeType::Forest, false},  {64, BiomeType::Arctic, true},
                          {0, BiomeType::Forest, false},  {8 | 16, BiomeType::Hills, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mask << " " << static_cast<int>(c.biome));
        EXPECT_EQ(BiomeExtensions::Includes(static_cast<BiomeFlag>(c.mask), c.biome), c.included);
    }
}

TEST_F(TileTest, TheColliderFollowsTheCurveWhenItHoldsTooFewPoints) {
    GameObject* curveObject = GameObject::Create("Ground");
    auto* curve = curveObject->AddComponent<TileCurve>();
    curve->SetAnchorA({-5, 0});
    curve->SetAnchorB({5, 0});
    GameObject* bare = Child(curveObject, "Bare", false);
    auto* bareCollider = bare->AddComponent<TileCollider>();
    // The range is a stretch of the curve's parameter. From 0 to 0.5 it covers the left half, so
    // the points run from x = -5 to x = 0.
    bareCollider->SetRange({0, 0.5f});
    GameObject* baked = Child(curveObject, "Baked", false);
    // Three points are enough for the collider to be left as it was authored, so this one must
    // still have three after the step.
    baked->AddComponent<Engine::EdgeCollider2D>()->SetPoints({{0, 0}, {1, 1}, {2, 0}});
    baked->AddComponent<TileCollider>();
    Step();
    // Bare had no edge collider of its own. It gets one with five points when its TileCollider
    // starts, and a warning tells that this happened at run time.
    auto* made = bare->GetComponent<Engine::EdgeCollider2D>();
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->PointCount(), 5);
    EXPECT_EQ(made->Points().front(), Engine::Vector2(-5, 0));
    EXPECT_EQ(made->Points().back(), Engine::Vector2(0, 0));
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "Run-time creation of colliders in Bare"), 1u);
    EXPECT_EQ(baked->GetComponent<Engine::EdgeCollider2D>()->PointCount(), 3);
    EXPECT_TRUE(bareCollider->GenerateMeshes(100).empty());
}

TEST_F(TileTest, BiomeSettingsLoadFromTheGamesResourcesOrSayTheyFailedEachTime) {
    // These two maps lead from the name BiomeSettings to a guid for which no asset has been
    // written yet, so the first loads have to fail.
    Write("Resources/SubmoduleMap.settings", R"({"guid": "0000000000000000000000000000e0f1",
        "type": "PelkCore.Submodules.SubmoduleMap", "fields": {"Elements": [{"SubmoduleName": "Aerivo",
        "SubmodulePath": "Assets/Aerivo", "SubmoduleType": "Aerivo.ContentInfo"}]}})");
    Write("Resources/ResourceMap.settings", R"({"guid": "0000000000000000000000000000e0f2",
        "type": "PelkCore.Resources.ResourceMap", "fields": {"m_Values": [{"AssetPath":
        "Assets/Aerivo/_Resources_/BiomeSettings.settings", "Guid": "0000000000000000000000000000e0f3",
        "AssetBundleName": "", "ResourcePath": "BiomeSettings"}]}})");
    // A failure is not remembered. Each call tries again and logs again, so the count equals the
    // call number, and a later call can still succeed.
    for (int call = 1; call <= 2; ++call) {
        EXPECT_EQ(BiomeSettings::Instance(), nullptr);
        EXPECT_EQ(CountLogs(Engine::LogType::Error, "Failed to load 'BiomeSettings' from Resources"),
                  static_cast<size_t>(call));
    }
    // The guid has to be the one in the resource map above, or the load would go on failing.
    WriteSettings("Resources/BiomeSettings.settings", "0000000000000000000000000000e0f3",
                  "Aerivo.Terrain.BiomeSettings",
                  R"("m_HorizonColour": "#FF0000", "m_Biomes": [{"BiomeType": "Ocean"}, {"BiomeType": "Forest"},
                     {"BiomeType": "Ocean", "ForegroundColour": "#00FF00"}])");
    BiomeSettings* settings = BiomeSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(BiomeSettings::Instance(), settings);
    ASSERT_NE(settings->Get(BiomeType::Ocean), nullptr);
    // Ocean is listed twice. The lookup returns the entry at index 0 and not the later one that
    // sets a colour.
    EXPECT_EQ(settings->Get(BiomeType::Ocean), &settings->Biomes()[0]) << "the first of its type";
    EXPECT_EQ(settings->Get(BiomeType::City), nullptr);
    // The three entries cover two of the eight biome types, so six are added and the second Ocean
    // stays: 3 + 6 = 9.
    settings->AddMissingBiomes();
    EXPECT_EQ(settings->Biomes().size(), 3u + 6u) << "Unknown and the five others that had none";
    EXPECT_NE(settings->Get(BiomeType::Unknown), nullptr);
}

TEST_F(TileTest, TheHorizonKeyMovesToTheTopOfEveryBiomeGradient) {
    BiomeSettings settings;
    settings.Reset();
    ASSERT_EQ(settings.Biomes().size(), 8u);
    // Held by reference, so the checks after the update read the changed gradient in place.
    Engine::Gradient& moved = settings.Biomes()[1].Gradient;
    // The middle key goes from 0.755 to 0.985 and the last key takes the horizon colour, so the
    // number of keys stays at three.
    moved.SetKeys({{Engine::Color(0, 0, 1), 0}, {Engine::Color(0, 1, 0), 0.755f}, {Engine::Color(1, 1, 1), 1}}, {});
    Engine::Gradient& added = settings.Biomes()[2].Gradient;
    // This gradient stops at 0.5, so it gains two keys instead: one at 0.985 that repeats its last
    // colour, and one at 1.
    added.SetKeys({{Engine::Color(0, 0, 1), 0}, {Engine::Color(0, 1, 0), 0.5f}}, {});
    settings.UpdateHorizonColour();
    ASSERT_EQ(moved.ColorKeys().size(), 3u);
    EXPECT_FLOAT_EQ(moved.ColorKeys()[1].time, 0.985f);
    EXPECT_EQ(moved.ColorKeys()[2].color, settings.HorizonColour());
    ASSERT_EQ(added.ColorKeys().size(), 4u);
    EXPECT_FLOAT_EQ(added.ColorKeys()[2].time, 0.985f);
    EXPECT_EQ(added.ColorKeys()[2].color, Engine::Color(0, 1, 0));
    EXPECT_FLOAT_EQ(added.ColorKeys()[3].time, 1.0f);
    EXPECT_EQ(BiomeSettings::AssetPath(), "Assets/Resources/BiomeSettings.asset");
}

} // namespace
