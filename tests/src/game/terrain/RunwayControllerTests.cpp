/*
 * Checks how the runway controller lays runway pieces and an airport around a plane, removes them
 * again, and turns touches into landings. The fixture writes small meshes, templates and settings
 * into a test project, then makes a still camera and a world with one fixed biome. Opened builds
 * the controller and the flying scene, runs one step for the opening spawn and adds the plane
 * afterwards. From there a test moves the camera or plane, sets the plane's state, steps, and
 * compares the pieces' ends, the airport or the plane's new state. Most expected numbers follow
 * from the opening layout, four pieces from -8 to 8 and an airport centred at -2.
 */
#include "AuthoredFields.h"
#include "MapTest.h"
#include "TouchSteps.h"

#include "src/game/flying/CameraController.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/terrain/Airport.h"
#include "src/game/terrain/AirportSettings.h"
#include "src/game/terrain/Runway.h"
#include "src/game/terrain/RunwayArrow.h"
#include "src/game/terrain/RunwayController.h"
#include "src/game/terrain/WorldController.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"
#include "engine/data/AssetDatabase.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using Aerivo::Flying::FlyingSceneState;
using Aerivo::Flying::PlaneController;
using Aerivo::Flying::PlaneControllerState;
using Aerivo::Terrain::BiomeType;
using Aerivo::Terrain::Runway;
using Aerivo::Terrain::RunwayController;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// A world that answers one biome everywhere and streams nothing.
class FixedBiomeWorld : public Aerivo::Terrain::WorldController {
public:
    // Tests change this while running. Unknown holds the opening spawn back.
    BiomeType biome = BiomeType::Beach;
    BiomeType GetBiomeAt(float) override { return biome; }

protected:
    void Update() override {}
    void LateUpdate() override {}
};

// The flying scene at its smallest: a 200 x 100 pixel screen and an orthographic flight camera at (0, 0, -10) that
// sees x -10..10 and y -5..5 at depth 0 (ten pixels per unit, the origin at pixel (100, 50)); a world with ground
// level 0; runway pieces 4 long whose mesh fills them; an airport 2 wide; a plane with a 1 x 1 box.
// The flight camera where the test puts it: it never follows the plane.
class StillCamera : public Aerivo::Flying::CameraController {
protected:
    void LateUpdate() override {}
};

class RunwayTest : public Support::MapTest {
public:
    void SetUp() override {
        MapTest::SetUp();
        Engine::Screen::SetResolution(200, 100);
        // Mesh 1 is the runway piece, 4 wide with its top at y 0. Mesh 2 is a centred 1 x 1
        // square, used for the airport and the plane.
        Write("Mesh.mesh", R"({"meshes": [{"id": 1, "vertices": [[-2, -0.5], [2, -0.5], [2, 0], [-2, 0]],
                                           "triangles": [0, 1, 2, 0, 2, 3]},
                                          {"id": 2, "vertices": [[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5], [-0.5, 0.5]],
                                           "triangles": [0, 1, 2, 0, 2, 3]}]})");
        // The templates refer to the mesh file by this guid.
        Write("Mesh.mesh.meta", R"({"guid": "0000000000000000000000000000a001"})");
        // The size is given relative to the piece's own x, so a piece at x = 2 reaches from 0 to
        // 4, the same span that its mesh draws.
        WriteTemplate("Runway", "0000000000000000000000000000a002",
                      R"({"type": "Aerivo.Terrain.Runway", "fields": {"m_SizeX": [-2, 2]}})", 1);
        // The square of width 1 is drawn at double width to match the size of -1 to 1.
        WriteTemplate("Airport", "0000000000000000000000000000a003",
                      R"({"type": "Aerivo.Terrain.Airport", "fields": {"m_SizeX": [-1, 1]}})", 2, "[2, 1, 1]");
        // It has a mesh but neither a Runway nor an Airport component, for the test of broken
        // templates.
        WriteTemplate("Bare", "0000000000000000000000000000a004", "", 1);
        // The trigger box sits on the child and is 2 x 2 units, which at scale 1 covers 20 x 20
        // pixels of this screen.
        Write("Arrow.template", R"({"guid": "0000000000000000000000000000a005", "root": {"id": 1, "name": "Arrow",
            "components": [{"type": "Aerivo.Terrain.RunwayArrow", "fields": {"m_Priority": 100}}],
            "children": [{"id": 2, "name": "Scale", "components": [
                {"type": "Engine.BoxCollider2D", "fields": {"m_IsTrigger": true, "m_Size": [2, 2]}}]}]}})");
        m_Settings = Settings("0000000000000000000000000000a002", "0000000000000000000000000000a003");
        // The game's biome settings: the forest lays pieces 2 long (the runway template at half width).
        WriteTemplate("ShortRunway", "0000000000000000000000000000a007",
                      R"({"type": "Aerivo.Terrain.Runway", "fields": {"m_SizeX": [-1, 1]}})", 1, "[0.5, 1, 1]");
        m_ForestSettings = Settings("0000000000000000000000000000a007", "0000000000000000000000000000a003");
        WriteSettings("Resources/SubmoduleMap.settings", "0000000000000000000000000000a010",
                      "PelkCore.Submodules.SubmoduleMap",
                      R"("Elements": [{"SubmoduleName": "Aerivo", "SubmodulePath": "Assets/Aerivo",
                                       "SubmoduleType": "Aerivo.ContentInfo"}])");
        WriteSettings("Resources/SceneMap.settings", "0000000000000000000000000000a011", "PelkCore.Scenes.SceneMap",
                      R"("Values": [])");
        // The resource map ties the path BiomeSettings to the guid ending in a013, and the
        // settings file written after it carries that same guid. The two must stay equal for the
        // lookup to find the file.
        WriteSettings("Resources/ResourceMap.settings", "0000000000000000000000000000a012",
                      "PelkCore.Resources.ResourceMap",
                      R"("m_Values": [{"AssetPath": "Assets/Aerivo/_Resources_/BiomeSettings.settings",
                          "Guid": "0000000000000000000000000000a013", "ResourcePath": "BiomeSettings"}])");
        // The forest's settings have to be loaded before this point, because their guid goes into
        // the text. The ocean has an entry without settings and the beach has no entry, which
        // gives two different ways to end up with the default.
        WriteSettings("Resources/BiomeSettings.settings", "0000000000000000000000000000a013",
                      "Aerivo.Terrain.BiomeSettings",
                      R"("m_Biomes": [{"BiomeType": "Forest", "AirportSettings": {"guid": ")" +
                          m_ForestSettings->Guid() + R"("}}, {"BiomeType": "Ocean"}])");

        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->GetTransform()->SetPosition({0, 0, -10});
        m_Camera = cameraObject->AddComponent<Engine::Camera>();
        m_Camera->SetOrthographic(true);
        cameraObject->AddComponent<StillCamera>();
        m_World = GameObject::Create("World")->AddComponent<FixedBiomeWorld>();
        m_World->SetGroundLevel(0.0f);
    }

    // A template whose root carries the component (JSON, or none) and a child with a mesh renderer drawing the mesh
    // of that id at that scale.
    void WriteTemplate(const std::string& name, const std::string& guid, const std::string& component, int mesh,
                       const std::string& scale = "[1, 1, 1]") {
        // Doubled braces stand for single ones in the format string. An empty component text
        // leaves the root's list empty. The scale goes on the child that draws, so the root keeps
        // scale 1 and the authored sizes hold unchanged.
        Write(name + ".template",
              Engine::Format(R"({{"guid": "{0}", "root": {{"id": 1, "name": "{1}", "components": [{2}],
                  "children": [{{"id": 2, "name": "Look", "transform": {{"id": 3, "scale": {3}}},
                      "components": [{{"type": "Engine.MeshFilter", "fields": {{"m_SharedMesh":
                          {{"guid": "0000000000000000000000000000a001", "id": {4}}}}}}}, {{"type": "Engine.MeshRenderer"}}]}}]}}}})",
                             guid, name, component, scale, mesh));
    }

    Engine::Asset<Aerivo::Terrain::AirportSettings> Settings(const std::string& runway, const std::string& airport) {
        // Counting from 100 keeps the number at three digits, so the guid has the full 32
        // characters and differs for each call within a test: b100, b101 and so on.
        const std::string guid = "0000000000000000000000000000b" + std::to_string(100 + m_SettingsCount++);
        WriteSettings("Settings" + guid + ".settings", guid, "Aerivo.Terrain.AirportSettings",
                      "\"RunwayPrefab\": {\"guid\": \"" + runway + "\"}, \"AirportPrefab\": {\"guid\": \"" + airport +
                          "\"}");
        return Engine::AssetDatabase::LoadAsset<Aerivo::Terrain::AirportSettings>(guid);
    }

    RunwayController* MakeController(Engine::Asset<Aerivo::Terrain::AirportSettings> settings = nullptr,
                                     bool arrow = false) {
        GameObject* object = GameObject::Create("Runways");
        // The object stays inactive until the settings and the arrow are in place, so that the
        // controller does not start without them.
        object->SetActive(false);
        m_Controller = object->AddComponent<RunwayController>();
        // Without settings of its own a test gets the fixture's default ones.
        m_Controller->SetDefaultAirportSettings(settings ? settings : m_Settings);
        if (arrow)
            m_Controller->SetArrowPrefab(
                Engine::AssetDatabase::LoadAsset<GameObject>("0000000000000000000000000000a005"));
        object->SetActive(true);
        return m_Controller;
    }
    // Kept apart from MakeController because the opening spawn waits for the scene, and some tests
    // look at the time before it.
    void MakeScene() { m_Scene = GameObject::Create("Scene")->AddComponent<Aerivo::Flying::FlyingSceneController>(); }
    // The controller after its opening spawn, with the flying scene, and a plane when asked.
    RunwayController* Opened(bool withPlane = true, bool arrow = false) {
        MakeController(nullptr, arrow);
        MakeScene();
        // One step is enough for the opening spawn. The plane comes after it, so the opening
        // layout does not depend on where the plane stands.
        Step();
        if (withPlane) MakePlane({0, 0});
        return m_Controller;
    }
    // A plane that stays where the test puts it (no speed in any state); by default it neither flies nor needs
    // runway (a plane left Unknown stops on the runway when it starts).
    PlaneController* MakePlane(Vector2 position, PlaneControllerState state = PlaneControllerState::TakingOff) {
        GameObject* object = GameObject::Create("Plane");
        object->GetTransform()->SetPosition({position.x, position.y, 0});
        m_Plane = Support::AddAuthored<PlaneController>(
            object, R"({"m_TakeOffSpeed": 0, "m_LandingSpeed": 0, "m_BaseFlightSpeed": 0, "m_ActiveFlightSpeed": 0})");
        // Set before the plane's first step, so that it does not start out as Unknown.
        m_Plane->SetState(state);
        // The look gives the plane its 1 x 1 box, half a unit to each side of its position. The
        // touch tests count on that extent.
        WriteTemplate("PlaneLook", "0000000000000000000000000000a006", "", 2);
        Engine::Object::Instantiate(
            Engine::AssetDatabase::LoadAsset<GameObject>("0000000000000000000000000000a006").get(),
            object->GetTransform());
        return m_Plane;
    }
    void MoveCamera(float x) { m_Camera->GetTransform()->SetPosition({x, 0, -10}); }

    // (left end, right end) of every piece, in the order laid.
    std::vector<std::pair<float, float>> Pieces() const {
        std::vector<std::pair<float, float>> pieces;
        for (Runway* runway : m_Controller->SpawnedRunways())
            pieces.emplace_back(runway->MinX(), runway->MaxX());
        return pieces;
    }
    void Play(const std::vector<Support::TouchStep>& steps) { Support::PlayTouches(Host(), steps); }

    Engine::Asset<Aerivo::Terrain::AirportSettings> m_Settings;
    Engine::Asset<Aerivo::Terrain::AirportSettings> m_ForestSettings;
    Engine::Camera* m_Camera = nullptr;
    FixedBiomeWorld* m_World = nullptr;
    // These pointers keep nothing alive. After a test destroys the objects they dangle until the
    // matching Make call sets them again.
    RunwayController* m_Controller = nullptr;
    Aerivo::Flying::FlyingSceneController* m_Scene = nullptr;
    PlaneController* m_Plane = nullptr;
    int m_SettingsCount = 0;
};

using PieceList = std::vector<std::pair<float, float>>;

TEST_F(RunwayTest, OpeningSpawnWaitsForABiomeAndTheSceneThenLaysPiecesAndTheAirportAroundZero) {
    // Two conditions are held back one after the other: first the biome is unknown, then it is
    // known but the flying scene is missing.
    m_World->biome = BiomeType::Unknown;
    MakeController();
    Step(3);
    m_World->biome = BiomeType::Beach;
    Step(3);
    EXPECT_FALSE(m_Controller->IsReady()) << "no flying scene yet";
    EXPECT_FALSE(m_Controller->HasActiveRunway());
    // Without an airport the position reads as (1000, 0).
    EXPECT_EQ(m_Controller->AiportPosition(), Vector2(1000, 0));

    MakeScene();
    Step();
    ASSERT_TRUE(m_Controller->IsReady());
    // Two pieces meet at 0; each first one ended less than 10 beyond its edge of the view (+-10), so one more each.
    EXPECT_EQ(Pieces(), (PieceList{{0, 4}, {-4, 0}, {4, 8}, {-8, -4}}));
    ASSERT_TRUE(m_Controller->HasAirport());
    // The airport is 2 wide and centred at -2, so it covers -3 to -1 on the piece left of zero.
    EXPECT_FLOAT_EQ(m_Controller->Airport()->MinX(), -3.0f);
    EXPECT_EQ(m_Controller->AiportPosition(), Vector2(-2, 0));
    // The range runs from the lowest left end to the highest right end, whatever the order in
    // which the pieces were laid.
    EXPECT_EQ(m_Controller->SpawnedRange(), Vector2(-8, 8));
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(RunwayTest, OverTheRunwayIsStrictlyBetweenItsEnds) {
    MakeController();
    // Asked before the scene exists, when nothing has been laid.
    EXPECT_FALSE(m_Controller->IsOverRunway({0, 0, 0})) << "no pieces";
    MakeScene();
    Step();
    for (const auto& [x, over] : std::vector<std::pair<float, bool>>{
             {-8.0f, false}, {8.0f, false}, {-7.99f, true}, {7.99f, true}, {0.0f, true}, {9.0f, false}})
        EXPECT_EQ(m_Controller->IsOverRunway({x, 100, 5}), over) << x;
}

TEST_F(RunwayTest, SpawnAltitudeFollowsThePlanesFlightFloor) {
    MakeController();
    // Without a plane the altitude is 0. With a flight floor of 2 it lies 1.25 above that floor.
    EXPECT_EQ(m_Controller->MinSpawnAltitude(), 0.0f);
    MakePlane({0, 0})->SetFlightFloor(2.0f);
    EXPECT_FLOAT_EQ(m_Controller->MinSpawnAltitude(), 3.25f);
}

TEST_F(RunwayTest, APlaneOnTheGroundGetsRunwayOnTheSideItFaces) {
    using Side = RunwayController::Side;
    // {x of the plane's right vector, side}: x 0 faces right.
    for (const auto& [x, side] : std::vector<std::pair<float, Side>>{
             {1.0f, Side::Right}, {0.0f, Side::Right}, {-0.0f, Side::Right}, {-1e-6f, Side::Left}, {-1.0f, Side::Left}})
        EXPECT_EQ(RunwayController::SideFacing({x, 1, 0}), side) << x;

    // {plane's right vector, whether the right end grows}
    for (const auto& [right, growsRight] :
         std::vector<std::pair<Vector3, bool>>{{{1, 0, 0}, true}, {{-1, 0, 0}, false}, {{-0.1f, 1, 0}, false}}) {
        // Each case builds the whole scene anew, so that both ends start at -8 and 8.
        Opened(true);
        // The third case points almost straight up but slightly left. The sign of x decides, not
        // its size.
        m_Plane->GetTransform()->SetRight(right);
        // A stopped plane stands on the ground and needs runway, unlike the TakingOff state that
        // MakePlane gives it.
        m_Plane->SetState(PlaneControllerState::Stopped);
        MoveCamera(5);
        Step();
        const Vector2 range = m_Controller->SpawnedRange();
        // One step adds one piece of length 4 on the side faced, so 8 becomes 12 or -8 becomes -12
        // while the other end stays.
        EXPECT_EQ(range, growsRight ? Vector2(-8, 12) : Vector2(-12, 8)) << right.x << ", " << right.y;
        // The old controller, plane and scene go at once, so that they do not act in the next
        // case.
        Engine::Object::DestroyImmediate(m_Controller->GetGameObject());
        Engine::Object::DestroyImmediate(m_Plane->GetGameObject());
        Engine::Object::DestroyImmediate(m_Scene->GetGameObject());
        // The opening spawn measures against the view, so the camera has to be back at 0 before
        // the next one.
        MoveCamera(0);
    }
}

TEST_F(RunwayTest, AJointInsideTheViewSlidesUpFromBelowOneBeyondItIsPlacedAtOnce) {
    Opened(true);
    // The pieces are listed in the order laid, so index 2 is the one from 4 to 8, the second on
    // the right.
    Runway* slid = m_Controller->SpawnedRunways()[2]; // joint at 4, inside the view
    EXPECT_GT(slid->Transform()->Position().y, -2.0f);
    EXPECT_LT(slid->Transform()->Position().y, -1.0f) << "started 2 below and rose one step";
    // The first piece was not joined to another and lies at ground level from the start.
    EXPECT_EQ(m_Controller->SpawnedRunways()[0]->Transform()->Position().y, 0.0f);
    const float x = slid->Transform()->Position().x;
    m_Controller->Shift({-1, 0}); // the world re-centres during the slide: the piece's place goes along
    // Sixty steps are one second, long enough for the slide to end.
    Step(60);
    EXPECT_FLOAT_EQ(slid->Transform()->Position().x, x - 1);
    EXPECT_EQ(slid->Transform()->Position().y, 0.0f) << "ends exactly on its place";
    // Undoes the shift, so that the right end is back at 8 for the next part.
    m_Controller->Shift({1, 0});

    // With the view's right edge at 4 the next joint (8) lies beyond it.
    MoveCamera(-6);
    // A stopped plane facing right asks for one more piece at the right end.
    m_Plane->SetState(PlaneControllerState::Stopped);
    Step();
    ASSERT_EQ(Pieces().size(), 5u);
    EXPECT_EQ(Pieces().back(), std::make_pair(8.0f, 12.0f));
    EXPECT_EQ(m_Controller->SpawnedRunways().back()->Transform()->Position().y, 0.0f);
}

TEST_F(RunwayTest, TakingOffLaysNothingAndKeepsTheLowFlightTimer) {
    Opened(true);
    // The time is set far beyond what the test lasts, so the timer cannot run out and lay runway
    // by itself.
    m_Controller->SetMinTimeBelowSpawnAltitude(100.0f);
    // The runway ends at 8, so the plane at 9 is just past it, and low enough for the timer to
    // run.
    m_Plane->GetTransform()->SetPosition({9, 0.5f, 0}); // beyond the runway, low
    m_Plane->SetState(PlaneControllerState::Flying);
    Step(6);
    const float timer = m_Controller->BelowSpawnAltitudeAccumulator();
    EXPECT_GT(timer, 0.0f);
    // With the view moved to the right a plane on the ground would get another piece, as the
    // facing test shows. A plane taking off gets none.
    MoveCamera(5);
    m_Plane->SetState(PlaneControllerState::TakingOff);
    Step(10);
    // The timer neither runs on nor goes back to 0 during the take-off.
    EXPECT_EQ(m_Controller->BelowSpawnAltitudeAccumulator(), timer);
    EXPECT_EQ(m_Controller->SpawnedRange(), Vector2(-8, 8));
}

TEST_F(RunwayTest, FlyingLowBesideTheRunwayLaysItAheadOnlyAfterTheTimeIsExceeded) {
    Opened(true);
    m_Controller->SetMinTimeBelowSpawnAltitude(0.5f);
    // Far from the runway: it goes, being out of view and distant.
    MoveCamera(100);
    // The pieces' centres lie between -6 and 6, at least 94 from the plane.
    m_Plane->GetTransform()->SetPosition({100, 0.5f, 0});
    m_Plane->SetState(PlaneControllerState::Flying);
    StepWithDelta(0.25);
    EXPECT_FALSE(m_Controller->HasActiveRunway());
    StepWithDelta(0.25);
    // Two steps of 0.25 add up to exactly 0.5 in floating point, so this really tests equality.
    // The third step brings the timer to 0.75, past the limit.
    EXPECT_EQ(m_Controller->BelowSpawnAltitudeAccumulator(), 0.5f);
    EXPECT_FALSE(m_Controller->HasActiveRunway()) << "exactly the time is not enough";
    StepWithDelta(0.25);
    ASSERT_TRUE(m_Controller->HasActiveRunway());
    Runway* first = m_Controller->SpawnedRunways()[0];
    // The camera at 100 sees 90 to 110, and the new piece starts at that right edge.
    EXPECT_FLOAT_EQ(first->MinX(), 110.0f) << "just outside the view ahead";
    // Its mesh touches the view's edge: it counts as in view and stays.
    Step(5);
    ASSERT_FALSE(m_Controller->SpawnedRunways().empty());
    // The same pointer shows that the piece itself stayed and was not removed and laid again.
    EXPECT_EQ(m_Controller->SpawnedRunways()[0], first);
}

TEST_F(RunwayTest, PiecesFartherThanFiftyFromThePlaneGo) {
    Opened(false);
    // The camera is still at 0 and sees all four pieces, so it is the distance alone that removes
    // two of them. Those centred at -2 and -6 are 52 and 56 away.
    MakePlane({50, 0});
    Step();
    // Piece centres 2, -2, 6, -6: 48 and 44 from the plane stay.
    EXPECT_EQ(Pieces(), (PieceList{{0, 4}, {4, 8}}));
}

TEST_F(RunwayTest, TheAirportSurvivesOutOfViewUntilTheFlightAndStaysOnTheRunwaysEnds) {
    Opened(false);
    MakePlane({5, 0});
    MoveCamera(10); // sees 0..20: the pieces right of 0, not the airport at -3..-1
    Step(3);
    EXPECT_TRUE(m_Controller->HasAirport()) << "out of view outside the flight";
    // The same view as before, but now the scene is in its flight, and being out of view is enough
    // to remove the airport.
    m_Scene->SetState(FlyingSceneState::Flying);
    Step();
    EXPECT_FALSE(m_Controller->HasAirport()) << "out of view in the flight";

    m_Scene->SetState(FlyingSceneState::ShowingMoments);
    // Taxiing to the airport makes the controller lay one again if there is none.
    m_Plane->SetState(PlaneControllerState::TaxiingToAirport);
    Step();
    ASSERT_TRUE(m_Controller->HasAirport()) << "back ahead of the landed plane";
    // The camera at 10 sees up to 20, so the airport starts at the view's right edge.
    EXPECT_FLOAT_EQ(m_Controller->Airport()->MinX(), 20.0f);
    // Takes the plane out of taxiing, so that an airport removed in the loop below is not replaced
    // in the same step.
    m_Plane->SetState(PlaneControllerState::Unknown);

    // {airport x, stays}: its x within the range of the pieces, ends included.
    const Vector2 range = m_Controller->SpawnedRange();
    for (const auto& [x, stays] :
         std::vector<std::pair<float, bool>>{{range.y, true}, {range.x, true}, {range.y + 0.01f, false}}) {
        // Brings the airport back if an earlier case lost it, so the cases do not depend on their
        // order.
        if (!m_Controller->HasAirport()) {
            m_Plane->SetState(PlaneControllerState::TaxiingToAirport);
            Step();
            m_Plane->SetState(PlaneControllerState::Unknown);
        }
        ASSERT_TRUE(m_Controller->HasAirport());
        // The airport is moved by hand, and the next step compares its x with the ends of the
        // runway.
        m_Controller->Airport()->Transform()->SetPosition({x, 0, 0});
        Step();
        EXPECT_EQ(m_Controller->HasAirport(), stays) << x;
    }
}

TEST_F(RunwayTest, ATouchBelowTheLowPlaneOverTheRunwayLandsIt) {
    // The plane at (2, 0.5) shows at pixel (120, 55); its box covers pixels 115..125 by 50..60.
    struct Case {
        float x, y;
        bool lands;
        const char* what;
    };
    // The last case touches pixel y 52, which is below the plane's centre at 55 but inside its
    // box. A touch on the plane itself is not a request to land.
    const std::vector<Case> cases = {{150, 20, true, "below"},
                                     {150, 55, false, "at the plane's height"},
                                     {150, 80, false, "above"},
                                     {121, 52, false, "on the plane"}};
    Opened(true);
    for (const Case& c : cases) {
        // A landing in an earlier case changes the plane's state and may move it, so both are set
        // again for each case.
        m_Plane->GetTransform()->SetPosition({2, 0.5f, 0});
        m_Plane->SetState(PlaneControllerState::Flying);
        Play({{0, 1, "began", c.x, c.y}, {1, 1, "ended", c.x, c.y}});
        Step(3);
        EXPECT_EQ(m_Plane->State() == PlaneControllerState::Landing, c.lands) << c.what;
    }
    // Too high, or beside the runway: no landing.
    for (const Vector3& position : {Vector3(2, 2, 0), Vector3(30, 0.5f, 0)}) {
        // Touching at pixel y 5 would be low enough to land, so what prevents it here is the
        // plane's position: too high at y 2, or past the runway's end at x 30.
        m_Plane->GetTransform()->SetPosition(position);
        m_Plane->SetState(PlaneControllerState::Flying);
        Play({{0, 1, "began", 150, 5}, {1, 1, "ended", 150, 5}});
        Step(3);
        EXPECT_EQ(m_Plane->State(), PlaneControllerState::Flying) << position.x << ", " << position.y;
    }
}

TEST_F(RunwayTest, AFingerDraggedAndLiftedByTheLowPlaneOverTheRunwayLandsItATapDoesNot) {
    // The finger goes down above the plane, which the runway leaves to it, and lifts 0.5 s later (no tap) or at once.
    struct Case {
        Vector2 position;
        int frames;
        bool lands;
        const char* what;
    };
    const std::vector<Case> cases = {{{2, 0.5f}, 30, true, "a drag, low over the runway"},
                                     {{2, 0.5f}, 1, false, "a tap"},
                                     {{2, 2}, 30, false, "a drag at the minimum altitude"},
                                     {{30, 0.5f}, 30, false, "a drag beside the runway"}};
    Opened(true);
    for (const Case& c : cases) {
        // Stopping first takes the plane out of a landing from the case before, so that each case
        // begins a new flight.
        m_Plane->SetState(PlaneControllerState::Stopped);
        m_Plane->GetTransform()->SetPosition({c.position.x, c.position.y, 0});
        m_Plane->SetState(PlaneControllerState::Flying);
        Step();
        // The finger stays at pixel y 80, above the plane at 55, so the touch below the plane
        // cannot be what lands it. Lifting after 30 frames makes it a drag of half a second, after
        // 1 frame a tap.
        Play({{1, 1, "began", 150, 80}, {1 + c.frames, 1, "ended", 150, 80}});
        // Runs past the frame in which the finger lifts, which is 1 plus the case's frames.
        Step(c.frames + 2);
        EXPECT_EQ(m_Plane->State() == PlaneControllerState::Landing, c.lands) << c.what;
    }
}

TEST_F(RunwayTest, TheArrowShowsAfterTheTimeOverTheRunwayFollowsTheViewAndLandsWhenPressed) {
    Opened(true, true);
    m_Controller->SetMinTimeOverRunway(0.5f);
    // Low over the runway, below the arrow's place on screen so a touch on the arrow is above the plane.
    m_Plane->GetTransform()->SetPosition({3, -0.2f, 0});
    m_Plane->SetState(PlaneControllerState::Flying);
    // As in the low flight test, two steps of 0.25 reach exactly 0.5, and the arrow appears with
    // the third.
    StepWithDelta(0.25);
    StepWithDelta(0.25);
    EXPECT_EQ(m_Controller->Arrow(), nullptr) << "exactly the time is not enough";
    StepWithDelta(0.25);
    ASSERT_NE(m_Controller->Arrow(), nullptr);
    EXPECT_EQ(m_Controller->Arrow()->State(), Aerivo::UI::Button::ButtonState::Active);
    MoveCamera(1);
    // Gives the arrow half a second to reach its new place.
    Step(30);
    EXPECT_EQ(m_Controller->Arrow()->Transform()->Position(), Vector3(1, 0, 0.5f)) << "the view's centre x";

    // Pixel (100, 50) is the middle of the screen, where the arrow stands now that it follows the
    // view's centre.
    Play({{0, 1, "began", 100, 50}, {1, 1, "ended", 100, 50}});
    Step(3);
    // Landed: a plane this slow and this low is already on its way past the airport.
    EXPECT_GE(static_cast<int>(m_Plane->State()), static_cast<int>(PlaneControllerState::Landing))
        << static_cast<int>(m_Plane->State());

    // Stopping ends the low flight over the runway. A second of steps then leaves the arrow time
    // to hide.
    m_Plane->SetState(PlaneControllerState::Stopped);
    Step(60);
    EXPECT_EQ(m_Controller->Arrow()->State(), Aerivo::UI::Button::ButtonState::Hidden) << "hidden off the low flight";
}

TEST_F(RunwayTest, ShiftMovesThePiecesAndTheAirportButNotTheController) {
    Opened(false);
    m_Controller->Shift({3, 1});
    // Each end moves by 3, and the order in the list stays the order laid.
    EXPECT_EQ(Pieces(), (PieceList{{3, 7}, {-1, 3}, {7, 11}, {-5, -1}}));
    EXPECT_EQ(m_Controller->SpawnedRunways()[0]->Transform()->Position().y, 1.0f);
    EXPECT_EQ(m_Controller->AiportPosition(), Vector2(1, 1));
    // The pieces are children of the controller, so moving it as well would carry them along a
    // second time.
    EXPECT_EQ(m_Controller->Transform()->Position(), Vector3::Zero());

    // A sudden move of the controller between PreShift and PostShift is passed on to what it laid.
    m_Controller->PreShift();
    m_Controller->Transform()->SetPosition({0, 2, 0});
    m_Controller->PostShift();
    // In x the piece's centre was at 2 and has moved by 3 to 5. In y it had 1 from the first
    // shift, then 2 as a child and 2 from PostShift, which also makes 5.
    EXPECT_EQ(m_Controller->SpawnedRunways()[0]->Transform()->Position(), Vector3(5, 5, 0))
        << "carried 2 up as a child, then shifted 2 up";
}

TEST_F(RunwayTest, PiecesAndTheAirportArePlacedByTheirEnds) {
    // The templates are instantiated directly, without a controller, so nothing else moves them.
    GameObject* piece = Engine::Object::Instantiate(
        Engine::AssetDatabase::LoadAsset<GameObject>("0000000000000000000000000000a002").get());
    GameObject* airport = Engine::Object::Instantiate(
        Engine::AssetDatabase::LoadAsset<GameObject>("0000000000000000000000000000a003").get());
    auto* runway = piece->GetComponent<Runway>();
    auto* building = airport->GetComponent<Aerivo::Terrain::Airport>();
    piece->GetTransform()->SetPosition({0, 3, 1});
    runway->SetMinX(10);
    // The left end lies 2 left of the piece's position, so an end at 10 puts the position at 12.
    // The height and depth stay.
    EXPECT_EQ(piece->GetTransform()->Position(), Vector3(12, 3, 1));
    EXPECT_EQ(runway->MaxX(), 14.0f);
    runway->SetMaxX(0);
    // With the right end at 0 the piece of length 4 starts at -4.
    EXPECT_EQ(runway->MinX(), -4.0f);
    building->SetMinX(10);
    EXPECT_EQ(building->MaxX(), 12.0f) << "10 + its width";

    // The authoring defaults come from the renderers: the piece's mesh spans 4, the airport's 1-wide mesh is drawn
    // at double width.
    runway->SetSizeX({});
    runway->Reset();
    EXPECT_EQ(runway->SizeX(), Vector2(-2, 2));
    building->Reset();
    EXPECT_EQ(building->SizeX(), Vector2(-1, 1)) << "the 1-wide mesh at double width";
    airport->GetComponentInChildren<Engine::MeshRenderer>()->GetGameObject()->SetActive(false);
    building->Reset();
    EXPECT_EQ(building->SizeX(), Vector2(-1, 1)) << "inactive renderers count";
}

TEST_F(RunwayTest, PiecesTakeTheSettingsOfTheBiomeUnderTheirEndElseTheDefault) {
    // {biome, settings}: the forest names its own; the ocean has none, the beach no entry.
    for (const auto& [biome, forest] : std::vector<std::pair<BiomeType, bool>>{
             {BiomeType::Forest, true}, {BiomeType::Ocean, false}, {BiomeType::Beach, false}}) {
        // The biome is set before the opening spawn, because a piece takes its settings when it is
        // laid.
        m_World->biome = biome;
        Opened(false);
        EXPECT_EQ(m_Controller->AirportSettingsAt(0.0f), forest ? m_ForestSettings.get() : m_Settings.get());
        // The first piece starts at 0, so its right end is its length: 2 from the forest's
        // template, 4 from the default one.
        EXPECT_EQ(m_Controller->SpawnedRunways()[0]->MaxX(), forest ? 2.0f : 4.0f);
        Engine::Object::DestroyImmediate(m_Controller->GetGameObject());
        Engine::Object::DestroyImmediate(m_Scene->GetGameObject());
    }
    // The world is switched off after the controller is made, and the lookup must then fall back
    // to the default settings.
    MakeController();
    m_World->GetGameObject()->SetActive(false);
    EXPECT_EQ(m_Controller->AirportSettingsAt(0.0f), m_Settings.get()) << "without a world";
}

TEST_F(RunwayTest, BrokenTemplatesOrMissingSettingsLayNothingAndSayItOnce) {
    // {runway template, airport template, error naming it}
    struct Case {
        const char* runway;
        const char* airport;
        const char* error;
        bool pieces;
    };
    // A runway template without a length stops the laying altogether, while a bad airport template
    // still leaves the pieces. The last case names guids that the fixture gives to no template.
    const std::vector<Case> cases = {
        {"0000000000000000000000000000a004", "0000000000000000000000000000a003", "'Bare' has no length", false},
        {"0000000000000000000000000000a002", "0000000000000000000000000000a004", "'Bare' has no Airport", true},
        {"0000000000000000000000000000a0ff", "0000000000000000000000000000a0fe", "no runway is laid", false},
    };
    for (const Case& c : cases) {
        // The count below must cover this case alone.
        ClearLogs();
        MakeController(Settings(c.runway, c.airport));
        MakeScene();
        // A plane standing on the ground asks for runway, so the five steps give the controller
        // several chances to repeat its error. The count of one shows that it does not.
        MakePlane({0, 0}, PlaneControllerState::Stopped);
        Step(5);
        // The controller becomes ready even when nothing could be laid, so a broken template does
        // not hold up whoever waits for it.
        EXPECT_TRUE(m_Controller->IsReady()) << c.error;
        EXPECT_EQ(m_Controller->HasActiveRunway(), c.pieces) << c.error;
        EXPECT_FALSE(m_Controller->HasAirport()) << c.error;
        EXPECT_EQ(CountLogs(Engine::LogType::Error, c.error), 1u) << c.error;
        Engine::Object::DestroyImmediate(m_Controller->GetGameObject());
        Engine::Object::DestroyImmediate(m_Plane->GetGameObject());
        Engine::Object::DestroyImmediate(m_Scene->GetGameObject());
    }
}

} // namespace
