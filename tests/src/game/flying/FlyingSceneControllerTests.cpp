#include "CallTrace.h"
#include "GameTest.h"
#include "TouchSteps.h"

#include "src/app/ProjectHomeButtonHandler.h"
#include "src/app/project/ProjectNavigator.h"
#include "src/game/StoryManager.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/IVehicle.h"
#include "src/game/flying/PassengerManager.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/PlaneSpawnController.h"
#include "src/game/flying/TravelSpawnConfig.h"
#include "src/game/flying/TravelSpawnController.h"
#include "src/game/flying/TripReport.h"
#include "src/game/flying/buffs/Buff.h"
#include "src/game/flying/buffs/BuffController.h"
#include "src/game/moments/Moment.h"
#include "src/game/moments/MomentManager.h"
#include "src/game/terrain/Airport.h"
#include "src/game/terrain/RunwayArrow.h"
#include "src/game/terrain/RunwayController.h"
#include "src/game/terrain/WorldController.h"
#include "src/game/ui/Button.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/analytics/AnalyticsRecorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"
#include "engine/data/EnumName.h"
#include "engine/input/Screen.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/QualitySettings.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using Aerivo::PassengerType;
using Aerivo::PlaneType;
using Aerivo::StoryManager;
using Aerivo::Flying::FlyingSceneController;
using Aerivo::Flying::FlyingSceneState;
using Aerivo::Flying::PlaneController;
using Aerivo::Flying::PlaneControllerState;
using Aerivo::UI::Button;
using Engine::GameObject;
using Support::CallTrace;
using Strings = std::vector<std::string>;
using ButtonState = Button::ButtonState;

// A world whose first tiles are there when the test says so; it streams nothing.
class StubWorld : public Aerivo::Terrain::WorldController {
public:
    void NewGame() override { CallTrace::Record("world.NewGame"); }

protected:
    void Start() override {}
    void Update() override {}
    void LateUpdate() override {}
};

// A runway that is ready, and has an airport, when the test says so; it lays nothing.
class StubRunway : public Aerivo::Terrain::RunwayController {
public:
    bool ready = false;
    Engine::Ref<Aerivo::Terrain::Airport> airport;
    bool IsReady() const override { return ready; }
    Aerivo::Terrain::Airport* Airport() override { return airport.Get(); }

protected:
    void Start() override {}
    void Update() override {}
};

// A plane whose state only the test sets: it neither starts on the runway nor steps nor runs entry actions, so
// that the scene's own reactions show alone.
class StillPlane : public PlaneController {
protected:
    void Start() override {}
    void Update() override {}
    void OnStateDidChange(PlaneControllerState, PlaneControllerState) override {}
};

// An airport with its base plane position and loading offset.
class StubAirport : public Aerivo::Terrain::Airport {
public:
    Engine::Ref<Engine::Transform> base;
    float offset = 0;
    Engine::Transform* BasePlanePosition() const override { return base.Get(); }
    float LoadingOffset() const override { return offset; }
};

class StubPassengers : public Aerivo::Flying::PassengerManager {
public:
    void SpawnPassengers() override { CallTrace::Record("passengers.Spawn"); }
    void DespawnUnseatedPassengers() override { CallTrace::Record("passengers.DespawnUnseated"); }
};

class StubMoments : public Aerivo::Moments::MomentManager {
public:
    void EnableMomentPhotoViewer() override { CallTrace::Record("moments.Enable"); }
    void DisableMomentPhotoViewer() override { CallTrace::Record("moments.Disable"); }
};

class StubSpawner : public Aerivo::Flying::PlaneSpawnController {
public:
    void OnPlaneDidChange(Aerivo::IStory* story) override {
        CallTrace::Record("spawner.Plane " + Engine::EnumName(story->Plane()));
    }
};

class RecordingVehicle : public Engine::Behaviour, public Aerivo::Flying::IVehicle {
public:
    std::vector<std::vector<PassengerType>> lists;
    void OnPassengerListChanged(std::vector<PassengerType> passengers) override { lists.push_back(passengers); }
};

// The flying scene with stand-ins around it: a 200 x 100 pixel screen at 100 dpi, the scene's root controller with
// both take-off buttons, a world, a runway whose airport has its base plane position at x 5 and a loading offset
// of 2, and the passenger and moment managers. The world and the runway start not ready; the trip names no plane.
class FlyingSceneTest : public GameTest::DeviceTest {
public:
    void SetUp() override {
        DeviceTest::SetUp();
        Engine::Screen::SetResolution(200, 100);
        Engine::Screen::SetDpi(100);
        CallTrace::Clear();
        m_Recorder = std::make_unique<Engine::AnalyticsRecorder>();
        m_World = GameObject::Create("World")->AddComponent<StubWorld>();
        m_Runway = GameObject::Create("Runways")->AddComponent<StubRunway>();
        GameObject* airport = GameObject::Create("Airport");
        GameObject* base = GameObject::Create("Base");
        base->GetTransform()->SetPosition({5, 0, 0});
        m_Airport = airport->AddComponent<StubAirport>();
        m_Airport->base = base->GetTransform();
        m_Airport->offset = 2;
        m_Runway->airport = m_Airport;
        GameObject::Create("Passengers")->AddComponent<StubPassengers>();
        GameObject::Create("Moments")->AddComponent<StubMoments>();

        GameObject* root = GameObject::Create("Flying");
        root->SetActive(false);
        m_Scene = root->AddComponent<FlyingSceneController>();
        m_Handler = root->AddComponent<PelkApp::ProjectHomeButtonHandler>();
        m_Handler->CalledManually = true;
        m_Right = MakeButton("Right", root);
        m_Left = MakeButton("Left", root);
        m_Scene->SetTakeOffButtonRight(m_Right);
        m_Scene->SetTakeOffButtonLeft(m_Left);
        root->SetActive(true);
        m_Scene->OnSceneStateDidChange().Add([this](FlyingSceneState from, FlyingSceneState to) {
            CallTrace::Record("event " + Engine::EnumName(from) + " " + Engine::EnumName(to));
        });
    }
    void TearDown() override {
        m_Recorder.reset();
        DeviceTest::TearDown();
    }

    static Button* MakeButton(const std::string& name, GameObject* parent) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetParent(parent->GetTransform(), false);
        GameObject::Create("Scale")->GetTransform()->SetParent(object->GetTransform(), false);
        return object->AddComponent<Button>();
    }
    // World and runway ready; stepped until the scene is.
    void MakeReady() {
        m_World->SetIsInitialSpawnComplete(true);
        m_Runway->ready = true;
        Step(3);
        ASSERT_TRUE(m_Scene->IsReady());
    }
    PlaneController* MakePlane(PlaneControllerState state, bool facingLeft = false) {
        GameObject* object = GameObject::Create("Plane");
        if (facingLeft) object->GetTransform()->SetRotation(Engine::Quaternion::Euler(0, 180, 0));
        m_Plane = object->AddComponent<StillPlane>();
        m_Plane->SetState(state);
        return m_Plane;
    }
    void Face(bool left) { m_Plane->Transform()->SetRotation(Engine::Quaternion::Euler(0, left ? 180.0f : 0.0f, 0)); }
    // The scene at AwaitingTakeOff with a stopped plane, the trace cleared.
    void Awaiting(bool facingLeft = false) {
        MakeReady();
        MakePlane(PlaneControllerState::Stopped, facingLeft);
        m_Scene->SetState(FlyingSceneState::AwaitingTakeOff);
        CallTrace::Clear();
        m_Recorder->Clear();
    }
    // The home button pressed in a content: the handler tells its listeners, then the navigator (without project
    // settings here) refuses to go and stays in the content.
    void PressHome() {
        PelkApp::Project::ProjectNavigator::Instance()->SetState(PelkApp::Project::ProjectNavigatorState::Content);
        m_Handler->NavigateToProject();
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Each event as "name: key=value ...", values as text.
    Strings Events() const {
        Strings events;
        for (const Engine::AnalyticsEvent& event : m_Recorder->Events())
            events.push_back(event.name + " " + event.ParametersText());
        return events;
    }
    const Engine::AnalyticsValue& Value(size_t event, const std::string& key) const {
        for (const auto& [name, value] : m_Recorder->Events().at(event).parameters)
            if (name == key) return value;
        throw std::runtime_error("no " + key);
    }

    std::unique_ptr<Engine::AnalyticsRecorder> m_Recorder;
    StubWorld* m_World = nullptr;
    StubRunway* m_Runway = nullptr;
    StubAirport* m_Airport = nullptr;
    FlyingSceneController* m_Scene = nullptr;
    PelkApp::ProjectHomeButtonHandler* m_Handler = nullptr;
    Button* m_Right = nullptr;
    Button* m_Left = nullptr;
    PlaneController* m_Plane = nullptr;
};

TEST_F(FlyingSceneTest, ReadyOnlyAfterTheWorldTheRunwayAndTheTripsPlanePlusOneFrame) {
    for (const bool namesPlane : {false, true}) {
        SCOPED_TRACE(namesPlane ? "the trip names a plane" : "no plane named");
        TearDown();
        SetUp();
        if (namesPlane) StoryManager::Instance()->SetPlane(PlaneType::Rocket);
        Step(5);
        EXPECT_FALSE(m_Scene->IsReady());
        m_Runway->ready = true;
        Step(5);
        EXPECT_FALSE(m_Scene->IsReady()) << "the world has no tiles yet";
        m_World->SetIsInitialSpawnComplete(true);
        Step();
        if (namesPlane) {
            Step(5);
            EXPECT_FALSE(m_Scene->IsReady()) << "the plane is not there";
            MakePlane(PlaneControllerState::Unknown);
            Step();
        }
        EXPECT_FALSE(m_Scene->IsReady()) << "one frame more is always spent";
        Step();
        EXPECT_TRUE(m_Scene->IsReady());
    }
}

TEST_F(FlyingSceneTest, TheTripEndToEnd) {
    StoryManager::Instance()->SetPassengers(std::vector{PassengerType::Unknown, PassengerType::Mossa});
    MakeReady();
    m_Scene->OnSceneDidTransitionIn(nullptr, nullptr);
    EXPECT_EQ(CallTrace::Take(), (Strings{"event Unknown InHangar"})) << "no plane and an airport: the hangar opens";

    // The plane chosen in the hangar is spawned facing right and stops: it taxis to base x + offset.
    MakePlane(PlaneControllerState::Stopped);
    const Engine::EventConnection taxi = m_Scene->OnSceneStateDidChange().Add([this](FlyingSceneState,
                                                                                     FlyingSceneState to) {
        if (to == FlyingSceneState::PreparingToLoad)
            CallTrace::Record("plane taxis to " + std::to_string(static_cast<int>(m_Plane->TaxiingTargetPositionX())));
    });
    EXPECT_TRUE(m_Scene->LeavingHangar());
    EXPECT_EQ(m_Plane->State(), PlaneControllerState::TaxiingToPassengers);
    Step(10);
    EXPECT_EQ(m_Scene->State(), FlyingSceneState::PreparingToLoad) << "still taxiing";
    m_Plane->SetState(PlaneControllerState::Stopped);
    Step();
    EXPECT_EQ(CallTrace::Take(), (Strings{"event InHangar PreparingToLoad", "plane taxis to 7",
                                          "event PreparingToLoad AwaitingTakeOff", "passengers.Spawn"}));

    // The button takes off: the plane moves on, the passengers left on their buttons go first.
    m_Scene->OnTakeOffButtonPressed(nullptr);
    EXPECT_EQ(m_Scene->State(), FlyingSceneState::Flying);
    EXPECT_EQ(m_Plane->State(), PlaneControllerState::Idle);
    EXPECT_EQ(CallTrace::Take(), (Strings{"passengers.DespawnUnseated", "event AwaitingTakeOff Flying"}));
    EXPECT_EQ(Events(), (Strings{R"(Plane Selected {"Name": "Unknown", "Region": ""})",
                                 R"(Character Selected {"Name": "Mossa", "Region": ""})"}));

    m_Scene->PassingAirportToExit();
    m_Scene->ArrivedBackAtAirport();
    EXPECT_EQ(CallTrace::Take(), (Strings{"event Flying PlaneExitingPreMoments", "moments.Enable",
                                          "event PlaneExitingPreMoments ShowingMoments"}));
    m_Scene->OnMomentsComplete();
    EXPECT_EQ(CallTrace::Take(), (Strings{"moments.Disable", "world.NewGame", "event ShowingMoments InHangar"}));

    m_Scene->OnSceneStateDidChange().Remove(taxi);

    // Without an airport the photographs lead straight to loading, where the taxi waits for an airport in vain.
    m_Scene->SetState(FlyingSceneState::ShowingMoments);
    m_Runway->airport = nullptr;
    m_Plane->SetState(PlaneControllerState::Stopped);
    CallTrace::Clear();
    m_Scene->OnMomentsComplete();
    Step(5);
    EXPECT_EQ(m_Scene->State(), FlyingSceneState::PreparingToLoad);
    EXPECT_EQ(m_Plane->State(), PlaneControllerState::Stopped) << "no airport: the plane is not moved";
    EXPECT_EQ(CallTrace::Take(), (Strings{"moments.Disable", "world.NewGame", "event ShowingMoments PreparingToLoad"}));
}

TEST_F(FlyingSceneTest, TheTaxiWaitsForAPlacedPlaneAndFollowsItsFacing) {
    MakeReady();
    m_Scene->LeavingHangar();
    PlaneController* plane = MakePlane(PlaneControllerState::Unknown, true);
    Step(3);
    EXPECT_EQ(plane->State(), PlaneControllerState::Unknown) << "not placed yet";
    plane->SetState(PlaneControllerState::Stopped);
    Step();
    EXPECT_EQ(plane->State(), PlaneControllerState::TaxiingToPassengers);
    EXPECT_FLOAT_EQ(plane->TaxiingTargetPositionX(), 3.0f) << "facing left: base x - offset";

    // A plane removed on its way: nobody boards, the scene waits in PreparingToLoad.
    Engine::Object::Destroy(plane->GetGameObject());
    Step(3);
    EXPECT_EQ(m_Scene->State(), FlyingSceneState::PreparingToLoad);
    EXPECT_EQ(CallTrace::Take(), (Strings{"event Unknown PreparingToLoad"}));
}

TEST_F(FlyingSceneTest, InitHangarOnlyBeforeTheTripAndOnResume) {
    struct Case {
        bool plane, airport;
        FlyingSceneState expected;
    };
    for (const Case& c :
         {Case{false, true, FlyingSceneState::InHangar}, Case{true, true, FlyingSceneState::PreparingToLoad},
          Case{false, false, FlyingSceneState::PreparingToLoad}}) {
        SCOPED_TRACE(std::string(c.plane ? "plane" : "no plane") + (c.airport ? ", airport" : ", no airport"));
        TearDown();
        SetUp();
        if (c.plane) MakePlane(PlaneControllerState::Unknown);
        if (!c.airport) m_Runway->airport = nullptr;
        m_Scene->SetIsPaused(true);
        EXPECT_FALSE(PelkTouch::TouchDispatcher::Instance()->Enabled());
        EXPECT_EQ(m_Scene->State(), FlyingSceneState::Unknown);
        m_Scene->SetIsPaused(false);
        EXPECT_TRUE(PelkTouch::TouchDispatcher::Instance()->Enabled());
        EXPECT_EQ(m_Scene->State(), c.expected);
        // Once begun, neither a resume nor a transition in moves the trip.
        m_Scene->SetState(FlyingSceneState::Flying);
        m_Scene->SetIsPaused(true);
        m_Scene->SetIsPaused(false);
        m_Scene->OnSceneDidTransitionIn(nullptr, nullptr);
        EXPECT_EQ(m_Scene->State(), FlyingSceneState::Flying);
    }
}

TEST_F(FlyingSceneTest, EveryMoveIsGuardedByTheStateItStartsFrom) {
    // The result of each move from each state, and the state after it ("" for no change, hence no event).
    struct Case {
        FlyingSceneState from;
        bool enterHangar, takeOff;
        FlyingSceneState afterExit, afterArrive;
    };
    using S = FlyingSceneState;
    for (const Case& c : {Case{S::Unknown, true, false, S::Unknown, S::Unknown},
                          Case{S::InHangar, true, false, S::InHangar, S::InHangar},
                          Case{S::PreparingToLoad, true, false, S::PreparingToLoad, S::PreparingToLoad},
                          Case{S::AwaitingTakeOff, true, true, S::AwaitingTakeOff, S::AwaitingTakeOff},
                          Case{S::Flying, false, true, S::PlaneExitingPreMoments, S::Flying},
                          Case{S::PlaneExitingPreMoments, false, false, S::PlaneExitingPreMoments, S::ShowingMoments},
                          Case{S::ShowingMoments, true, false, S::ShowingMoments, S::ShowingMoments}}) {
        SCOPED_TRACE(Engine::EnumName(c.from));
        const auto from = [&] {
            m_Scene->SetState(S::InHangar);
            m_Scene->SetState(c.from);
            CallTrace::Clear();
        };
        const auto changes = [](S to) {
            Strings events;
            for (const std::string& entry : CallTrace::Take())
                if (entry.rfind("event ", 0) == 0) events.push_back(entry);
            return events.size() == (to == S::Unknown ? 0u : 1u);
        };

        from();
        EXPECT_EQ(m_Scene->EnterHangar(), c.enterHangar);
        EXPECT_EQ(m_Scene->State(), c.enterHangar ? S::InHangar : c.from);
        EXPECT_TRUE(changes(c.enterHangar && c.from != S::InHangar ? S::InHangar : S::Unknown));

        from();
        EXPECT_EQ(m_Scene->TakeOff(), c.takeOff);
        EXPECT_EQ(m_Scene->State(), c.takeOff ? S::Flying : c.from);
        EXPECT_TRUE(changes(c.from == S::AwaitingTakeOff ? S::Flying : S::Unknown));

        from();
        EXPECT_TRUE(m_Scene->LeavingHangar());
        EXPECT_EQ(m_Scene->State(), S::PreparingToLoad);
        EXPECT_TRUE(changes(c.from == S::PreparingToLoad ? S::Unknown : S::PreparingToLoad));

        from();
        m_Scene->PassingAirportToExit();
        EXPECT_EQ(m_Scene->State(), c.afterExit);
        from();
        m_Scene->ArrivedBackAtAirport();
        EXPECT_EQ(m_Scene->State(), c.afterArrive);
    }
}

TEST_F(FlyingSceneTest, MissingManagersAndWorldAreSkipped) {
    Engine::Object::Destroy(m_World->GetGameObject());
    Engine::Object::Destroy(Aerivo::Flying::PassengerManager::Current()->GetGameObject());
    Engine::Object::Destroy(Aerivo::Moments::MomentManager::Instance()->GetGameObject());
    Step();
    MakePlane(PlaneControllerState::Stopped);
    m_Scene->LeavingHangar();
    m_Plane->SetState(PlaneControllerState::Stopped);
    Step();
    ASSERT_EQ(m_Scene->State(), FlyingSceneState::AwaitingTakeOff);
    EXPECT_TRUE(m_Scene->TakeOff());
    m_Scene->PassingAirportToExit();
    m_Scene->ArrivedBackAtAirport();
    m_Runway->airport = nullptr;
    m_Scene->OnMomentsComplete();
    EXPECT_EQ(m_Scene->State(), FlyingSceneState::PreparingToLoad);
    EXPECT_EQ(CallTrace::Take(),
              (Strings{"event Unknown PreparingToLoad", "event PreparingToLoad AwaitingTakeOff",
                       "event AwaitingTakeOff Flying", "event Flying PlaneExitingPreMoments",
                       "event PlaneExitingPreMoments ShowingMoments", "event ShowingMoments PreparingToLoad"}));
}

TEST_F(FlyingSceneTest, TheTakeOffButtonShowsOnASeatEventWhileThePlaneCanTakeOff) {
    Awaiting();
    EXPECT_EQ(m_Right->State(), ButtonState::Hidden) << "both start hidden";
    m_Scene->OnPassengerWasSeated(nullptr, nullptr);
    EXPECT_EQ(m_Right->State(), ButtonState::Active);
    EXPECT_EQ(m_Left->State(), ButtonState::Hidden);

    // The plane can no longer take off: hidden 0.33 s after the seat event, not before.
    m_Plane->SetState(PlaneControllerState::Idle);
    m_Scene->OnPassengerWasUnseated(nullptr, nullptr);
    StepSeconds(0.3f);
    EXPECT_EQ(m_Right->State(), ButtonState::Active);
    StepSeconds(0.05f);
    EXPECT_NE(m_Right->State(), ButtonState::Active);

    // A hide followed by a show within 0.33 s leaves it shown.
    m_Plane->SetState(PlaneControllerState::Stopped);
    m_Scene->OnPassengerWasSeated(nullptr, nullptr);
    m_Scene->ShowTakeOffButton(false);
    StepSeconds(0.2f);
    m_Scene->OnPassengerWasSeated(nullptr, nullptr);
    StepSeconds(0.5f);
    EXPECT_EQ(m_Right->State(), ButtonState::Active);

    // Leaving AwaitingTakeOff hides it too.
    m_Scene->OnTakeOffButtonPressed(nullptr);
    ASSERT_EQ(m_Scene->State(), FlyingSceneState::Flying);
    StepSeconds(0.4f);
    EXPECT_NE(m_Right->State(), ButtonState::Active);
    // Seat events while flying cannot show it.
    m_Scene->OnPassengerWasSeated(nullptr, nullptr);
    StepSeconds(0.4f);
    EXPECT_NE(m_Right->State(), ButtonState::Active);
}

TEST_F(FlyingSceneTest, TheButtonOfThePlanesSideShowsAndAFlipHidesTheOtherOne) {
    Awaiting(true);
    m_Scene->OnPassengerWasSeated(nullptr, nullptr);
    EXPECT_EQ(m_Left->State(), ButtonState::Active);
    EXPECT_EQ(m_Right->State(), ButtonState::Hidden);

    // Flipped between show and hide: the hide picks the side anew, so the shown one stays.
    Face(false);
    m_Scene->ShowTakeOffButton(false);
    StepSeconds(0.5f);
    EXPECT_EQ(m_Left->State(), ButtonState::Active);
    EXPECT_EQ(m_Right->State(), ButtonState::Hidden);

    // Without a plane the spawner's last spawn picks the side; without a spawner, the right one.
    Engine::Object::Destroy(m_Plane->GetGameObject());
    Step();
    EXPECT_EQ(m_Scene->TakeOffButton(), m_Right);
    auto* spawner = GameObject::Create("Spawner")->AddComponent<Aerivo::Flying::PlaneSpawnController>();
    spawner->GetTransform()->SetParent(m_Scene->GetTransform(), false);
    spawner->SetLastSpawnRoll(true);
    EXPECT_EQ(m_Scene->TakeOffButton(), m_Left);
    EXPECT_FALSE(m_Scene->CanTakeOff()) << "no plane";
}

TEST_F(FlyingSceneTest, ThePressTakesOffOnlyWhenThePlaneCan) {
    Awaiting();
    m_Plane->SetState(PlaneControllerState::Idle);
    m_Scene->OnTakeOffButtonPressed(nullptr);
    EXPECT_EQ(m_Scene->State(), FlyingSceneState::AwaitingTakeOff);
    // Both buttons carry the press once the scene is ready.
    m_Plane->SetState(PlaneControllerState::TaxiingToPassengers);
    ASSERT_TRUE(static_cast<bool>(m_Left->OnButtonPressed()));
    m_Left->OnButtonPressed()(nullptr);
    EXPECT_EQ(m_Scene->State(), FlyingSceneState::Flying);
}

TEST_F(FlyingSceneTest, TheTripIsReported) {
    Awaiting();
    StoryManager::Instance()->SetPlane(PlaneType::JumboJet);
    m_Plane->SetState(PlaneControllerState::Stopped);
    // No passenger list: no "Character Selected".
    EXPECT_TRUE(m_Scene->TakeOff());
    EXPECT_EQ(Events(), (Strings{R"(Plane Selected {"Name": "JumboJet", "Region": ""})"}));
    m_Recorder->Clear();

    // Home in flight: a quit flight, once (the action removes itself).
    StepSeconds(2.0f);
    m_Plane->SetAnalyticsActiveTime(0.5f);
    PressHome();
    PressHome();
    ASSERT_EQ(m_Recorder->Events().size(), 1u);
    EXPECT_EQ(m_Recorder->Events()[0].name, "Flight Completion");
    EXPECT_NEAR(std::get<float>(Value(0, "Duration")), 2.0f, 0.02f);
    EXPECT_NEAR(std::get<float>(Value(0, "Active Ratio")), 0.25f, 0.01f);
    EXPECT_EQ(std::get<std::string>(Value(0, "Landed")), "Quit");
    m_Recorder->Clear();

    // Landing reports "Landed"; an active time beyond the flight is held at 1.
    m_Plane->SetAnalyticsActiveTime(10.0f);
    m_Scene->AnalyticsOnStopFlying(true);
    EXPECT_FLOAT_EQ(std::get<float>(Value(0, "Active Ratio")), 1.0f);
    EXPECT_EQ(std::get<std::string>(Value(0, "Landed")), "Landed");
    m_Recorder->Clear();

    // The photographs and the hangar report nothing.
    m_Scene->PassingAirportToExit();
    m_Scene->AnalyticsOnStopFlying(true);
    m_Scene->EnterHangar();
    m_Scene->SetState(FlyingSceneState::InHangar);
    m_Scene->AnalyticsOnStopFlying(false);
    EXPECT_TRUE(m_Recorder->Events().empty());
}

TEST_F(FlyingSceneTest, TheRegionIsTheBusinessOverlaysCountryCode) {
    Write("Resources/PelkBiz.template", R"({"guid": "000000000000000000000000000039b1", "root": {"name": "Overlay",
        "components": [{"type": "PelkBiz.Controller"}],
        "children": [{"name": "Native", "components": [{"type": "PelkBiz.Native"}]}]}})");
    auto info = std::make_shared<Engine::NativeClass>("com.tovrel.pelkbiz.DeviceInfo");
    info->Static("getCountry", [](const Engine::NativeArgs&) { return Engine::NativeValue(std::string("NZ")); });
    Engine::NativePlugins::Get().Register(info);
    StoryManager::Instance()->SetPassengers(std::vector{PassengerType::Quilla});
    Awaiting();
    m_Scene->TakeOff();
    EXPECT_EQ(Events(), (Strings{R"(Plane Selected {"Name": "Unknown", "Region": "NZ"})",
                                 R"(Character Selected {"Name": "Quilla", "Region": "NZ"})"}));
}

TEST_F(FlyingSceneTest, AFlightEndedAsItBeganHasARatioOfZero) {
    Awaiting();
    m_Plane->SetAnalyticsActiveTime(1.0f);
    m_Scene->TakeOff();
    m_Recorder->Clear();
    m_Scene->AnalyticsOnStopFlying(true);
    ASSERT_EQ(m_Recorder->Events().size(), 1u);
    EXPECT_EQ(std::get<float>(Value(0, "Duration")), 0.0f);
    EXPECT_EQ(std::get<float>(Value(0, "Active Ratio")), 0.0f);
}

TEST_F(FlyingSceneTest, HomeInTheHangarReportsNothing) {
    MakeReady();
    m_Scene->OnSceneDidTransitionIn(nullptr, nullptr);
    ASSERT_EQ(m_Scene->State(), FlyingSceneState::InHangar);
    PressHome();
    EXPECT_TRUE(m_Recorder->Events().empty());
}

TEST_F(FlyingSceneTest, ATapSkipsThePhotographsOnlyAfterHalfASecond) {
    // (seconds into the pile when the finger goes down, pixels moved, whether the pile is left)
    struct Case {
        float delay;
        float moved;
        bool completes;
    };
    for (const Case& c : {Case{0.4f, 0, false}, Case{0.6f, 0, true}, Case{0.6f, 80, false}}) {
        SCOPED_TRACE(std::to_string(c.delay) + " s, moved " + std::to_string(c.moved));
        m_Runway->airport = nullptr;
        m_Scene->SetState(FlyingSceneState::ShowingMoments);
        Support::PlayTouches(Host(), {{static_cast<int>(c.delay * 60), 0, "began", 50, 50},
                                      {static_cast<int>(c.delay * 60) + 2, 0, "moved", 50 + c.moved, 50},
                                      {static_cast<int>(c.delay * 60) + 4, 0, "ended", 50 + c.moved, 50}});
        Step(static_cast<int>(c.delay * 60) + 8);
        EXPECT_EQ(m_Scene->State(), c.completes ? FlyingSceneState::PreparingToLoad : FlyingSceneState::ShowingMoments);
        m_Scene->SetState(FlyingSceneState::InHangar);
    }
}

TEST_F(FlyingSceneTest, AntiAliasingIsOffOnASlowDeviceWhileTheSceneIsShown) {
    for (const bool slow : {true, false}) {
        SCOPED_TRACE(slow ? "slow" : "fast");
        SetRenderer(slow ? "PowerVR SGX 540" : "Fast GPU");
        Engine::QualitySettings::SetAntiAliasing(4);
        m_Scene->OnSceneDidTransitionIn(nullptr, nullptr);
        EXPECT_EQ(Engine::QualitySettings::AntiAliasing(), slow ? 0 : 4);
        EXPECT_EQ(m_Scene->OriginalAntiAliasing(), 4);
        m_Scene->OnSceneWillTransitionOut(nullptr, nullptr);
        EXPECT_EQ(Engine::QualitySettings::AntiAliasing(), 4);
    }
}

TEST_F(FlyingSceneTest, TheTripRecordReachesTheSpawnerAndItsVehicles) {
    GameObject* spawnerObject = GameObject::Create("Spawner");
    spawnerObject->SetActive(false);
    spawnerObject->GetTransform()->SetParent(m_Scene->GetTransform(), false);
    spawnerObject->AddComponent<StubSpawner>();
    auto* vehicle = spawnerObject->AddComponent<RecordingVehicle>();
    GameObject* other = GameObject::Create("Idle Vehicle");
    other->GetTransform()->SetParent(spawnerObject->GetTransform(), false);
    auto* idle = other->AddComponent<RecordingVehicle>();
    idle->SetEnabled(false);
    spawnerObject->SetActive(true);
    CallTrace::Clear();

    StoryManager* story = StoryManager::Instance();
    story->SetPlane(PlaneType::Banana);
    EXPECT_EQ(CallTrace::Take(), (Strings{"spawner.Plane Banana"}));
    story->SetPassengers(std::vector{PassengerType::Mossa, PassengerType::Unknown});
    story->SetPassengers(std::nullopt);
    using List = std::vector<PassengerType>;
    EXPECT_EQ(vehicle->lists, (std::vector<List>{List{PassengerType::Mossa, PassengerType::Unknown}, List{}}));
    EXPECT_TRUE(idle->lists.empty()) << "only active vehicles hear it";
}

// A trip report gathering its lines; Expect looks once more and compares what it told with the lines given, each
// completed with the prefix and the current frame.
struct ReportLines {
    Strings lines;
    Aerivo::Flying::TripReport report{[this](const std::string& line) { lines.push_back(line); }};

    void Expect(Strings expected) {
        lines.clear();
        report.Update();
        const std::string frame = " (frame " + std::to_string(Engine::Time::FrameCount()) + ")";
        for (std::string& line : expected)
            line = "aerivo: " + line + frame;
        EXPECT_EQ(lines, expected);
    }
};

// The report tells each change once, with the frame it was seen on; several changes within one frame are told as
// the state reached; a moment is told once, and again when a new trip records it anew.
TEST_F(FlyingSceneTest, TheTripReportTellsEachChangeOnceWithItsFrame) {
    ReportLines report;
    auto expect = [&report](Strings expected) { report.Expect(std::move(expected)); };
    MakeReady();
    expect({"flying state " + Engine::EnumName(m_Scene->State())});
    expect({});

    MakePlane(PlaneControllerState::Stopped);
    expect({"plane state Stopped"});
    m_Plane->SetState(PlaneControllerState::TakingOff);
    m_Scene->SetState(FlyingSceneState::Flying);
    m_Plane->SetState(PlaneControllerState::Flying);
    expect({"flying state Flying", "plane state Flying"});
    Step(1);
    expect({});

    auto* moments = Aerivo::Moments::MomentManager::Instance();
    ASSERT_NE(moments, nullptr);
    auto moment = std::make_shared<Aerivo::Moments::Moment>();
    moments->SetMoments({{"Whale", {moment}}});
    expect({"moment Whale"});
    moments->SetMoments({{"Whale", {moment, moment}}, {"Pinwheel", {moment}}});
    expect({"moment Whale", "moment Pinwheel"});
    expect({});
    // A new trip: the table is emptied and filled again.
    moments->SetMoments({});
    expect({});
    moments->SetMoments({{"Whale", {moment}}});
    expect({"moment Whale"});
}

// Along the flight the report tells each object the travel spawner holds once when it comes, once when the plane's
// body touches it, and each buff once when it starts on the plane; an object seen again after it left is new.
TEST_F(FlyingSceneTest, TheTripReportTellsObjectsSpawnedAndMetAndBuffsStarted) {
    ReportLines report;
    auto expect = [&report](Strings expected) { report.Expect(std::move(expected)); };
    MakeReady();
    MakePlane(PlaneControllerState::Flying);
    m_Plane->GetGameObject()->AddComponent<Engine::BoxCollider2D>()->SetSize({2, 1});
    auto* spawner = GameObject::Create("Spawner")->AddComponent<Aerivo::Flying::TravelSpawnController>();
    Step(1);
    report.report.Update();

    Aerivo::Flying::TravelSpawnConfig config;
    auto place = [&](const char* name, float x) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition({x, 0, 0});
        object->AddComponent<Engine::BoxCollider2D>()->SetIsTrigger(true);
        spawner->RegisterSpawn(&config, object->GetTransform(),
                               static_cast<Aerivo::Flying::ITravelSpawnable*>(nullptr));
        return object;
    };
    GameObject* whale = place("Whale(Clone)", 0.5f);
    place("Cloud(Clone)", 30);
    expect({"spawned Whale", "met Whale", "spawned Cloud"});
    expect({});

    // Gone and made again: told again.
    Engine::Object::Destroy(whale);
    Step(1);
    spawner->RemoveDistantSpawns(); // the destroyed object leaves the list
    expect({});
    place("Whale(Clone)", 0.5f);
    expect({"spawned Whale", "met Whale"});

    GameObject* speed = GameObject::Create("Speed");
    speed->AddComponent<Aerivo::Flying::Buffs::Buff>();
    speed->SetActive(false);
    Aerivo::Flying::Buffs::BuffController::Instance()->ApplyBuff(m_Plane, nullptr, speed, nullptr);
    expect({"buff Speed"});
    expect({});
}

// A trip without moments passes through its photographs within one frame; the report still tells every state the
// scene entered, in order, and a state left and entered again between two looks is told twice.
TEST_F(FlyingSceneTest, TheTripReportTellsSceneStatesHeldForLessThanAFrameInOrder) {
    Strings lines;
    Aerivo::Flying::TripReport report([&lines](const std::string& line) { lines.push_back(line); });
    MakeReady();
    m_Scene->SetState(FlyingSceneState::Flying);
    report.Update();
    lines.clear();
    for (FlyingSceneState state :
         {FlyingSceneState::PlaneExitingPreMoments, FlyingSceneState::ShowingMoments, FlyingSceneState::InHangar,
          FlyingSceneState::PreparingToLoad, FlyingSceneState::InHangar})
        m_Scene->SetState(state);
    report.Update();
    const std::string frame = " (frame " + std::to_string(Engine::Time::FrameCount()) + ")";
    Strings expected;
    for (const char* state : {"PlaneExitingPreMoments", "ShowingMoments", "InHangar", "PreparingToLoad", "InHangar"})
        expected.push_back(std::string("aerivo: flying state ") + state + frame);
    EXPECT_EQ(lines, expected);
    lines.clear();
    report.Update();
    EXPECT_TRUE(lines.empty());

    // The photographs of a trip without moments end as the scene enters them: the hangar's change is announced
    // first, inside the one to the photographs (here by a handler ahead of the report's), and still comes after it.
    m_Scene->OnSceneStateDidChange().Add([this](FlyingSceneState, FlyingSceneState entered) {
        if (entered == FlyingSceneState::ShowingMoments) m_Scene->SetState(FlyingSceneState::InHangar);
    });
    Aerivo::Flying::TripReport later([&lines](const std::string& line) { lines.push_back(line); });
    m_Scene->SetState(FlyingSceneState::PlaneExitingPreMoments);
    later.Update();
    lines.clear();
    m_Scene->SetState(FlyingSceneState::ShowingMoments);
    later.Update();
    EXPECT_EQ(lines, (Strings{"aerivo: flying state ShowingMoments" + frame, "aerivo: flying state InHangar" + frame}));
}

} // namespace

// The flying scene as shipped in assets/.
class ShippedFlyingSceneTest : public Support::EngineTest {};

TEST_F(ShippedFlyingSceneTest, TheSceneBecomesReadyWithHiddenTakeOffButtonsAndAManualHomeButton) {
    Engine::SceneManager::LoadScene("Aerivo/Scenes/Flying");
    Step();
    FlyingSceneController* scene = FlyingSceneController::Current();
    ASSERT_NE(scene, nullptr);
    for (int frame = 0; frame < 300 && !scene->IsReady(); ++frame)
        Step();
    EXPECT_TRUE(scene->IsReady());
    for (Button* button : {scene->TakeOffButtonRight(), scene->TakeOffButtonLeft()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->State(), ButtonState::Hidden);
        EXPECT_TRUE(static_cast<bool>(button->OnButtonPressed()));
    }
    EXPECT_NE(scene->TakeOffButtonRight(), scene->TakeOffButtonLeft());
    ASSERT_NE(scene->HomeButtonHandler(), nullptr);
    EXPECT_TRUE(scene->HomeButtonHandler()->CalledManually);
}
