/*
 * Drives a plane through take-off, taxiing, landing and gear swings frame by frame, and checks its
 * state, height, speed and pitch along the way. The fixture keeps the current scene, plane and
 * runway in shared pointers that its helpers fill and the tests read. A typical test lays a runway
 * if it needs one, builds a plane, sets its state or height by hand and steps until a condition
 * holds. The landing sound must be asked for before the plane is built, because building also runs
 * the first frame. The last test uses a passenger fixture instead and builds its own scene and
 * plane.
 */
#include "AuthoredFields.h"
#include "EngineTest.h"
#include "PassengerTest.h"

#include "src/audio/AudioSet.h"
#include "src/audio/AudioSetElement.h"

#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/LandingGear.h"
#include "src/game/flying/Passenger.h"
#include "src/game/flying/PassengerSeat.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/terrain/AirportSettings.h"
#include "src/game/terrain/Runway.h"
#include "src/game/terrain/RunwayArrow.h"
#include "src/game/terrain/RunwayController.h"
#include "src/game/terrain/WorldController.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

using Aerivo::Flying::FlyingSceneController;
using Aerivo::Flying::FlyingSceneState;
using Aerivo::Flying::LandingGear;
using Aerivo::Flying::LandingGearState;
using Aerivo::Flying::PlaneController;
using Aerivo::Flying::PlaneControllerState;
using Engine::GameObject;
using Engine::Vector2;

// A runway laid once from -100 to 100 that lays nothing more; its airport stands where the test says, or nowhere.
class GroundRunway : public Aerivo::Terrain::RunwayController {
public:
    // While this is empty HasAirport is false, and the position falls back to x 1000, far beyond
    // the runway's end at 100.
    std::optional<float> airportX;
    // The gear control compares the plane's altitude with this height, so a test can change what
    // the legs do without moving the plane: at altitude 3 a value of 2 leaves them up, a value of
    // 10 brings them down.
    float minSpawnAltitude = 2.0f;
    bool HasAirport() override { return airportX.has_value(); }
    Engine::Vector2 AiportPosition() override { return {airportX.value_or(1000.0f), 0.0f}; }
    float MinSpawnAltitude() override { return minSpawnAltitude; }

protected:
    void Start() override {}
    void Update() override {}
};

// The scene controller exists before any plane does, since SetUp creates it. Planes and runways
// are made by the tests themselves, in the order each case needs.
class PlaneGroundTest : public Support::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        scene = GameObject::Create("Scene")->AddComponent<FlyingSceneController>();
    }

    // A plane on the runway at x, started; with `legs`, two landing-gear legs below it.
    PlaneController* MakePlane(float x, bool legs = false, const std::string& fields = "{}") {
        GameObject* object = GameObject::Create("Plane");
        object->GetTransform()->SetPosition({x, 0, 0});
        plane = Support::AddAuthored<PlaneController>(object, fields);
        // Read once, here, so a test has to set the flag before it calls MakePlane. The child's
        // name, "Land", is the name under which the test later asks the audio set whether the
        // sound is playing.
        if (withLandSound) {
            // A short "Land" sound, to count how often it starts.
            object->AddComponent<PelkAudio::AudioSet>();
            GameObject* land = GameObject::Create("Land");
            land->GetTransform()->SetParent(object->GetTransform(), false);
            // 2400 samples at 48000 a second last 0.05 s, so the sound is over soon after
            // touch-down and a second start would show up as a new one.
            land->AddComponent<PelkAudio::AudioSetElement>()->SetAudioClip(
                Engine::AudioClip::Create("thud", std::vector<float>(2400, 0.1f), 1, 48000));
        }
        if (legs) {
            for (int i = 0; i < 2; ++i) {
                GameObject* leg = GameObject::Create("Leg");
                leg->GetTransform()->SetParent(object->GetTransform(), false);
                leg->AddComponent<LandingGear>();
            }
        }
        // One frame lets the plane and its legs start, so callers get a plane whose state and
        // altitude can be read at once. Anything that must be in place before the first frame has
        // to be attached above this step.
        Step();
        return plane;
    }

    // The laid runway (from -100 to 100) under a runway controller.
    GroundRunway* MakeRunway() {
        GameObject* piece = GameObject::Create("Piece");
        // The piece serves as the template for the spawned pieces, so it is kept inactive and does
        // not act as a piece of runway itself.
        piece->SetActive(false);
        // Each piece is 100 wide, from -50 to 50, so one on the left and one on the right together
        // cover the 200 units from -100 to 100.
        piece->AddComponent<Aerivo::Terrain::Runway>()->SetSizeX({-50, 50});
        auto settings = std::make_shared<Aerivo::Terrain::AirportSettings>();
        // The owner passed here is an empty shared pointer: the asset merely refers to the piece,
        // which lives on as a game object.
        settings->RunwayPrefab = Engine::Asset<GameObject>(std::shared_ptr<void>(), piece);
        runway = GameObject::Create("Runways")->AddComponent<GroundRunway>();
        // Here the shared pointer is passed as owner beside the raw pointer, because the local one
        // goes away when this function returns while the runway still needs the settings.
        runway->SetDefaultAirportSettings(Engine::Asset<Aerivo::Terrain::AirportSettings>(settings, settings.get()));
        runway->SpawnRunway(GroundRunway::Side::Left);
        runway->SpawnRunway(GroundRunway::Side::Right);
        // Checks one unit inside both ends, so a change in how pieces are laid fails here and not
        // as a puzzling landing failure later.
        EXPECT_TRUE(runway->IsOverRunway({-99, 0, 0}) && runway->IsOverRunway({99, 0, 0}));
        return runway;
    }

    // Frames stepped until the condition holds, or -1 after the limit.
    int StepUntil(const std::function<bool()>& condition, int limit = 3000) {
        // The condition is tested before the first step, so one that already holds returns 0
        // without moving time. With a limit of 3000 it is tested for frame counts 0 to 3000, and
        // -1 comes back after that; callers assert a result of at least 0 to catch the timeout.
        for (int frames = 0; frames <= limit; ++frames) {
            if (condition()) return frames;
            Step();
        }
        return -1;
    }

    std::vector<LandingGear*> Legs() const { return plane->GetComponentsInChildren<LandingGear>(true); }
    // Euler angles may be reported between 0 and 360. Taking the difference from 0 makes the value
    // signed, so a nose 10 degrees down reads -10 and not 350, and the bounds in the tests work on
    // both sides of level.
    float Rotation() const { return Engine::Mathf::DeltaAngle(0, plane->GetTransform()->LocalEulerAngles().z); }

    FlyingSceneController* scene = nullptr;
    // Follows the latest plane made. Tests that destroy a plane inside a loop make a new one
    // before they use this pointer, Legs or Rotation again.
    PlaneController* plane = nullptr;
    GroundRunway* runway = nullptr;
    bool withLandSound = false;
};

// --- take-off ---------------------------------------------------------------------------------------------------

TEST_F(PlaneGroundTest, TakeOffNeedsTheSceneAwaitingItAndASeatedPassengerOrNoSeat) {
    // Each case changes one condition for take-off. A refusal must leave the plane Stopped; an
    // acceptance moves the plane to Idle and the scene to Flying in the same call, after which a
    // second request is refused.
    struct Case {
        const char* name;
        bool emptySeat;
        FlyingSceneState sceneState;
        bool withScene;
        bool accepted;
    };
    for (const Case& c : {Case{"no seats, the scene waiting", false, FlyingSceneState::AwaitingTakeOff, true, true},
                          Case{"a seat, nobody in it", true, FlyingSceneState::AwaitingTakeOff, true, false},
                          Case{"the scene still loading", false, FlyingSceneState::PreparingToLoad, true, false},
                          Case{"no flying scene at all", false, FlyingSceneState::AwaitingTakeOff, false, false}}) {
        SCOPED_TRACE(c.name);
        // Built by hand and not through MakePlane, because the seat must hang below the plane
        // before the first frame runs.
        GameObject* object = GameObject::Create("Plane");
        plane = object->AddComponent<PlaneController>();
        if (c.emptySeat) {
            GameObject* seat = GameObject::Create("Seat");
            seat->GetTransform()->SetParent(object->GetTransform(), false);
            seat->AddComponent<Aerivo::Flying::PassengerSeat>();
        }
        Step();
        ASSERT_EQ(plane->State(), PlaneControllerState::Stopped);
        if (c.withScene)
            scene->SetState(c.sceneState);
        else
            GameObject::DestroyImmediate(scene->GetGameObject());

        EXPECT_EQ(plane->TakeOff(), c.accepted);
        EXPECT_EQ(plane->State(), c.accepted ? PlaneControllerState::Idle : PlaneControllerState::Stopped);
        if (c.accepted) {
            EXPECT_EQ(scene->State(), FlyingSceneState::Flying);
            EXPECT_FALSE(plane->TakeOff()) << "already on its way";
        }
        GameObject::DestroyImmediate(object);
        // The case without a scene destroyed the shared controller, so it is replaced here to keep
        // the pointer valid for whatever follows.
        if (!c.withScene) scene = GameObject::Create("Scene")->AddComponent<FlyingSceneController>();
    }
}

TEST_F(PlaneGroundTest, TheNoseComesUpAfterHalfASecondTheGearRisesAboveOneAndFlightBeginsAboveThreeAndAHalf) {
    MakePlane(0, true);
    scene->SetState(FlyingSceneState::AwaitingTakeOff);
    ASSERT_TRUE(plane->TakeOff());
    // TakeOff by itself leaves the plane Idle; the climb begins with the next frame.
    Step();
    ASSERT_EQ(plane->State(), PlaneControllerState::TakingOff);
    bool gearSeenUp = false;
    // The ten-second bound ends the loop if the plane never gets off the ground, and the state
    // check after the loop then reports it.
    while (plane->State() == PlaneControllerState::TakingOff && plane->StateTime() < 10) {
        Step();
        // The state is tested again because the step above may just have ended the take-off.
        if (plane->State() == PlaneControllerState::TakingOff && plane->StateTime() <= 0.5f) {
            EXPECT_FLOAT_EQ(Rotation(), 0) << "level for the first half second";
        }
        const bool up = Legs()[0]->State() == LandingGearState::Up;
        if (!gearSeenUp && up) {
            EXPECT_GT(plane->Altitude(), 1.0f) << "the gear rises only above 1";
            EXPECT_LE(plane->Altitude(), 3.5f);
        }
        // Once set, this stays set, so the height limits on the gear are checked just on the first
        // frame in which the leg is seen going up. Later frames may lie above 3.5 without failing.
        gearSeenUp = gearSeenUp || up;
        if (plane->State() == PlaneControllerState::Flying) {
            EXPECT_GT(plane->Altitude(), 3.5f);
        } else {
            EXPECT_LE(plane->Altitude(), 3.5f);
        }
    }
    EXPECT_EQ(plane->State(), PlaneControllerState::Flying);
    EXPECT_TRUE(gearSeenUp);
    EXPECT_GT(Rotation(), 5.0f) << "climbing nose up";
    EXPECT_LT(Rotation(), 30.0f);
}

// --- taxiing ------------------------------------------------------------------------------------------------------

TEST_F(PlaneGroundTest, TheTaxiSpeedRisesByHalfTheGapToTheWantedSpeedAndFallsByASixteenth) {
    MakePlane(0, false, R"({"m_TaxiingSpeed": 4})");
    plane->TaxiTo(3);
    ASSERT_EQ(plane->State(), PlaneControllerState::TaxiingToPassengers);
    Step();
    // 3 of 5 units ahead wants 0.6 of the taxiing speed; half the gap from 0.
    EXPECT_FLOAT_EQ(plane->TargetSpeed(), 0.5f * 0.6f * 4);
    EXPECT_GT(plane->Position().x, 0) << "rolling";

    const float before = plane->TargetSpeed();
    // A target 0.5 ahead is a tenth of the 5 unit slowing distance, so the wanted speed drops to
    // 0.4. From 1.2 the speed falls by a sixteenth of the gap of 0.8, which is 0.05, and gives
    // 1.15. Slowing is therefore much gentler than speeding up, which covers half the gap in a
    // frame.
    plane->TaxiTo(plane->Position().x + 0.5f);
    Step();
    const float wanted = 0.1f * 4;
    EXPECT_NEAR(plane->TargetSpeed(), before + (wanted - before) / 16, 1e-5f);
}

// The cases at 0.1 and 0.2 enclose the stopping margin. Distance is counted along the way the
// plane faces, so a target behind it has a negative distance and counts as reached however far
// back it lies.
TEST_F(PlaneGroundTest, TaxiingStopsCloseToTheTargetOnlyOnTheGroundAndATargetBehindCounts) {
    struct Case {
        const char* name;
        bool rolled;
        float target;
        float altitude;
        bool arrives;
    };
    for (const Case& c : {Case{"just short of it", false, 0.1f, 0, true}, Case{"behind the plane", false, -2, 0, true},
                          Case{"ahead by more than the margin", false, 0.2f, 0, false},
                          Case{"close but in the air", false, 0.1f, 0.5f, false},
                          Case{"facing left, the target behind", true, 2, 0, true},
                          Case{"facing left, ahead", true, -0.2f, 0, false}}) {
        SCOPED_TRACE(c.name);
        // With a taxiing speed of 0 the plane stays at x 0, so the outcome of the single frame
        // depends on facing, target and altitude alone.
        MakePlane(0, false, R"({"m_TaxiingSpeed": 0})");
        // Rolled over, the plane faces left: a target at 2 now lies behind it and one at -0.2 lies
        // ahead.
        plane->SetRollStatus(c.rolled);
        plane->TaxiTo(c.target);
        plane->SetAltitude(c.altitude);
        Step();
        EXPECT_EQ(plane->State(),
                  c.arrives ? PlaneControllerState::Stopped : PlaneControllerState::TaxiingToPassengers);
        GameObject::DestroyImmediate(plane->GetGameObject());
    }
}

// A world that streams nothing, with its ground where the test puts it.
class FlatWorld : public Aerivo::Terrain::WorldController {
protected:
    void Start() override {}
    void Update() override {}
    void LateUpdate() override {}
};

TEST_F(PlaneGroundTest, OnGroundBelowOrAboveZeroThePlaneStillArrives) {
    for (float ground : {-3.2f, 0.5f}) {
        SCOPED_TRACE(ground);
        // The world comes before the plane so that the ground level is known when the plane
        // starts. MakePlane places it at world height 0, yet its altitude must read 0 on ground at
        // -3.2 as well as at 0.5.
        auto* world = GameObject::Create("World")->AddComponent<FlatWorld>();
        world->SetGroundLevel(ground);
        MakePlane(0);
        ASSERT_FLOAT_EQ(plane->Altitude(), 0);
        plane->TaxiTo(2);
        ASSERT_GE(StepUntil([&] { return plane->State() == PlaneControllerState::Stopped; }, 600), 0);
        EXPECT_NEAR(plane->Position().x, 2, 0.125f);
        GameObject::DestroyImmediate(plane->GetGameObject());
        GameObject::DestroyImmediate(world->GetGameObject());
    }
}

// Floor and landing height are measured from the ground wherever it lies: on ground below zero a floor taken as the
// ground's world height let the plane sink into the ground and never come low enough to land.
TEST_F(PlaneGroundTest, OnGroundBelowOrAboveZeroTheFloorIsTheGroundAndTheLandingHeightJustAboveIt) {
    for (float ground : {-3.2f, 0.5f}) {
        SCOPED_TRACE(ground);
        auto* world = GameObject::Create("World")->AddComponent<FlatWorld>();
        world->SetGroundLevel(ground);
        // An ordinary runway controller is used here, not GroundRunway, whose fixed minimum
        // altitude would hide the value being checked.
        auto* runways = GameObject::Create("Runways")->AddComponent<Aerivo::Terrain::RunwayController>();
        MakePlane(0);
        plane->SetState(PlaneControllerState::Flying);
        EXPECT_FLOAT_EQ(plane->FlightFloor(), 0);
        EXPECT_FLOAT_EQ(runways->MinSpawnAltitude(), 1.25f);
        plane->SetRotation(0);
        // One unit under the floor, a single frame makes up half the depth: -1 becomes about -0.5.
        // The correction is gradual, so the plane is not yet back on the ground after this step.
        plane->SetAltitude(-1);
        Step();
        EXPECT_NEAR(plane->Altitude(), -0.5f, 0.1f) << "lifted half way back to the ground";
        // A finger below the ground steers to the height at which the plane's bottom meets it.
        const Engine::Bounds simple = plane->SimpleBounds();
        // The clamp returns a height for the plane's position, not for its underside, hence the
        // half height plus the offset between position and bounds centre. On ground at -3.2, a
        // half height of 0.6 and a position 0.1 above the centre would give -2.5.
        EXPECT_NEAR(plane->ClampWorldTouchPosition({5, ground - 10}).y,
                    ground + simple.extents.y + (plane->Position().y - simple.center.y), 1e-4f);
        EXPECT_FLOAT_EQ(plane->ClampWorldTouchPosition({5, ground + 500}).y, ground + plane->FlightCeiling());
        // Everything is removed before the next round, so the next plane meets one world and one
        // ground level.
        GameObject::DestroyImmediate(plane->GetGameObject());
        GameObject::DestroyImmediate(runways->GetGameObject());
        GameObject::DestroyImmediate(world->GetGameObject());
    }
}

TEST_F(PlaneGroundTest, OnlyAPlaneOnTheGroundTaxisAndOnlyAFlyingOneOverTheRunwayLands) {
    MakePlane(0);
    plane->SetState(PlaneControllerState::Flying);
    plane->TaxiTo(5);
    EXPECT_EQ(plane->State(), PlaneControllerState::Flying);
    plane->Land();
    EXPECT_EQ(plane->State(), PlaneControllerState::Flying) << "no runway";
    // The runway appears after the plane has started, so the same Land call that was ignored above
    // must now take notice of it. The TakingOff try shows that being over a runway is not enough
    // without the Flying state.
    MakeRunway();
    plane->SetState(PlaneControllerState::TakingOff);
    plane->Land();
    EXPECT_EQ(plane->State(), PlaneControllerState::TakingOff);
    plane->SetState(PlaneControllerState::Flying);
    plane->Land();
    EXPECT_EQ(plane->State(), PlaneControllerState::Landing);
}

// --- landing ------------------------------------------------------------------------------------------------------

TEST_F(PlaneGroundTest, AHighLandingHoldsItsPitchUntilTheGearIsDownThenRollsToTheAirportAndPastIt) {
    MakeRunway()->airportX = 60;
    withLandSound = true;
    MakePlane(-60, true);
    plane->SetAltitude(3);
    plane->SetState(PlaneControllerState::Flying);
    // Raising has to finish while the runway's minimum altitude is still 2, below the plane's 3.
    // Otherwise the gear control would want the legs down again.
    for (LandingGear* leg : Legs())
        leg->Raise();
    ASSERT_GE(StepUntil([&] { return plane->IsLandingGearCompletelyUp(); }), 0);
    // State, pitch and height are set afresh because the plane was flying during the frames the
    // gear needed, and the landing must start from known values.
    plane->SetState(PlaneControllerState::Flying);
    plane->GetTransform()->SetLocalEulerAngles({0, 0, 10});
    plane->SetAltitude(3);
    runway->minSpawnAltitude = 10; // low over the runway: the gear control keeps the legs down

    auto* audio = plane->GetGameObject()->GetComponent<PelkAudio::AudioSet>();
    plane->Land();
    ASSERT_EQ(plane->State(), PlaneControllerState::Landing);
    EXPECT_EQ(Legs()[0]->State(), LandingGearState::Down) << "lowered on entry";
    while (!plane->IsLandingGearDown()) {
        EXPECT_FLOAT_EQ(Rotation(), 10) << "the pitch is held";
        Step();
    }
    int landSounds = 0;
    bool wasPlaying = false;
    float before = plane->Altitude();
    // Counts changes from silent to playing, not frames of sound, so a sound lasting several
    // frames counts once. The previous altitude is kept beside the current one to show that the
    // sound starts in the very frame in which the plane passes below 0.1.
    ASSERT_GE(StepUntil([&] {
                  const bool playing = audio->IsPlaying("Land");
                  if (playing && !wasPlaying) {
                      ++landSounds;
                      EXPECT_GE(before, 0.1f) << "it starts as the plane touches down";
                      EXPECT_LT(plane->Altitude(), 0.1f);
                  }
                  wasPlaying = playing;
                  before = plane->Altitude();
                  return plane->State() != PlaneControllerState::Landing;
              }),
              0);
    Step(10);
    EXPECT_EQ(landSounds, 1) << "once, at touch-down";
    EXPECT_EQ(plane->State(), PlaneControllerState::TaxiingToAirport);
    EXPECT_LT(plane->Altitude(), 0.1f);
    EXPECT_NEAR(plane->TargetSpeed(), plane->TaxiingSpeed(), 0.125f);

    ASSERT_GE(StepUntil([&] { return plane->State() != PlaneControllerState::TaxiingToAirport; }), 0);
    EXPECT_EQ(plane->State(), PlaneControllerState::TaxiingPastAirport);
    EXPECT_NEAR(plane->Position().x, 60, 0.125f);
    ASSERT_GE(StepUntil([&] { return plane->State() != PlaneControllerState::TaxiingPastAirport; }), 0);
    EXPECT_EQ(plane->State(), PlaneControllerState::Arrived);
    // The airport stands at 60, so the roll-out ends at 60 + 15 = 75, still on the runway that
    // reaches to 100.
    EXPECT_NEAR(plane->Position().x, 75, 0.125f) << "15 past the airport";
    EXPECT_EQ(plane->Velocity(), Vector2::Zero());
}

TEST_F(PlaneGroundTest, ALandingOffTheRunwayFliesOnAndWithoutAnAirportThePlaneRollsOnAtTaxiSpeed) {
    MakeRunway();
    MakePlane(0);
    plane->SetState(PlaneControllerState::Flying);
    plane->SetAltitude(0.5f);
    plane->Land();
    ASSERT_GE(StepUntil([&] { return plane->State() == PlaneControllerState::TaxiingToAirport; }), 0);
    Step(300);
    // With no airport set, the distance to the goal never closes. At 20 units it also stays
    // outside the 5 units within which taxiing slows, so the plane keeps its full taxiing speed
    // after 300 frames.
    EXPECT_EQ(plane->State(), PlaneControllerState::TaxiingToAirport) << "the airport stays 20 ahead";
    EXPECT_NEAR(plane->Velocity().Magnitude(), plane->TaxiingSpeed(), 0.01f);

    plane->SetState(PlaneControllerState::Flying);
    plane->Land();
    ASSERT_EQ(plane->State(), PlaneControllerState::Landing);
    // Puts the plane 50 units past the runway's end at 100 and keeps its height, so leaving the
    // runway is the sole reason for the landing to be given up on the next frame.
    plane->SetPosition({150, plane->Position().y});
    Step();
    EXPECT_EQ(plane->State(), PlaneControllerState::Flying) << "off the end of the runway";
}

TEST_F(PlaneGroundTest, WithoutAnAnimationToWatchThePlaneTaxiesPastTheAirportToItsEnd) {
    MakeRunway()->airportX = 10;
    MakePlane(0);
    // Enters the last stretch directly, without a landing. From x 0 with the airport at 10, the
    // plane has to roll to 10 + 15 = 25 before it counts as arrived.
    plane->SetState(PlaneControllerState::TaxiingPastAirport);
    Step();
    EXPECT_EQ(plane->State(), PlaneControllerState::TaxiingPastAirport) << "no multiplexer: nothing left the screen";
    ASSERT_GE(StepUntil([&] { return plane->State() == PlaneControllerState::Arrived; }), 0);
    EXPECT_NEAR(plane->Position().x, 25, 0.125f);
}

// --- the gear on the runway ---------------------------------------------------------------------------------------

TEST_F(PlaneGroundTest, OverTheRunwayTheGearIsDownBelowTheLandingHeightAndUpElsewhereEachSwingFinishingFirst) {
    MakeRunway()->minSpawnAltitude = 2;
    MakePlane(0, true);
    plane->SetState(PlaneControllerState::FlightDisabled); // the test moves it
    ASSERT_GE(StepUntil([&] { return Legs()[0]->IsCompletelyDown(); }), 0);

    plane->SetAltitude(5);
    Step();
    EXPECT_EQ(Legs()[0]->State(), LandingGearState::Up);
    EXPECT_EQ(Legs()[1]->State(), LandingGearState::Up) << "all legs together";
    plane->SetAltitude(1);
    // The plane is already below the minimum of 2, but the upward swing begun at altitude 5 is
    // still under way, so the state stays Up for now. It turns to Down once that swing is done.
    Step(2);
    EXPECT_EQ(Legs()[0]->State(), LandingGearState::Up) << "a swing finishes before it reverses";
    ASSERT_GE(StepUntil([&] { return Legs()[0]->State() == LandingGearState::Down; }), 0);
    EXPECT_FALSE(plane->IsLandingGearCompletelyUp());

    ASSERT_GE(StepUntil([&] { return Legs()[0]->IsCompletelyDown(); }), 0);
    plane->SetPosition({150, plane->Position().y});
    Step();
    EXPECT_EQ(Legs()[0]->State(), LandingGearState::Up) << "low but beside the runway";
}

TEST_F(PlaneGroundTest, AQuickTurnaroundWaitsForEveryLegToBeCompletelyUpAndForHeightAboveTheRunway) {
    MakeRunway()->minSpawnAltitude = 2;
    MakePlane(0, true);
    plane->SetState(PlaneControllerState::FlightDisabled); // the test moves it
    ASSERT_GE(StepUntil([&] { return Legs()[0]->IsCompletelyDown(); }), 0);
    plane->SetAltitude(5);
    // No frame has run since the height changed, so the legs are still down and the gear alone
    // prevents the turnaround at altitude 5.
    EXPECT_FALSE(plane->CanStartQuickTurnaround()) << "gear down";
    Step(); // the gear control raises the legs
    ASSERT_EQ(Legs()[0]->State(), LandingGearState::Up);
    ASSERT_FALSE(plane->IsLandingGearCompletelyUp());
    EXPECT_FALSE(plane->CanStartQuickTurnaround()) << "gear still swinging up";
    ASSERT_GE(StepUntil([&] { return plane->IsLandingGearCompletelyUp(); }), 0);
    EXPECT_TRUE(plane->CanStartQuickTurnaround());
    // Again no step follows, so the gear is still completely up and the height of 1 against the
    // minimum of 2 is what refuses.
    plane->SetAltitude(1);
    EXPECT_FALSE(plane->CanStartQuickTurnaround()) << "below the runway's minimum altitude";
}

// --- take-off with a passenger on board ---------------------------------------------------------------------------

using PlaneBoardingTest = PassengerTest::PassengerTest;

TEST_F(PlaneBoardingTest, APlaneWithSeatsTakesOffOnceAPassengerHasSatDown) {
    auto* scene = GameObject::Create("Scene")->AddComponent<FlyingSceneController>();
    Aerivo::Flying::Passenger* passenger = MakeLoadedPassenger(false);
    GameObject* object = GameObject::Create("Plane");
    auto* plane = object->AddComponent<PlaneController>();
    GameObject* seatObject = GameObject::Create("Seat");
    seatObject->GetTransform()->SetParent(object->GetTransform(), false);
    auto* seat = seatObject->AddComponent<Aerivo::Flying::PassengerSeat>();
    Step();
    scene->SetState(FlyingSceneState::AwaitingTakeOff);

    // Giving the seat a passenger reserves it but does not seat anyone: until the passenger's own
    // state says so, the plane counts as empty and refuses to take off.
    seat->SetPassenger(passenger);
    EXPECT_FALSE(plane->HasAnySeatedPassengers()) << "on its way in";
    EXPECT_FALSE(plane->TakeOff());
    // The state is set directly, which skips the way into the seat. That one change turns both
    // answers around, with the scene and the seat left as they were.
    passenger->SetState(::PassengerTest::State::GroundInflightIdle);
    EXPECT_TRUE(plane->HasAnySeatedPassengers());
    EXPECT_TRUE(plane->TakeOff());
    EXPECT_EQ(plane->State(), PlaneControllerState::Idle);
}

} // namespace
