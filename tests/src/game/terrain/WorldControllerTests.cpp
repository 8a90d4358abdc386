/*
 * Drives a world controller frame by frame and checks the row of tiles it keeps around the camera:
 * placement, growth and removal at both ends, seeds, shifts, queries and slots that fail. The
 * fixture builds a scene with a camera and an empty outline; a test then adds slots, moves the
 * camera and calls Step to run frames. Outline, start index and stored seeds are set before the
 * first Step, because the first tiles are built then. Recording behaviours append text to static
 * lists, which lets a test compare the order of calls across objects.
 */
#include "TerrainTest.h"

#include "src/core/resources/ResourceReference.h"
#include "src/game/flying/CameraController.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/IShiftable.h"
#include "src/game/terrain/ITileSpawner.h"
#include "src/game/terrain/RandomSpawnSet.h"
#include "src/game/terrain/Tile.h"
#include "src/game/terrain/WorldController.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/routine/NextFrame.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace WorldTests {

using namespace Aerivo::Terrain;
using Aerivo::Flying::CameraController;
using Aerivo::Flying::FlyingSceneController;
using Engine::GameObject;
using Engine::Vector3;

// Writes each generation into `Calls`: "<tile> <spawner> seed <seed> async|sync"; an asynchronous one waits
// m_Frames frames before it reports "<spawner> done".
class RecordingSpawner : public Engine::Behaviour, public ITileSpawner {
    // The registration further down takes the addresses of private fields, and this gives it
    // access to them.
    ENGINE_TYPE_ACCESS(RecordingSpawner);

public:
    // Static because the spawners are created from templates and a test has no pointer to them
    // beforehand. All instances share one list, so the order between tiles shows too.
    static inline std::vector<std::string> Calls;

    Aerivo::Terrain::TileSpawnerPriority TileSpawnerPriority() const override { return m_Priority; }
    Engine::Routine GenerateTile(bool isAsync, int randomSeed) override {
        // Stored before the first wait, so the seed can be read while the routine is still
        // suspended.
        m_Seed = randomSeed;
        Calls.push_back(Engine::Format("{0} {1} seed {2} {3}", GetComponentInParent<Tile>()->GetGameObject()->Name(),
                                       GetGameObject()->Name(), randomSeed, isAsync ? "async" : "sync"));
        // A synchronous run skips the waits whatever m_Frames says, so its two entries follow each
        // other directly in the list.
        if (isAsync) {
            for (int i = 0; i < m_Frames; ++i)
                co_await Engine::NextFrame();
        }
        // Set only after the last wait; a run that is dropped while it waits never counts as
        // generated.
        m_Generated = true;
        Calls.push_back(GetGameObject()->Name() + " done");
    }
    void DeleteGeneratedTile() override { m_Generated = false; }
    bool HasGeneratedTile() const override { return m_Generated; }
    int TileRandomSeed() const override { return m_Seed; }

private:
    Aerivo::Terrain::TileSpawnerPriority m_Priority = Aerivo::Terrain::TileSpawnerPriority::Immediate;
    int m_Frames = 0;
    int m_Seed = 0;
    bool m_Generated = false;
};

// Writes every Shift it gets, with its name, into `Calls`.
class RecordingShiftable : public Engine::Behaviour, public Aerivo::Flying::IShiftable {
public:
    static inline std::vector<std::string> Calls;
    void PreShift() override {}
    void PostShift() override {}
    // Only x is kept, so a shift reads like "First -100".
    void Shift(Engine::Vector2 delta) override { Calls.push_back(Engine::Format("{0} {1}", Name(), delta.x)); }
};

// Writes the x of the first tile in its Update and LateUpdate, to show when the shift lands.
class PhaseProbe : public Engine::Behaviour {
public:
    static inline std::vector<std::string> Calls;
    // Null until a test assigns it; until then the probe writes 0.
    Engine::Transform* tile = nullptr;

protected:
    void Update() override { Calls.push_back(Engine::Format("update {0}", tile ? tile->Position().x : 0)); }
    void LateUpdate() override { Calls.push_back(Engine::Format("late {0}", tile ? tile->Position().x : 0)); }
};

} // namespace WorldTests

// The type name and the field names are the keys that the text made by Spawner uses, so both
// places have to change together.
ENGINE_TYPE(WorldTests::RecordingSpawner, "WorldTests.RecordingSpawner") {
    type.Base<Engine::Behaviour>().Field("m_Priority", &Self::m_Priority).Field("m_Frames", &Self::m_Frames);
}

namespace WorldTests {

// Counts the announcements of a new trip in place of the base class's own handling.
class CountingSpawnSet : public RandomSpawnSet {
public:
    int trips = 0;
    void OnNewTrip() override { ++trips; }
};

class WorldTest : public TerrainTest::TerrainTest {
public:
    void SetUp() override {
        TerrainTest::SetUp();
        // Static lists outlive a test, and some tests call SetUp again halfway, so they are
        // emptied here and not in a constructor.
        RecordingSpawner::Calls.clear();
        RecordingShiftable::Calls.clear();
        PhaseProbe::Calls.clear();
        root = GameObject::Create("Flying");
        scene = root->AddComponent<FlyingSceneController>();
        cameraObject = GameObject::Create("Camera");
        cameraObject->GetTransform()->SetParent(root->GetTransform());
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
        camera->SetAspect(2); // the view spans 20 units in x
        cameraObject->AddComponent<CameraController>();
        MoveCamera(0);
        GameObject* worldObject = GameObject::Create("World");
        worldObject->GetTransform()->SetParent(root->GetTransform());
        // The controller is handed neither the scene nor the camera. It finds both itself, which
        // TheWorldIsCurrentWhileEnabled checks.
        world = worldObject->AddComponent<WorldController>();
    }

    void MoveCamera(float x) { cameraObject->GetTransform()->SetPosition({x, 0, -10}); }
    // canStart tells whether the world may choose this slot to begin in when no start index is
    // set. An explicit index works without it.
    void AddSlot(std::shared_ptr<TileSet> set, bool canStart = true) {
        world->Outline().push_back({std::move(set), canStart});
    }
    // A flat tile 10 wide, with the given extra fields and children.
    Engine::Asset<GameObject> Flat(const std::string& name, const std::string& children = "") {
        // The ends lie at x = -5 and x = 5 at the same height, so the origins of neighbouring flat
        // tiles are exactly 10 apart. Many of the expected numbers rest on this.
        return WriteTile(name, -5, 0, 5, 0, "", children);
    }
    static std::string Spawner(const std::string& name, const char* priority, int frames = 0) {
        // Format reads single braces as placeholders, so the braces of the text itself are
        // doubled.
        return Engine::Format(R"({{"name": "{0}", "components": [{{"type": "WorldTests.RecordingSpawner",
            "fields": {{"m_Priority": "{1}", "m_Frames": {2}}}}}]}})",
                              name, priority, frames);
    }

    // The records run from left to right, so the front is the left end of the row and the back is
    // the right end.
    std::vector<int> Slots() const {
        std::vector<int> slots;
        for (const auto& record : world->ActiveTiles())
            slots.push_back(record->OutlineIndex);
        return slots;
    }
    // An entry is null where a record has no tile, as with a template that is still loading or a
    // slot that could not build.
    std::vector<Tile*> Tiles() const {
        std::vector<Tile*> tiles;
        for (const auto& record : world->ActiveTiles())
            tiles.push_back(record->Tile.Get());
        return tiles;
    }

    GameObject* root = nullptr;
    FlyingSceneController* scene = nullptr;
    GameObject* cameraObject = nullptr;
    WorldController* world = nullptr;
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(WorldTest, TilesMeetAtTheirCurveEndsAndReachPastTheView) {
    // A rising tile whose origin sits off its curve's middle.
    AddSlot(MakeSet({{WriteTile("Rise", -2, 1, 8, 3), 100}}));
    world->SetTileY(-1);
    world->SetTileZ(4);
    MoveCamera(3);
    Step();
    ASSERT_GE(world->ActiveTiles().size(), 5u);
    Tile* first = world->InitialActiveTileData()->Tile.Get();
    ASSERT_NE(first, nullptr);
    // The tile's origin goes to the camera's x, not the middle of its curve, which lies 3 further
    // right at x = 6. Height and depth come from the two values set above.
    ExpectNear(first->Transform()->Position(), {3, -1, 4});
    const std::vector<Tile*> tiles = Tiles();
    for (size_t i = 0; i + 1 < tiles.size(); ++i) {
        SCOPED_TRACE(i);
        // Parameter 1 of one curve must meet parameter 0 of the next in world space. Each tile
        // climbs from 1 to 3, so each origin lies 10 further right and 2 higher than the one
        // before.
        const Engine::Vector2 end = tiles[i]->PointAt(1);
        const Engine::Vector2 start = tiles[i + 1]->PointAt(0);
        ExpectNear(tiles[i]->Transform()->TransformPoint({end.x, end.y, 0}),
                   tiles[i + 1]->Transform()->TransformPoint({start.x, start.y, 0}));
        EXPECT_EQ(tiles[i]->Transform()->Parent(), world->GeneratedTilesRoot()->GetTransform());
    }
    const Engine::Rect view = world->CameraFarRect();
    EXPECT_NEAR(view.XMin(), 3 - 10, 1e-4f);
    EXPECT_NEAR(view.XMax(), 3 + 10, 1e-4f);
    // The row has to cover the view and the spawn distance on both sides. The check after these
    // two adds that the left end stops as soon as it does, less than one tile width of 10 beyond.
    EXPECT_LE(world->SpawnedTilesRange().x, view.XMin() - world->TileSpawnDistance());
    EXPECT_GE(world->SpawnedTilesRange().y, view.XMax() + world->TileSpawnDistance());
    EXPECT_GT(world->SpawnedTilesRange().x, view.XMin() - world->TileSpawnDistance() - 10);
    EXPECT_EQ(world->GeneratedTilesRoot()->Name(), "Generated Tiles");
    EXPECT_EQ(world->GeneratedTilesRoot()->GetTransform()->Parent(), world->Transform());
}

TEST_F(WorldTest, TheOutlineIsARing) {
    struct Case {
        int slots;
        int start;
    };
    // The case with -1 sets no start index, so the world has to choose among the slots that can
    // start.
    for (const Case& c : {Case{3, 0}, Case{3, 2}, Case{1, 0}, Case{4, -1}}) {
        SCOPED_TRACE(testing::Message() << c.slots << " slots from " << c.start);
        TearDown();
        SetUp();
        // Only the last slot can start, which makes that choice certain. The case with three slots
        // from 0 shows that a set index does not need the flag.
        for (int i = 0; i < c.slots; ++i)
            AddSlot(MakeSet({{Flat(Engine::Format("S{0}", i)), 100}}), i == c.slots - 1);
        world->SetOutlineStartIndex(c.start);
        Step();
        const std::vector<int> slots = Slots();
        ASSERT_GE(slots.size(), 5u);
        const int start = c.start >= 0 ? c.start : c.slots - 1; // the only slot that can start
        EXPECT_EQ(world->InitialActiveTileData()->OutlineIndex, start);
        // The next slot to the right wraps round: with three slots 2 is followed by 0, and a
        // single slot follows itself.
        for (size_t i = 0; i + 1 < slots.size(); ++i)
            EXPECT_EQ(slots[i + 1], (slots[i] + 1) % c.slots);
        EXPECT_EQ(world->LeftCurrentWorldOutlineIndex(), slots.front());
        EXPECT_EQ(world->RightCurrentWorldOutlineIndex(), slots.back());
        // Each slot has two seeds. None may be 0, because GetRandom takes 0 as a request to pick a
        // new seed.
        EXPECT_EQ(world->OutlineRandomSeeds().size(), static_cast<size_t>(2 * c.slots));
        for (int seed : world->OutlineRandomSeeds())
            EXPECT_NE(seed, 0);
    }
}

TEST_F(WorldTest, EachEndLosesAtMostOneTileAStepAndNoneInAStepItGrew) {
    AddSlot(MakeSet({{Flat("T"), 100}}));
    Step();
    const size_t built = world->ActiveTiles().size();
    // Far to the right at once: the right end grows by many tiles, the left end loses one a step.
    MoveCamera(200);
    Step();
    // The right edge of the view went from 10 to 210, which takes 200 / 10 = 20 new tiles at the
    // right, while the left end lost one.
    EXPECT_EQ(world->ActiveTiles().size(), built - 1 + 20);
    Step();
    EXPECT_EQ(world->ActiveTiles().size(), built - 2 + 20);
    // The left end drops one tile a step, so the remaining surplus needs many steps to go.
    Step(40);
    // Settled: nothing left beyond the despawn distance, and the row still reaches past the view.
    const std::vector<Tile*> settled = Tiles();
    // With the camera at 200 the view begins at 190. Adding 5 gives the right edge of the first
    // tile, and that edge decides whether the tile is out of reach.
    EXPECT_GE(settled.front()->Transform()->Position().x + 5, 190 - world->TileDespawnDistance());
    EXPECT_LE(world->SpawnedTilesRange().x, 190 - world->TileSpawnDistance());
    EXPECT_EQ(world->LeftCurrentWorldOutlineIndex(), world->ActiveTiles().front()->OutlineIndex);

    // Spawning further out than despawning: a step that grows an end removes nothing there.
    TearDown();
    SetUp();
    AddSlot(MakeSet({{Flat("T"), 100}}));
    // The two distances contradict each other: a tile needed for the spawn distance is at once far
    // enough out to be removed. If an end could grow and shrink in one step, the changes would
    // cancel out and never show.
    world->SetTileSpawnDistance(30);
    world->SetTileDespawnDistance(0);
    Step();
    const size_t grown = world->ActiveTiles().size();
    EXPECT_LT(world->SpawnedTilesRange().x, -10 - 30 + 0.001f);
    Step();
    // Nothing had to grow in this step, so each end was free to drop a tile. That leaves both ends
    // short, and the next step adds the tiles again.
    EXPECT_EQ(world->ActiveTiles().size(), grown - 2) << "one from each end";
    Step();
    EXPECT_EQ(world->ActiveTiles().size(), grown) << "each end grew back its tile";
}

TEST_F(WorldTest, ASlotRebuiltRepeatsItsTileAndItsSpawnersSeeds) {
    // Rocks is listed first but has the lower priority, so the order in the template and the order
    // of running differ. Below, seed 0 belongs to Rocks and seed 1 to Trees.
    const std::string spawners = Spawner("Rocks", "Low") + ", " + Spawner("Trees", "Immediate");
    std::vector<std::pair<Engine::Asset<GameObject>, int>> choices;
    // With four equally likely tiles, a slot that drew afresh would often come back as a different
    // one.
    for (const char* name : {"A", "B", "C", "D"})
        choices.push_back({Flat(name, spawners), 100});
    for (int i = 0; i < 12; ++i)
        AddSlot(MakeSet(choices));
    world->SetOutlineStartIndex(0);
    Step();
    Tile* first = world->InitialActiveTileData()->Tile.Get();
    const std::string firstName = first->GetGameObject()->Name();
    auto seedsOf = [](Tile* tile) {
        std::vector<int> seeds;
        for (RecordingSpawner* spawner : tile->GetComponentsInChildren<RecordingSpawner>())
            seeds.push_back(spawner->TileRandomSeed());
        return seeds;
    };
    const std::vector<int> firstSeeds = seedsOf(first);
    ASSERT_EQ(firstSeeds.size(), 2u);
    EXPECT_NE(firstSeeds[0], firstSeeds[1]);
    // The immediate spawner runs first and at once; the other one does not wait (it has no frames to wait).
    ASSERT_GE(RecordingSpawner::Calls.size(), 4u);
    // A synchronous run writes its start and its end one after the other, so entry 1 is the end of
    // Trees and Rocks starts at entry 2.
    EXPECT_EQ(RecordingSpawner::Calls[0], Engine::Format("{0} Trees seed {1} sync", firstName, firstSeeds[1]));
    EXPECT_EQ(RecordingSpawner::Calls[2], Engine::Format("{0} Rocks seed {1} async", firstName, firstSeeds[0]));

    // Twelve slots of width 10 repeat every 120, so slot 0 lies at 0, 120 and 240. A camera at 180
    // is midway between two of them, as far from slot 0 as it can get.
    MoveCamera(180);
    Step(40);
    const std::vector<int> away = Slots();
    EXPECT_EQ(std::count(away.begin(), away.end(), 0), 0) << "slot 0 went out of range";
    MoveCamera(0);
    Step(40);
    Tile* rebuilt = nullptr;
    // The slot index alone could match another round of the ring, so the position has to match as
    // well.
    for (const auto& record : world->ActiveTiles())
        if (record->OutlineIndex == 0 && record->Tile && std::fabs(record->Tile->Transform()->Position().x) < 1e-3f)
            rebuilt = record->Tile.Get();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->GetGameObject()->Name(), firstName);
    EXPECT_EQ(seedsOf(rebuilt), firstSeeds);
}

TEST_F(WorldTest, ANewGameReseedsOnlyTheSlotsNotBuiltInSlotOrderTileSeedFirst) {
    for (int i = 0; i < 12; ++i)
        AddSlot(MakeSet({{Flat(Engine::Format("S{0}", i)), 100}}));
    world->SetOutlineStartIndex(0);
    std::vector<int> stored;
    // Two seeds for each of the twelve slots. The plain rising numbers make it easy to see which
    // entries were replaced.
    for (int i = 0; i < 24; ++i)
        stored.push_back(1000 + i);
    world->SetOutlineRandomSeeds(stored);
    world->NewGame();
    EXPECT_EQ(world->OutlineRandomSeeds(), stored) << "before the first step";
    Step();
    EXPECT_EQ(world->OutlineRandomSeeds(), stored) << "a stored list of the right length is kept";
    const std::vector<int> slots = Slots();

    // Tiles stand now, so their slots keep their seeds and only the others get new ones. Before
    // the first step the same call left the whole list alone.
    world->NewGame();
    int seed = 0;
    // A seed of 0 lets GetRandom pick one. The comparison relies on it picking the same one that
    // the call to NewGame got.
    Engine::RandomGenerator expected = WorldController::GetRandom(seed);
    std::vector<int> reseeded = stored;
    for (int i = 0; i < 12; ++i) {
        if (std::find(slots.begin(), slots.end(), i) != slots.end()) continue;
        // The order of the draws is part of what is checked: slots in rising order, the tile seed
        // and then the second seed, which is stored twelve places on. Slot 4, for example, fills 4
        // and 16. Slots that are built use up no draw.
        reseeded[i] = expected.NextInt();
        reseeded[12 + i] = expected.NextInt();
    }
    EXPECT_EQ(world->OutlineRandomSeeds(), reseeded);
    EXPECT_NE(world->OutlineRandomSeeds(), stored);

    // Three seeds cannot serve twelve slots. NewGame leaves such a list untouched instead of
    // filling it in.
    world->SetOutlineRandomSeeds({1, 2, 3});
    world->NewGame();
    EXPECT_EQ(world->OutlineRandomSeeds(), (std::vector<int>{1, 2, 3})) << "a list of the wrong length";
}

TEST_F(WorldTest, TileSetCountsRunOverEveryRebuildAndTrip) {
    // One slot: every tile is a rebuild of it with the same seed, so only the per-trip limit changes the choice.
    const auto once = Flat("Once");
    // The weights add up to 101, so draws 1 to 100 choose Once and only 101 chooses Often. After
    // Once has reached its limit, Often is all that remains.
    auto set = MakeSet({{once, 100}, {Flat("Often"), 1}});
    set->TileConfigs()[0].MaximumSpawnsPerTrip = 1;
    AddSlot(set);
    world->SetOutlineRandomSeeds({3, 4}); // a seed whose first draw in [1, 102) picks the limited entry
    Step();
    auto countOnce = [&] {
        int built = 0;
        for (Tile* tile : Tiles())
            built += tile->GetGameObject()->Name() == "Once(Clone)";
        return built;
    };
    EXPECT_EQ(countOnce(), 1);
    EXPECT_EQ(set->TileConfigs()[0].SpawnCount, 1);
    // A new game does not clear the counts; if it did, Once would be built again on the way back.
    world->NewGame();
    // Going this far away removes the tiles around 0, so coming back has to build them again.
    MoveCamera(300);
    Step(30);
    MoveCamera(0);
    Step(30);
    EXPECT_EQ(countOnce(), 0) << "the limited entry stays used up";
    EXPECT_EQ(set->TileConfigs()[0].SpawnCount, 1);
}

TEST_F(WorldTest, AStoredSeedListOfTheWrongLengthIsReplacedAtTheFirstStep) {
    AddSlot(MakeSet({{Flat("A"), 100}}));
    AddSlot(MakeSet({{Flat("B"), 100}}));
    // Two slots need four seeds. The check below also makes sure that the three stored ones were
    // not simply kept and padded with a 0.
    world->SetOutlineRandomSeeds({5, 6, 7});
    auto trips = std::make_shared<CountingSpawnSet>();
    // The null entry shows that the controller passes over empty references when it announces the
    // trip.
    world->SetReferencedSpawnSets({trips, nullptr});
    Step(3);
    ASSERT_EQ(world->OutlineRandomSeeds().size(), 4u);
    EXPECT_NE(world->OutlineRandomSeeds(), (std::vector<int>{5, 6, 7, 0}));
    EXPECT_EQ(trips->trips, 1) << "the spawn sets' trip starts with the world";
    // A new game is not a new trip, so the count has to stay at 1.
    world->NewGame();
    EXPECT_EQ(trips->trips, 1);
}

TEST_F(WorldTest, TheWorldShiftsPastTheWrapWidthAfterTheUpdatesOnShiftablesBelowTheScene) {
    AddSlot(MakeSet({{Flat("T"), 100}}));
    world->SetWorldWrapWidth(100);
    auto addShiftable = [&](const std::string& name, GameObject* parent, bool active) {
        GameObject* object = GameObject::Create(name);
        if (parent) object->GetTransform()->SetParent(parent->GetTransform());
        object->AddComponent<RecordingShiftable>();
        object->SetActive(active);
        return object;
    };
    GameObject* first = addShiftable("First", root, true);
    addShiftable("Below", first, true);
    // This one is inactive and the next lies outside the scene's root; neither may receive a
    // shift.
    addShiftable("Hidden", root, false);
    addShiftable("Outside", nullptr, true);
    addShiftable("Last", root, true);
    auto* probe = GameObject::Create("Probe")->AddComponent<PhaseProbe>();
    MoveCamera(100);
    // Gives the row time to settle around the new camera position, so that a tile stands at x =
    // 100 for the probe to watch.
    Step(40);
    EXPECT_TRUE(RecordingShiftable::Calls.empty()) << "no shift at exactly the wrap width";
    Engine::Transform* tile = nullptr;
    for (Tile* t : Tiles())
        if (std::fabs(t->Transform()->Position().x - 100) < 1e-3f) tile = t->Transform();
    ASSERT_NE(tile, nullptr);
    probe->tile = tile;

    MoveCamera(100.5f);
    PhaseProbe::Calls.clear();
    Step();
    // The calls follow the hierarchy, a parent before its child and then the next sibling, which
    // puts Below ahead of Last.
    EXPECT_EQ(RecordingShiftable::Calls, (std::vector<std::string>{"First -100", "Below -100", "Last -100"}));
    // In the same frame Update still sees the tile at 100 and LateUpdate sees it at 0, so the
    // shift falls between the two. Code that places things in LateUpdate can count on shifted
    // positions.
    EXPECT_EQ(PhaseProbe::Calls, (std::vector<std::string>{"update 100", "late 0"}));
    // The range moved with the tiles.
    const std::vector<Tile*> shifted = Tiles();
    EXPECT_NEAR(world->SpawnedTilesRange().x, shifted.front()->Transform()->Position().x - 5, 1e-3f);
    EXPECT_NEAR(world->SpawnedTilesRange().y, shifted.back()->Transform()->Position().x + 5, 1e-3f);

    // The stand-in camera does not follow; put it where a shifted camera would be, then past the other side.
    RecordingShiftable::Calls.clear();
    // Past the wrap width on the left the shift goes the other way, by +100.
    MoveCamera(-100.5f);
    Step();
    EXPECT_EQ(RecordingShiftable::Calls, (std::vector<std::string>{"First 100", "Below 100", "Last 100"}));
    // The pointer is still good, because the right end can lose only one tile in this step and
    // this tile is not the last one there. It moves from 0 back to 100.
    EXPECT_NEAR(tile->Position().x, 100, 1e-3f);
}

TEST_F(WorldTest, QueriesFindTheNearestTileTheLeftOneAtAJoint) {
    EXPECT_EQ(world->GetNearestTile(0), nullptr);
    EXPECT_EQ(world->GetBiomeAt(0), BiomeType::Unknown);
    AddSlot(MakeSet({{WriteTile("Forest", -5, 0, 5, 0, R"("m_BiomeLeft": "Forest")"), 100}}));
    AddSlot(MakeSet({{WriteTile("Ocean", -5, 0, 5, 0, R"("m_BiomeLeft": "Ocean")"), 100}}));
    world->SetOutlineStartIndex(0);
    // Slots alone are not enough: until the first step has built tiles, there is nothing to find.
    EXPECT_EQ(world->GetNearestTile(0), nullptr);
    Step();
    const std::vector<Tile*> tiles = Tiles();
    Tile* forest = world->InitialActiveTileData()->Tile.Get();
    const auto at = std::find(tiles.begin(), tiles.end(), forest);
    ASSERT_NE(at, tiles.end());
    // There are two slots, so the neighbour to the right of slot 0 is slot 1. It exists because
    // the row reaches past the view on both sides.
    Tile* ocean = *(at + 1);
    EXPECT_EQ(world->GetNearestTile(5), forest) << "the joint";
    EXPECT_EQ(world->GetNearestTile(5.01f), ocean);
    EXPECT_EQ(world->GetBiomeAt(5), BiomeType::Forest);
    EXPECT_EQ(world->GetBiomeAt(6), BiomeType::Ocean);
    const Engine::Vector2 range = world->SpawnedTilesRange();
    // Beyond either end the end tile itself is the nearest, however far away the position is.
    EXPECT_EQ(world->GetNearestTile(range.y + 500), tiles.back());
    EXPECT_EQ(world->GetNearestTile(range.x - 500), tiles.front());
    EXPECT_TRUE(world->IsInSpawnedTileRange(range.x, 0));
    EXPECT_TRUE(world->IsInSpawnedTileRange(range.y, 0));
    EXPECT_FALSE(world->IsInSpawnedTileRange(range.y + 0.01f, 0));
    // The second argument widens the range on the outside, and the widened edge still counts as
    // inside: 2 past the end passes with a margin of 2.
    EXPECT_TRUE(world->IsInSpawnedTileRange(range.y + 2, 2));
    EXPECT_FLOAT_EQ(world->TileWidth(forest), 10);
}

TEST_F(WorldTest, ATemplateLoadingByResourceHoldsGrowthAtItsEnd) {
    Write("Resources/ResourceMap.settings", R"({"guid": "0000000000000000000000000000e0f2",
        "type": "PelkCore.Resources.ResourceMap", "fields": {"m_Values": [{"AssetPath":
        "Assets/Resources/Loaded.template", "Guid": "0000000000000000000000000000e0f4",
        "AssetBundleName": "", "ResourcePath": "Loaded"}]}})");
    Write("Resources/Loaded.template", R"({"guid": "0000000000000000000000000000e0f4", "root": {"name": "Loaded",
        "components": [{"type": "Aerivo.Terrain.Tile"}], "children": [{"name": "Foreground",
        "components": [{"type": "Aerivo.Terrain.TileCurve", "fields": {"m_AnchorA": [-5, 0], "m_AnchorB": [5, 0]}}]}]}})");
    auto loaded = std::make_shared<StandardTileSet>();
    TileConfig byResource;
    // The entry has a resource and no prefab, so its tile cannot be built until the template has
    // loaded. The map above leads from this guid to the template.
    byResource.Resource = std::make_shared<PelkCore::Resources::ResourceReference>();
    byResource.Resource->SetGuid("0000000000000000000000000000e0f4");
    loaded->TileConfigs().push_back(byResource);
    AddSlot(MakeSet({{Flat("Near"), 100}}));
    AddSlot(loaded, false);
    AddSlot(MakeSet({{Flat("Other"), 100}}), false);
    AddSlot(MakeSet({{Flat("Another"), 100}}), false);
    world->SetOutlineStartIndex(0);
    Step();
    // Right of the first tile comes the loading slot: nothing beyond it yet; the left end grew on (slots 3, 2).
    ASSERT_EQ(world->ActiveTiles().back()->OutlineIndex, 1);
    // The slot already has its record, which holds the running request in place of a tile. This
    // keeps its place in the row, and growth on this side waits behind it.
    EXPECT_EQ(world->ActiveTiles().back()->Tile.Get(), nullptr);
    EXPECT_NE(world->ActiveTiles().back()->ResourceRequest, nullptr);
    // The range still ends at the right edge of the first tile, because a record without a tile
    // adds no width.
    EXPECT_NEAR(world->SpawnedTilesRange().y, 5, 1e-4f);
    EXPECT_LE(world->SpawnedTilesRange().x, -25);
    Step(2);
    EXPECT_GE(world->SpawnedTilesRange().y, 25);
    ASSERT_GE(world->ActiveTiles().size(), 2u);
    for (const auto& record : world->ActiveTiles()) {
        ASSERT_NE(record->Tile.Get(), nullptr);
        // The request is let go once its tile stands, so a record has either a request or a tile.
        EXPECT_EQ(record->ResourceRequest, nullptr);
        if (record->OutlineIndex == 1) {
            EXPECT_EQ(record->Tile->GetGameObject()->Name(), "Loaded(Clone)");
        }
    }
    // The editor's generate builds at once, the load included.
    world->MenuRegenerate();
    EXPECT_GE(world->SpawnedTilesRange().y, 25);
}

TEST_F(WorldTest, TheInitialSpawnCompletesAfterTheFirstTilesSpawners) {
    // The template lists the spawners in the reverse of their priority order, so a run in template
    // order would show up in the recorded calls.
    AddSlot(MakeSet({{Flat("Slow", Spawner("Late", "Low", 3) + ", " + Spawner("Early", "High", 1) + ", " +
                                       Spawner("Now", "Immediate")),
                      100}}));
    Step();
    EXPECT_FALSE(world->IsInitialSpawnComplete());
    const std::string tile = world->InitialActiveTileData()->Tile->GetGameObject()->Name();
    ASSERT_GE(RecordingSpawner::Calls.size(), 3u);
    // The seed at the end of the entry is not known here, so only the beginning is compared: rfind
    // from position 0 gives 0 exactly when the text starts with it.
    EXPECT_EQ(RecordingSpawner::Calls[0].rfind(tile + " Now seed", 0), 0u);
    EXPECT_EQ(RecordingSpawner::Calls[1], "Now done");
    EXPECT_EQ(RecordingSpawner::Calls[2].rfind(tile + " Early seed", 0), 0u);
    // Late alone waits three frames, so these two steps cannot finish it. The three after them
    // leave room for all the waits.
    Step(2);
    EXPECT_FALSE(world->IsInitialSpawnComplete());
    Step(3);
    EXPECT_TRUE(world->IsInitialSpawnComplete());
}

TEST_F(WorldTest, SlotsThatCannotBuildStopGrowthAtTheirEnd) {
    // Right of the start: a set with nothing to give; left of it: a template without a tile.
    Write("Tiles/NoTile.template", R"({"guid": "0000000000000000000000000000e0f5", "root": {"name": "NoTile"}})");
    auto noTile = MakeSet({{Engine::AssetDatabase::LoadAsset<GameObject>("0000000000000000000000000000e0f5"), 100}});
    auto empty = MakeSet({});
    AddSlot(noTile, false);
    AddSlot(MakeSet({{Flat("Start"), 100}}));
    AddSlot(empty, false);
    world->SetOutlineStartIndex(1);
    Step(3);
    // The slots that failed still have records, so they appear at the ends, and nothing is built
    // beyond them.
    EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "No prefab or resource available at outline index 2: Set"), 1u);
    // The two failures differ: the empty set is reported once, while the template without a tile
    // is tried and reported in each of the three steps.
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "Expected Tile component in NoTile"), 3u) << "tried every step";
    // Only the first tile counts for this, so neighbours that fail do not hold it up.
    EXPECT_TRUE(world->IsInitialSpawnComplete());
}

TEST_F(WorldTest, ATileWithoutWidthHaltsGrowthAtItsEndWithOneError) {
    AddSlot(MakeSet({{Flat("Wide"), 100}}));
    // Both ends of this curve lie at x = 2, so its width is 0. Such a tile never carries the range
    // any further, and growth that did not stop at it would never reach its goal.
    AddSlot(MakeSet({{WriteTile("Thin", 2, 0, 2, 1), 100}}));
    world->SetOutlineStartIndex(0);
    Step(3);
    // With two slots, slot 1 is the neighbour on both sides of slot 0, so the thin tile ends the
    // row at the left and at the right.
    EXPECT_EQ(Slots().back(), 1);
    EXPECT_EQ(Slots().front(), 1);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "has no width"), 2u) << "once for each end";
}

TEST_F(WorldTest, WithoutASlotToStartInNothingIsBuiltAndOneErrorSaysSo) {
    // The first round has no slots at all. The second has one that may not start and a start index
    // of 1, which lies outside a list of one.
    for (bool withSlots : {false, true}) {
        SCOPED_TRACE(withSlots);
        TearDown();
        SetUp();
        ClearLogs();
        if (withSlots) {
            AddSlot(MakeSet({{Flat("A"), 100}}), false);
            world->SetOutlineStartIndex(1);
        }
        Step(3);
        EXPECT_TRUE(world->ActiveTiles().empty());
        EXPECT_EQ(CountLogs(Engine::LogType::Error, "no slot to start in"), 1u);
        EXPECT_FALSE(world->IsInitialSpawnComplete());
        // With no tile built, a new game and a query still have to work.
        world->NewGame();
        EXPECT_EQ(world->GetNearestTile(0), nullptr);
    }
}

TEST_F(WorldTest, TheWorldIsCurrentWhileEnabled) {
    EXPECT_EQ(WorldController::Current(), world);
    EXPECT_EQ(world->Scene(), scene);
    EXPECT_EQ(world->CameraTransform(), cameraObject->GetTransform());
    // Disabling the component gives up its place as the current world, and enabling it takes the
    // place back.
    world->SetEnabled(false);
    EXPECT_EQ(WorldController::Current(), nullptr);
    world->SetEnabled(true);
    EXPECT_EQ(WorldController::Current(), world);
}

TEST_F(WorldTest, RandomRangesDrawUnlessTheUpperBoundIsBelowTheLower) {
    struct Case {
        int lower, upper;
        bool draws;
    };
    // Equal bounds return the lower one but still use up a draw, while 5 and 4 return 5 without
    // one. This matters because one draw more or less changes everything a seeded world picks
    // afterwards.
    for (const Case& c : {Case{0, 10, true}, Case{5, 5, true}, Case{5, 4, false}, Case{-3, -1, true}}) {
        SCOPED_TRACE(testing::Message() << c.lower << ".." << c.upper);
        Engine::RandomGenerator random(42);
        const int value = WorldController::RandomRange(random, c.lower, c.upper);
        if (c.upper > c.lower) {
            EXPECT_GE(value, c.lower);
            EXPECT_LT(value, c.upper);
        } else {
            EXPECT_EQ(value, c.lower);
        }
        Engine::RandomGenerator untouched(42);
        // A changed generator state is the sign that a draw was made; the value alone could not
        // show it for 5 and 5.
        EXPECT_EQ(random.GetState() != untouched.GetState(), c.draws);
        Engine::RandomGenerator floats(42);
        const float f = WorldController::RandomRange(floats, static_cast<float>(c.lower), static_cast<float>(c.upper));
        EXPECT_EQ(floats.GetState() != untouched.GetState(), c.draws);
        if (!c.draws) {
            EXPECT_EQ(f, static_cast<float>(c.lower));
        }
    }
    // A seed of 0 is replaced through the reference by the one picked, so the caller can store it.
    // Other seeds, such as 77, stay and go straight to the generator.
    int seed = 0;
    WorldController::GetRandom(seed);
    EXPECT_GT(seed, 0);
    int kept = 77;
    Engine::RandomGenerator fromSeed = WorldController::GetRandom(kept);
    EXPECT_EQ(kept, 77);
    EXPECT_EQ(fromSeed.GetState(), Engine::RandomGenerator(77).GetState());
}

// Steps a seeded world at flight speed through several shifts and folds what it built into one number.
TEST_F(WorldTest, ASeededRunRepeatsExactly) {
    std::vector<std::pair<Engine::Asset<GameObject>, int>> choices = {
        {WriteTile("Low", -5, 0, 5, 1), 100}, {WriteTile("High", -8, 1, 8, -1), 50}, {Flat("Flat"), 25}};
    for (int i = 0; i < 6; ++i)
        AddSlot(MakeSet(choices), i % 2 == 0);
    world->SetWorldWrapWidth(100);
    uint64_t hash = 1469598103934665603ull;
    // Takes a value as eight bytes, the lowest first, and multiplies after each one. Order
    // therefore counts: the same tiles in another order give another number.
    auto fold = [&hash](int64_t value) {
        for (int b = 0; b < 8; ++b) {
            hash ^= static_cast<uint64_t>(value >> (8 * b)) & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    float x = 0;
    for (int frame = 0; frame < 900; ++frame) {
        // Half a unit a frame makes 450 units in 900 frames, so x is brought back by 100 four
        // times.
        x += 30.0f / 60.0f;
        // The stand-in camera does not shift itself: follow the world's shift by hand.
        if (x > 100) x -= 100;
        MoveCamera(x);
        Step();
        for (const auto& record : world->ActiveTiles()) {
            fold(record->OutlineIndex);
            if (Tile* tile = record->Tile.Get()) {
                // Positions are rounded to thousandths, which keeps most tiny floating-point
                // differences out of the result.
                fold(static_cast<int64_t>(std::lround(tile->Transform()->Position().x * 1000)));
                fold(static_cast<int64_t>(std::lround(tile->Transform()->Position().y * 1000)));
                // The length of the name stands in for the choice of tile; it tells Low from the
                // other two, which are equally long.
                fold(static_cast<int64_t>(tile->GetGameObject()->Name().size()));
            }
        }
    }
    // The seeds go in last, so a change in how they are drawn shows even where the tiles happen to
    // match.
    for (int seed : world->OutlineRandomSeeds())
        fold(seed);
    // A change here means a seeded world no longer builds what it built before.
    EXPECT_EQ(hash, 1538187374143756247ull);
}

} // namespace WorldTests
