/*
 * Tests the airport's hangar from opening to closing, on a small project of assets that the
 * fixture writes, loads and instantiates. The scene has to accept the hangar before it opens;
 * opening clears the trip's plane and builds a carousel of display models. Choosing a model sets
 * the trip's plane and leaves the hangar waiting until a PlaneController exists, after which the
 * door closes and the carousel is freed. Further tests cover taps on the building, the shuffle,
 * placing by either end and the editor reset.
 */
#include "MapTest.h"
#include "TouchSteps.h"

#include "src/audio/AudioSet.h"
#include "src/audio/AudioSetElement.h"
#include "src/game/StoryManager.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/HangarPlane.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/PlaneSpawnController.h"
#include "src/game/terrain/Airport.h"
#include "src/game/ui/Button.h"
#include "src/game/utility/Scroller.h"
#include "src/touch/ISingleTouchObserver.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/data/AssetDatabase.h"
#include "engine/input/Screen.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using Aerivo::PlaneType;
using Aerivo::StoryManager;
using Aerivo::Flying::FlyingSceneController;
using Aerivo::Flying::FlyingSceneState;
using Aerivo::Flying::HangarPlane;
using Aerivo::Flying::PlaneController;
using Aerivo::Flying::PlaneSpawnController;
using Aerivo::Terrain::Airport;
using AirportState = Aerivo::Terrain::Airport::AirportState;
using Engine::GameObject;
using Engine::Vector3;

// Records the touches that reach it below the airport and claims none.
class Recorder : public PelkTouch::ISingleTouchObserver {
public:
    // Counted before it returns false, so the number tells how many touches were left unclaimed
    // further up.
    bool OnTouchBegan(PelkTouch::Touch&) override {
        ++began;
        return false;
    }
    void OnTouchMoved(PelkTouch::Touch&) override {}
    void OnTouchEnded(PelkTouch::Touch&) override {}
    void OnTouchCancelled(PelkTouch::Touch&) override {}
    int began = 0;
};

// A 200 x 100 pixel screen and an orthographic main camera at z -10 (ten pixels per unit, the origin at pixel
// (100, 50)). The airport stands at the origin: a 4 x 2 building whose tap area covers it, a door that rises from
// y 0.5 to 2.5, the carousel's window from x -1.5 to 1.5, its base at (0, 0), a choose button under its UI and the
// four sounds. Its display set lists Unknown, a jumbo jet, a rocket by resource path, a second jumbo jet and a
// banana without any template. Display models are unit quads.
class AirportTest : public Support::MapTest {
public:
    // Written into three assets: the model, the reference to it and the resource map. They must
    // agree or the rocket cannot be found.
    static constexpr const char* RocketGuid = "0000000000000000000000000000c004";

    void SetUp() override {
        MapTest::SetUp();
        Engine::Screen::SetResolution(200, 100);
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform()->SetPosition({0, 0, -10});
        // Ten pixels per unit make the 100 pixel high screen 10 units high, from y -5 to 5, and
        // its 200 pixels wide from x -10 to 10.
        cameraObject->AddComponent<Engine::Camera>()->SetOrthographic(true);

        // Two meshes in one file, picked by id: 1 is the building, standing on y 0, and 2 the
        // centred unit quad used by the display models and the button.
        Write("Mesh.mesh", R"({"meshes": [{"id": 1, "vertices": [[-2, 0], [2, 0], [2, 2], [-2, 2]],
                                           "triangles": [0, 1, 2, 0, 2, 3]},
                                          {"id": 2, "vertices": [[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5], [-0.5, 0.5]],
                                           "triangles": [0, 1, 2, 0, 2, 3]}]})");
        // The guid by which the templates refer to the mesh file; it has to match theirs.
        Write("Mesh.mesh.meta", R"({"guid": "0000000000000000000000000000c001"})");
        WriteModel("Jet.template", "0000000000000000000000000000c002", "JumboJet");
        // The rocket is found by its resource path only.
        WriteModel("Resources/Hangar/Rocket.template", RocketGuid, "Rocket");
        // The rocket is reached in steps: the plane set names this reference, the reference holds
        // the model's guid, and the resource map turns that guid into the path Hangar/Rocket.
        WriteSettings("RocketReference.settings", "0000000000000000000000000000c005",
                      "PelkCore.Resources.ResourceReference", std::string(R"("m_Guid": ")") + RocketGuid + "\"");
        WriteSettings("Resources/SubmoduleMap.settings", "0000000000000000000000000000c010",
                      "PelkCore.Submodules.SubmoduleMap",
                      R"("Elements": [{"SubmoduleName": "Aerivo", "SubmodulePath": "Assets/Aerivo",
                                       "SubmoduleType": "Aerivo.ContentInfo"}])");
        WriteSettings("Resources/SceneMap.settings", "0000000000000000000000000000c011", "PelkCore.Scenes.SceneMap",
                      R"("Values": [])");
        WriteSettings("Resources/ResourceMap.settings", "0000000000000000000000000000c012",
                      "PelkCore.Resources.ResourceMap",
                      std::string(R"("m_Values": [{"AssetPath": "Assets/Aerivo/_Resources_/Hangar/Rocket.template",
                          "Guid": ")") +
                          RocketGuid + R"(", "ResourcePath": "Hangar/Rocket"}])");
        // The Unknown entry has a working template, so its type alone keeps it out of the
        // carousel. The second jumbo jet likewise repeats a type and not a broken entry.
        WriteSettings(
            "DisplayPlanes.settings", "0000000000000000000000000000c006", "Aerivo.Flying.PlaneSpawnSet",
            R"("m_Planes": [{"m_PlaneType": "Unknown", "m_Prefab": {"guid": "0000000000000000000000000000c002"}},
                                      {"m_PlaneType": "JumboJet", "m_Prefab": {"guid": "0000000000000000000000000000c002"}},
                                      {"m_PlaneType": "Rocket", "m_Resource": {"guid": "0000000000000000000000000000c005"}},
                                      {"m_PlaneType": "JumboJet", "m_Prefab": {"guid": "0000000000000000000000000000c002"}},
                                      {"m_PlaneType": "Banana"}])");
        // A ref names the id of a component or transform, not of the object that holds it:
        // m_DoorTransform points at 21, the transform of object 20. Renumbering one side means
        // renumbering the other. The UI starts inactive, which lets the tests see the hangar
        // switch it on.
        Write("Airport.template", R"({"guid": "0000000000000000000000000000c007", "root": {"id": 1, "name": "Airport",
            "components": [{"type": "Aerivo.Terrain.Airport", "id": 2, "fields": {"m_SizeX": [-2, 2],
                "m_TouchCollider": {"ref": 13}, "m_DoorTransform": {"ref": 21}, "m_DoorTransformDown": {"ref": 23},
                "m_DoorTransformUp": {"ref": 25}, "m_DoorTransformLeft": {"ref": 27}, "m_DoorTransformRight": {"ref": 29},
                "m_Interior": {"ref": 31}, "m_UI": {"ref": 41}, "m_InteriorCameraPosition": {"ref": 51},
                "m_HangarPlaneSet": {"guid": "0000000000000000000000000000c006"}, "m_BasePlanePosition": {"ref": 53},
                "m_LoadingOffset": 3, "m_Audio": {"ref": 3}, "m_Button": {"ref": 43}}},
                {"type": "PelkAudio.AudioSet", "id": 3}],
            "children": [
                {"id": 10, "name": "Building", "components": [
                    {"type": "Engine.MeshFilter", "fields": {"m_SharedMesh": {"guid": "0000000000000000000000000000c001", "id": 1}}},
                    {"type": "Engine.MeshRenderer"}]},
                {"id": 12, "name": "TapArea", "transform": {"id": 14, "position": [0, 1, 0]},
                    "components": [{"type": "Engine.BoxCollider2D", "id": 13, "fields": {"m_IsTrigger": true, "m_Size": [4, 2]}}]},
                {"id": 20, "name": "Door", "transform": {"id": 21, "position": [0, 0.5, -0.1]}},
                {"id": 22, "name": "DoorDown", "transform": {"id": 23, "position": [0, 0.5, -0.1]}},
                {"id": 24, "name": "DoorUp", "transform": {"id": 25, "position": [0, 2.5, -0.1]}},
                {"id": 26, "name": "WindowLeft", "transform": {"id": 27, "position": [-1.5, 0, 0]}},
                {"id": 28, "name": "WindowRight", "transform": {"id": 29, "position": [1.5, 0, 0]}},
                {"id": 30, "name": "Interior", "transform": {"id": 31}},
                {"id": 40, "name": "UI", "active": false, "transform": {"id": 41}, "children": [
                    {"id": 42, "name": "ChooseButton", "transform": {"id": 44, "position": [0, -2, 0]},
                     "components": [{"type": "Aerivo.UI.Button", "id": 43}],
                     "children": [{"id": 45, "name": "Scale", "components": [
                         {"type": "Engine.MeshFilter", "fields": {"m_SharedMesh": {"guid": "0000000000000000000000000000c001", "id": 2}}},
                         {"type": "Engine.MeshRenderer"}]}]}]},
                {"id": 50, "name": "CameraPoint", "transform": {"id": 51, "position": [0, 1, -5]}},
                {"id": 52, "name": "Base", "transform": {"id": 53}},
                {"id": 60, "name": "Open", "components": [{"type": "PelkAudio.AudioSetElement"}]},
                {"id": 61, "name": "Loop", "components": [{"type": "PelkAudio.AudioSetElement", "fields": {"Loop": true}}]},
                {"id": 62, "name": "Selected", "components": [{"type": "PelkAudio.AudioSetElement"}]},
                {"id": 63, "name": "Release", "components": [{"type": "PelkAudio.AudioSetElement"}]}]}})");

        m_Scene = GameObject::Create("Scene")->AddComponent<FlyingSceneController>();
        GameObject* object = Engine::Object::Instantiate(
            Engine::AssetDatabase::LoadAsset<GameObject>("0000000000000000000000000000c007").get());
        m_Airport = object->GetComponent<Airport>();
        // The authored sounds have no clip. Each gets the same tone of one second, 44100 samples
        // at 44100 Hz, so that IsPlaying has something to report.
        const auto clip = Engine::AudioClip::Create("tone", std::vector<float>(44100, 0.1f), 1, 44100);
        for (PelkAudio::AudioSetElement* element : object->GetComponentsInChildren<PelkAudio::AudioSetElement>())
            element->SetAudioClip(clip);
        // Gives the new objects their first frame before a test looks at them.
        Step();
    }

    // A display model: a HangarPlane of the type over a unit quad, with a landing gear part at depth 0.2.
    void WriteModel(const std::string& path, const std::string& guid, const std::string& type) {
        // The type serves as the object's name and as its m_PlaneType. The gear carries no mesh,
        // so the quad alone gives the model its visible extent.
        Write(path, R"({"guid": ")" + guid + R"(", "root": {"id": 1, "name": ")" + type + R"(",
            "components": [{"type": "Aerivo.Flying.HangarPlane", "fields": {"m_PlaneType": ")" +
                        type + R"("}}],
            "children": [{"id": 2, "name": "Look", "components": [
                {"type": "Engine.MeshFilter", "fields": {"m_SharedMesh": {"guid": "0000000000000000000000000000c001", "id": 2}}},
                {"type": "Engine.MeshRenderer"}]},
                {"id": 3, "name": "Gear", "transform": {"id": 4, "position": [0.2, -0.4, 0.2]},
                 "components": [{"type": "Aerivo.Flying.HangarLandingGear"}]}]}})");
    }

    // The scene state set directly, as the flight would.
    void SceneTo(FlyingSceneState state) { m_Scene->SetState(state); }

    // Opens the hangar from the boarding screen.
    void Open() {
        // EnterHangar is refused in other states, such as Flying, so the state is set first. This
        // also lets a test open the hangar again after a choice has moved the scene on.
        SceneTo(FlyingSceneState::AwaitingTakeOff);
        m_Airport->EnterHangar();
    }

    std::vector<PlaneType> ListedTypes() const {
        // Stays empty while there is no carousel, that is before the hangar opens and after its
        // door has closed.
        std::vector<PlaneType> types;
        if (const auto* list = m_Airport->HangarPlanes())
            for (const Airport::HangarPlaneData& data : *list)
                types.push_back(data.PlaneType);
        return types;
    }
    HangarPlane* Model(PlaneType type) const {
        // Null has three meanings here: no carousel, a type that is not listed, or a type listed
        // without a model, as the banana is.
        if (const auto* list = m_Airport->HangarPlanes())
            for (const Airport::HangarPlaneData& data : *list)
                if (data.PlaneType == type) return data.HangarPlane.Get();
        return nullptr;
    }
    PlaneController* MakePlane() {
        // A PlaneController coming into being is what a leaving hangar waits for, so tests call
        // this to let it close.
        GameObject* object = GameObject::Create("Plane");
        return object->AddComponent<PlaneController>();
    }
    // One renderer switched off is enough for false, inactive children included. A model without
    // renderers would count as on.
    bool RenderersOn(HangarPlane* model) const {
        for (Engine::MeshRenderer* renderer :
             model->GetGameObject()->GetComponentsInChildren<Engine::MeshRenderer>(true))
            if (!renderer->Enabled()) return false;
        return true;
    }
    // The airport stands at the origin, so this reads 0.5 when closed and 2.5 when fully open.
    float DoorY() const { return m_Airport->DoorTransform()->Position().y; }
    bool InteriorShown() const { return m_Airport->Interior()->GetGameObject()->ActiveSelf(); }

    FlyingSceneController* m_Scene = nullptr;
    Airport* m_Airport = nullptr;
};

TEST_F(AirportTest, OpensOnlyWhenTheSceneEntersTheHangarAndThenClearsTheTripsPlane) {
    EXPECT_EQ(m_Airport->State(), AirportState::Waiting);
    StoryManager::Instance()->SetPlane(PlaneType::JumboJet);
    SceneTo(FlyingSceneState::Flying);
    // A refused entry must leave no trace: no sound, no active hangar, and above all the trip's
    // plane kept. Clearing it before the scene has agreed would lose it in mid-flight.
    m_Airport->EnterHangar();
    EXPECT_EQ(m_Airport->State(), AirportState::Waiting);
    EXPECT_FALSE(m_Airport->Audio()->IsPlaying("Open"));
    EXPECT_EQ(StoryManager::Instance()->Plane(), PlaneType::JumboJet);
    EXPECT_EQ(Airport::ActiveHangar(), nullptr);

    Open();
    EXPECT_EQ(m_Airport->State(), AirportState::InHangar);
    EXPECT_EQ(m_Scene->State(), FlyingSceneState::InHangar);
    EXPECT_TRUE(m_Airport->Audio()->IsPlaying("Open"));
    // The trip's plane is cleared, and OriginalPlane keeps the old value.
    EXPECT_EQ(StoryManager::Instance()->Plane(), PlaneType::Unknown);
    EXPECT_EQ(m_Airport->OriginalPlane(), PlaneType::JumboJet);
    EXPECT_EQ(Airport::ActiveHangar(), m_Airport);
    EXPECT_TRUE(m_Airport->UI()->GetGameObject()->ActiveSelf());
    ASSERT_NE(m_Airport->Scroller(), nullptr);
    EXPECT_TRUE(m_Airport->Scroller()->IsAcceptingTouches());
}

TEST_F(AirportTest, TheCarouselShowsEachTypeOnceWithTheLastTripsPlaneInTheMiddleAllFacingItsWay) {
    StoryManager::Instance()->SetPlane(PlaneType::Rocket);
    PlaneController* plane = MakePlane();
    plane->GetTransform()->SetRotation(Engine::Quaternion::Euler(0, 180, 0)); // faces left
    Open();
    // The facing is read while opening and kept in OriginalPlaneFlipped, so the plane itself is no
    // longer needed.
    Engine::Object::DestroyImmediate(plane->GetGameObject());
    // Unknown and the second jumbo jet never show; the banana has no template, so it is listed without a model.
    const std::vector<PlaneType> types = ListedTypes();
    // Five entries in the set, less Unknown and the repeated jumbo jet.
    ASSERT_EQ(types.size(), 3u);
    // The last trip's plane comes first. The other two are counted rather than looked up by index,
    // since their order is not fixed.
    EXPECT_EQ(types[0], PlaneType::Rocket);
    EXPECT_EQ(std::count(types.begin(), types.end(), PlaneType::JumboJet), 1);
    EXPECT_EQ(std::count(types.begin(), types.end(), PlaneType::Banana), 1);
    EXPECT_EQ(Model(PlaneType::Banana), nullptr);
    EXPECT_TRUE(m_Airport->OriginalPlaneFlipped());

    HangarPlane* rocket = Model(PlaneType::Rocket);
    ASSERT_NE(rocket, nullptr) << "loaded by its resource path";
    Aerivo::Utility::Scroller* scroller = m_Airport->Scroller();
    // Three types are listed but two have a tile, as the banana has no model to show.
    EXPECT_EQ(scroller->Tiles().size(), 2u);
    EXPECT_EQ(scroller->GetMiddleTile(), rocket->GetTransform());
    for (PlaneType type : {PlaneType::Rocket, PlaneType::JumboJet}) {
        HangarPlane* model = Model(type);
        EXPECT_TRUE(model->IsFlipped());
        // A half turn about y points the model's right side towards negative x.
        EXPECT_LT(model->Transform()->Right().x, 0);
        // The models stand on the base position.
        EXPECT_NEAR(model->Bounds().Min().y, 0, 1e-4f);
    }
}

TEST_F(AirportTest, TheChooseButtonShowsAfterMoreThanOneSecond) {
    Open();
    Aerivo::UI::Button* button = m_Airport->Button();
    // The condition looks one frame ahead, so no step inside the loop takes the state time past 1
    // s and the button must stay hidden throughout.
    while (m_Airport->StateTime() + Engine::Time::DeltaTime() <= 1.0f) {
        Step();
        EXPECT_FALSE(button->IsVisible()) << m_Airport->StateTime();
    }
    // The first of these frames passes the 1 s mark; the second leaves room for the button to
    // appear.
    Step(2);
    EXPECT_TRUE(button->IsVisible());
}

TEST_F(AirportTest, ChoosingSetsTheSpawnPositionThenTheTripsPlaneAndWaitsForThePlane) {
    GameObject* spawnerObject = GameObject::Create("Spawner");
    spawnerObject->GetTransform()->SetPosition({-5, 1, 0});
    PlaneSpawnController* spawner = spawnerObject->AddComponent<PlaneSpawnController>();
    // The expected offset is the base minus the spawner: (1, 0.25) - (-5, 1) = (6, -0.75).
    m_Airport->BasePlanePosition()->SetPosition({1, 0.25f, 0});
    StoryManager::Instance()->SetPlane(PlaneType::JumboJet);
    Open();
    std::vector<Vector3> offsetsAtChange;
    // Records the offset at the moment the plane changes, which shows that the offset is set
    // first; a listener that spawns on the change would otherwise use an old one. It is added
    // after Open because opening changes the plane too, and that would make a second entry.
    StoryManager::Instance()->OnPlaneDidChange().Add(
        [&](Aerivo::IStory*) { offsetsAtChange.push_back(spawner->LastSpawnOffset()); });

    // The button takes the model in the middle, which is the last trip's jumbo jet.
    m_Airport->OnButtonPressed(nullptr);
    EXPECT_EQ(m_Airport->State(), AirportState::LeavingHangar);
    EXPECT_EQ(m_Scene->State(), FlyingSceneState::PreparingToLoad);
    EXPECT_EQ(StoryManager::Instance()->Plane(), PlaneType::JumboJet);
    ASSERT_EQ(offsetsAtChange.size(), 1u);
    EXPECT_EQ(offsetsAtChange[0], Vector3(6, -0.75f, 0));
    EXPECT_FALSE(m_Airport->Scroller()->IsAcceptingTouches());

    // Without the plane the door stays open and the hangar waits.
    Step(120);
    EXPECT_EQ(m_Airport->State(), AirportState::LeavingHangar);
    EXPECT_GT(DoorY(), 2);
    // With the plane there the hangar can finish: the display model goes dark, as the real plane
    // now stands in its place, and the door is free to close.
    MakePlane();
    Step();
    EXPECT_EQ(m_Airport->State(), AirportState::Waiting);
    EXPECT_FALSE(RenderersOn(Model(PlaneType::JumboJet)));
    EXPECT_EQ(Airport::ActiveHangar(), nullptr);
}

TEST_F(AirportTest, TheDoorEasesTheInteriorShowsWhileOpenAndTheCarouselGoesOnceClosed) {
    EXPECT_FALSE(InteriorShown());
    Open();
    // Repeats the door's easing beside it. The velocity is carried from frame to frame, so it must
    // start at zero together with the door; resetting it would make the curves part.
    float velocity = 0;
    float expected = 0.5f;
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        expected = Engine::Mathf::SmoothDamp(expected, 2.5f, velocity, 0.5f, Engine::Time::DeltaTime());
        EXPECT_NEAR(DoorY(), expected, 1e-4f) << frame;
    }
    EXPECT_TRUE(InteriorShown());
    m_Airport->OnButtonPressed(nullptr);
    MakePlane();
    Step();
    ASSERT_EQ(m_Airport->State(), AirportState::Waiting);
    // The state is already Waiting, but interior and carousel follow the door and not the state,
    // or they would vanish in full view.
    EXPECT_TRUE(InteriorShown()) << "the door is still closing";
    EXPECT_NE(m_Airport->Scroller(), nullptr);
    // Easing slows down towards its target, so the door gets plenty of frames to come to rest
    // before its position is compared.
    Step(300);
    EXPECT_NEAR(DoorY(), 0.5f, 1e-3f);
    EXPECT_FALSE(InteriorShown());
    EXPECT_EQ(m_Airport->Scroller(), nullptr);
    EXPECT_EQ(m_Airport->HangarPlanes(), nullptr);
    // A button that has only shrunk away keeps its container; one whose object is switched off takes it along.
    EXPECT_FALSE(m_Airport->Button()->IsVisible());
    EXPECT_TRUE(m_Airport->UI()->GetGameObject()->ActiveSelf());
    // The container is switched off on the next frame, not by this call, hence the step before the
    // check.
    m_Airport->Button()->GetGameObject()->SetActive(false);
    Step();
    EXPECT_FALSE(m_Airport->UI()->GetGameObject()->ActiveSelf());
}

TEST_F(AirportTest, ATapOnTheBuildingOpensTheHangarOnlyWhileClosedAndBoardingInsideItsArea) {
    Recorder below;
    // Priority 10 ranks below the airport's 20, so the recorder is reached after the airport has
    // let a touch pass.
    PelkTouch::TouchDispatcher::Instance()->Add(&below, 10, true);
    struct Case {
        const char* name;
        FlyingSceneState scene;
        bool bringingOut; // the door still open for a plane being brought out
        float x;          // pixels; the building spans 80..120 and 50..70
        bool opens;
    } cases[] = {
        {"boarding, beside it", FlyingSceneState::AwaitingTakeOff, false, 150, false},
        {"flying", FlyingSceneState::Flying, false, 105, false},
        {"taxiing to the passengers", FlyingSceneState::PreparingToLoad, false, 105, false},
        {"boarding, on the building", FlyingSceneState::AwaitingTakeOff, false, 105, true},
        {"a plane being brought out", FlyingSceneState::AwaitingTakeOff, true, 105, false},
    };
    // The cases share one airport and run in order. The fourth leaves the hangar open and nothing
    // closes it, so the refused taps on a closed hangar have to come before it.
    for (const Case& c : cases) {
        below.began = 0;
        // Leaves the airport in LeavingHangar, where it stays because no PlaneController exists.
        // The scene then goes back to AwaitingTakeOff, so the refusal has to come from the
        // airport's own state.
        if (c.bringingOut) {
            Open();
            m_Airport->OnButtonPressed(nullptr);
        }
        SceneTo(c.scene);
        // Pixel (105, 60) is the point (0.5, 1), inside the tap area from x -2 to 2 and y 0 to 2.
        // Pixel x 150 is x 5, well beside it.
        Support::PlayTouches(Host(), {{1, 0, "began", c.x, 60}, {2, 0, "ended", c.x, 60}});
        Step(4);
        EXPECT_EQ(m_Airport->State() == AirportState::InHangar, c.opens) << c.name;
        EXPECT_EQ(below.began, c.opens ? 0 : 1) << c.name << ": an unclaimed tap passes on";
        if (c.opens) {
            EXPECT_EQ(m_Scene->State(), FlyingSceneState::InHangar) << c.name;
        }
    }
    // The recorder is a local object, so the dispatcher must drop its pointer before the test
    // ends. The checks in the loop are EXPECTs, which do not return early and skip this.
    PelkTouch::TouchDispatcher::Instance()->Remove(&below);
}

TEST_F(AirportTest, ReenteringBeforeTheDoorClosesKeepsTheCarouselAndTheChosenModelOff) {
    Open();
    // Pointer and order are kept to show later that the same carousel is still there, neither
    // rebuilt nor shuffled anew.
    Aerivo::Utility::Scroller* scroller = m_Airport->Scroller();
    const std::vector<PlaneType> order = ListedTypes();
    m_Airport->OnButtonPressed(nullptr);
    const PlaneType chosen = StoryManager::Instance()->Plane();
    PlaneController* plane = MakePlane();
    Step();
    ASSERT_EQ(m_Airport->State(), AirportState::Waiting);
    Engine::Object::DestroyImmediate(plane->GetGameObject());
    // One frame after leaving, the door has barely begun to close, so the carousel has not been
    // freed yet.
    Open();
    EXPECT_EQ(m_Airport->State(), AirportState::InHangar);
    EXPECT_EQ(m_Airport->Scroller(), scroller);
    EXPECT_EQ(ListedTypes(), order);
    // The model switched off for the first choice is not switched on again by coming back.
    EXPECT_FALSE(RenderersOn(Model(chosen)));
    EXPECT_TRUE(scroller->IsAcceptingTouches());
}

TEST_F(AirportTest, ASelectedTileThatIsNoDisplayModelIsIgnored) {
    Open();
    Engine::Transform* stranger = GameObject::Create("Stranger")->GetTransform();
    // A selection counts only if its transform belongs to a listed model. A foreign transform and
    // null must both leave hangar and scene as they are.
    m_Airport->OnScrollerSelect(stranger);
    m_Airport->OnScrollerSelect(nullptr);
    EXPECT_EQ(m_Airport->State(), AirportState::InHangar);
    EXPECT_EQ(m_Scene->State(), FlyingSceneState::InHangar);
    // A real model still leaves.
    m_Airport->OnScrollerSelect(Model(PlaneType::Rocket)->GetTransform());
    EXPECT_EQ(m_Airport->State(), AirportState::LeavingHangar);
    EXPECT_EQ(StoryManager::Instance()->Plane(), PlaneType::Rocket);
    // No plane spawner brings the plane out here: the hangar keeps waiting for it.
    Step(60);
    EXPECT_EQ(m_Airport->State(), AirportState::LeavingHangar);
}

// Each place swaps with any place, itself included, so three entries come out in the orders 4:5:5:5:4:4 of 27
// (a fair shuffle would give every order a sixth).
class AirportShuffleTest : public Support::EngineTest {};

TEST_F(AirportShuffleTest, SwapWithAnyFavoursSomeOrders) {
    // A fixed seed makes the counts the same on every run, so the tolerance below cannot fail by
    // chance.
    Engine::Random::InitState(7);
    std::map<std::vector<int>, int> counts;
    // 54000 / 27 = 2000 runs per share, so the orders are expected 8000 or 10000 times. A fair
    // shuffle would give 9000, which the tolerance of 400 keeps apart from both.
    constexpr int Runs = 54000;
    for (int run = 0; run < Runs; ++run) {
        std::vector<int> list = {0, 1, 2};
        Airport::Shuffle(&list);
        ++counts[list];
    }
    // Three places with three picks each make 27 equally likely runs. The list ends unchanged for
    // four of them: picks (0, 1, 2), (1, 0, 2), (2, 1, 0) and (0, 2, 1).
    const std::map<std::vector<int>, int> expected = {{{0, 1, 2}, 4}, {{0, 2, 1}, 5}, {{1, 0, 2}, 5},
                                                      {{1, 2, 0}, 5}, {{2, 0, 1}, 4}, {{2, 1, 0}, 4}};
    // Checked first, because looking up a missing order in counts below would insert it with a
    // count of zero.
    ASSERT_EQ(counts.size(), expected.size());
    for (const auto& [order, share] : expected)
        EXPECT_NEAR(counts[order], Runs * share / 27.0, 400) << order[0] << order[1] << order[2];
    // Nothing or one entry is left alone.
    std::vector<int> one = {5};
    Airport::Shuffle(&one);
    EXPECT_EQ(one, std::vector<int>{5});
    // A null list is accepted and does nothing. The type is spelled out because it cannot be
    // deduced from nullptr.
    Airport::Shuffle<int>(nullptr);
}

TEST_F(AirportTest, MinXAndMaxXPlaceTheEnds) {
    // The ends are the position plus m_SizeX, here -2 and 2. A left end at 10 puts the airport at
    // 12 and its right end at 14; a right end at -1 puts it at -3 and its left end at -5.
    m_Airport->SetMinX(10);
    EXPECT_FLOAT_EQ(m_Airport->Transform()->Position().x, 12);
    EXPECT_FLOAT_EQ(m_Airport->MaxX(), 14);
    m_Airport->SetMaxX(-1);
    EXPECT_FLOAT_EQ(m_Airport->MinX(), -5);
}

TEST_F(AirportTest, TheEditorResetMeasuresTheBuildingAndFindsItsParts) {
    // Wipes the authored size, so the value checked below has to come from measuring.
    m_Airport->SetSizeX({0, 0});
    m_Airport->Reset();
    // The building (-2..2) and the button's quad (-0.5..0.5), the inactive UI included.
    EXPECT_EQ(m_Airport->SizeX(), Engine::Vector2(-2, 2));
    // The reset also brings the tuning values to these defaults; the template authors none of the
    // three.
    EXPECT_EQ(m_Airport->TouchPriority(), 20);
    EXPECT_FLOAT_EQ(m_Airport->DoorTime(), 0.5f);
    EXPECT_FLOAT_EQ(m_Airport->PlaneSpacing(), 0.25f);
    EXPECT_EQ(m_Airport->TouchCollider()->GetGameObject()->Name(), "TapArea");
    EXPECT_EQ(m_Airport->Button()->GetGameObject()->Name(), "ChooseButton");
}

} // namespace
