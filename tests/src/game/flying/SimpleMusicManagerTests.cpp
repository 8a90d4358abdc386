/*
 * Checks how the music manager picks and mixes the flight, space and ground tracks from the
 * plane's state, gear and altitude, the scene's state and the regions nearby. The fixture builds
 * the scene, the tracks and the manager and runs one step; a test then makes a plane, sets the
 * states and steps frames, since the manager acts during the steps. Runs of 600 steps let eased
 * volumes settle, so the values compared after them are the targets. Short runs show what happens
 * at once.
 */
#include "GameTest.h"
#include "StillPlane.h"

#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/MusicRegion.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/SimpleMusicManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <string>
#include <vector>

namespace {

using Aerivo::Flying::FlyingSceneController;
using Aerivo::Flying::FlyingSceneState;
using Aerivo::Flying::MusicRegion;
using Aerivo::Flying::PlaneController;
using Aerivo::Flying::PlaneControllerState;
using Aerivo::Flying::SimpleMusicManager;
using Engine::AudioSource;
using Engine::GameObject;

// A plane whose gear the test raises and lowers.
class GearPlane : public FlyingTest::StillPlane {
public:
    // A test may change this in mid-flight; the manager learns of it on a later step, through the
    // override below.
    bool gearUp = false;
    bool IsLandingGearCompletelyUp() const override { return gearUp; }
};

// The flying scene's root controller, held in the state a test puts it in, and a music manager with three
// looping one-second tracks; no world, so a plane's altitude is its y.
class MusicTest : public GameTest::DeviceTest {
public:
    void SetUp() override {
        DeviceTest::SetUp();
        m_Scene = GameObject::Create("Flying")->AddComponent<FlyingSceneController>();
        GameObject* music = GameObject::Create("Music");
        m_Flight = MakeSource(music, "flight");
        m_Space = MakeSource(music, "space");
        m_Ground = MakeSource(music, "ground");
        m_Manager = music->AddComponent<SimpleMusicManager>();
        // The order is flight, space, ground. The sources are handed over before the first step,
        // so the manager has its tracks when it first runs.
        m_Manager->SetSources(m_Flight, m_Space, m_Ground);
        Step();
    }

    static AudioSource* MakeSource(GameObject* object, const std::string& name) {
        AudioSource* source = object->AddComponent<AudioSource>();
        // 48000 samples at 48000 a second make one second. With the loop on, the track outlasts a
        // run of any length, so a source found stopped was stopped by the code under test.
        source->SetClip(Engine::AudioClip::Create(name, std::vector<float>(48000, 0.1f), 1, 48000));
        source->SetLoop(true);
        return source;
    }
    // The gear reads as up unless a test says otherwise, so it holds nothing back in tests about
    // something else. The height of 10 is the one MakeRegion uses, so a region's distance from a
    // plane at x 0 is its x alone.
    GearPlane* MakePlane(PlaneControllerState state, float y = 10, bool gearUp = true) {
        GameObject* object = GameObject::Create("Plane");
        object->GetTransform()->SetPosition({0, y, 0});
        m_Plane = object->AddComponent<GearPlane>();
        m_Plane->gearUp = gearUp;
        m_Plane->SetState(state);
        return m_Plane;
    }
    MusicRegion* MakeRegion(float x) {
        GameObject* object = GameObject::Create("Region");
        object->GetTransform()->SetPosition({x, 10, 5});
        MakeSource(object, "region");
        return object->AddComponent<MusicRegion>();
    }
    // Airborne in the flight with its gear up, settled.
    void Airborne(float y) {
        MakePlane(PlaneControllerState::Flying, y);
        m_Scene->SetState(FlyingSceneState::Flying);
        Step(600);
    }

    FlyingSceneController* m_Scene = nullptr;
    SimpleMusicManager* m_Manager = nullptr;
    AudioSource* m_Flight = nullptr;
    AudioSource* m_Space = nullptr;
    AudioSource* m_Ground = nullptr;
    // Null until MakePlane has run, which the climbing test uses to recognise its first case. It
    // is not cleared when a test destroys the plane.
    GearPlane* m_Plane = nullptr;
};

TEST_F(MusicTest, AdjustVolumeSnapsCloseTargetsAndEasesFarOnes) {
    struct Case {
        float from, to;
        bool stop;
        float volume;
        bool playing;
    };
    const float step = static_cast<float>(FrameDelta);
    // Targets 0.005 away are reached within the call, and then the stop flag decides: with it the
    // source halts at 0, without it the source plays on silently. In the last case the speed of 2
    // takes step * 2 off the volume; the flag is set there too, but the volume is still above 0,
    // so the source keeps playing.
    for (const Case c : {Case{0.995f, 1, false, 1, true}, Case{0.005f, 0, true, 0, false},
                         Case{0.005f, 0, false, 0, true}, Case{1, 0, true, 1 - step * 2, true}}) {
        SCOPED_TRACE(c.from);
        m_Flight->Play();
        m_Flight->SetVolume(c.from);
        SimpleMusicManager::AdjustVolume(m_Flight, c.to, c.stop, 2);
        EXPECT_NEAR(m_Flight->Volume(), c.volume, 1e-5f);
        EXPECT_EQ(m_Flight->IsPlaying(), c.playing);
    }
}

TEST_F(MusicTest, TheFlightTrackWaitsForTheGearToBeUp) {
    MakePlane(PlaneControllerState::TakingOff, 0.5f, false);
    m_Scene->SetState(FlyingSceneState::Flying);
    Step(600);
    EXPECT_FALSE(m_Flight->IsPlaying()) << "take-off run";
    // The ground track fades out during the take-off run, though no other track has taken over
    // yet.
    EXPECT_EQ(m_Ground->Volume(), 0);

    // The state changes ten steps before the gear does, so the start of the track can be put down
    // to the gear alone.
    m_Plane->SetState(PlaneControllerState::Flying);
    Step(10);
    EXPECT_FALSE(m_Flight->IsPlaying()) << "gear still down";
    m_Plane->gearUp = true;
    Step();
    EXPECT_TRUE(m_Flight->IsPlaying());
    EXPECT_TRUE(m_Space->IsPlaying());
    m_Plane->gearUp = false;
    Step(600);
    EXPECT_TRUE(m_Manager->HasLandingGearBeenUp()) << "latched for the flight";
    EXPECT_NEAR(m_Flight->Volume(), 1, 1e-5f);
}

TEST_F(MusicTest, APlaneWithoutGearStartsTheFlightTrackAtOnce) {
    MakePlane(PlaneControllerState::Flying);
    m_Scene->SetState(FlyingSceneState::Flying);
    Step();
    EXPECT_TRUE(m_Flight->IsPlaying());
    // Full volume after a single step shows that the track starts at its target instead of easing
    // up to it.
    EXPECT_EQ(m_Flight->Volume(), 1);
}

TEST_F(MusicTest, ClimbingCrossFadesIntoTheSpaceTrack) {
    struct Case {
        float altitude, flight, space;
    };
    // One plane passes through the four heights in order. At 72.5 both tracks stand at 0.25, so
    // the two dip to a sum of 0.5 in the middle of the change instead of adding up to 1.
    for (const Case c : {Case{60, 1, 0}, Case{72.5f, 0.25f, 0.25f}, Case{75, 0, 1}, Case{90, 0, 1}}) {
        SCOPED_TRACE(c.altitude);
        if (!m_Plane) Airborne(c.altitude);
        m_Plane->GetTransform()->SetPosition({0, c.altitude, 0});
        Step(600);
        EXPECT_NEAR(m_Flight->Volume(), c.flight, 1e-5f);
        EXPECT_NEAR(m_Space->Volume(), c.space, 1e-5f);
        EXPECT_TRUE(m_Space->IsPlaying()) << "in step with the flight track";
    }
}

TEST_F(MusicTest, RegionInfluenceFadesWithDistance) {
    MakePlane(PlaneControllerState::Flying);
    MusicRegion* region = MakeRegion(0);
    struct Case {
        float x, influence;
    };
    // The influence is 1 up to a distance of 12 and falls evenly to 0 at 30: at 21 it is (30 - 21)
    // / 18 = 0.5, on either side. It follows each move without a step between. The z of 7 does not
    // count, or x 12 would already lie outside the full range.
    for (const Case c : {Case{0, 1}, Case{12, 1}, Case{-21, 0.5f}, Case{30, 0}, Case{50, 0}}) {
        region->GetTransform()->SetPosition({c.x, 10, 7});
        EXPECT_FLOAT_EQ(region->Influence(), c.influence) << c.x;
    }
    // With no plane to measure from the influence is 0, even though the region still exists.
    Engine::Object::Destroy(m_Plane->GetGameObject());
    Step();
    EXPECT_EQ(region->Influence(), 0);
}

TEST_F(MusicTest, RegionsPushTheMainTracksDownByTheStrongestInfluence) {
    Airborne(10);
    MusicRegion* near = MakeRegion(16.5f); // 0.75
    MusicRegion* far = MakeRegion(21);     // 0.5
    Step(600);
    EXPECT_NEAR(near->AudioSource()->Volume(), 0.75f, 1e-5f);
    EXPECT_NEAR(far->AudioSource()->Volume(), 0.5f, 1e-5f);
    // 1 - 0.75: the strongest region alone sets the level. Adding up both influences would give
    // 1.25 and leave nothing of the flight track.
    EXPECT_NEAR(m_Flight->Volume(), 0.25f, 1e-5f);
    ASSERT_EQ(m_Manager->Regions().size(), 2u);
    m_Manager->Register(near);
    EXPECT_EQ(m_Manager->Regions().size(), 2u) << "registered once";
    Engine::Object::Destroy(far->GetGameObject());
    Step();
    EXPECT_EQ(m_Manager->Regions().size(), 1u);
}

TEST_F(MusicTest, ARegionJoinsTheFlightTrackWhereItIs) {
    Airborne(10);
    MusicRegion* region = MakeRegion(100);
    Step(20);
    EXPECT_FALSE(region->AudioSource()->IsPlaying());
    region->GetTransform()->SetPosition({0, 10, 0});
    Step();
    EXPECT_TRUE(region->AudioSource()->IsPlaying());
    // The two positions may differ by 48000 / 60 + 1 = 801 samples, about a sixtieth of a second.
    // Together with the next check this rules out a region that starts at the beginning of its
    // clip.
    EXPECT_NEAR(region->AudioSource()->TimeSamples(), m_Flight->TimeSamples(), 48000 / 60 + 1);
    EXPECT_GT(region->AudioSource()->TimeSamples(), 0);
}

TEST_F(MusicTest, ARegionRegistersOnceAManagerExists) {
    Engine::Object::Destroy(m_Manager->GetGameObject());
    Step();
    EXPECT_EQ(SimpleMusicManager::Current(), nullptr);
    MakeRegion(0);
    // The region spends five frames without a manager, so a single attempt to register at its
    // start would miss the one made below. That manager gets no sources and still has to step and
    // take the region in.
    Step(5);
    GameObject* music = GameObject::Create("Music2");
    SimpleMusicManager* manager = music->AddComponent<SimpleMusicManager>();
    Step(2);
    EXPECT_EQ(SimpleMusicManager::Current(), manager);
    EXPECT_EQ(manager->Regions().size(), 1u);
}

TEST_F(MusicTest, PastTheAirportEveryTrackFadesThenTheGroundTrackReturnsWithThePhotographs) {
    Airborne(10);
    m_Plane->SetState(PlaneControllerState::TaxiingToAirport);
    Step(60);
    EXPECT_TRUE(m_Flight->IsPlaying()) << "plays on after landing";
    m_Plane->SetState(PlaneControllerState::TaxiingPastAirport);
    m_Scene->SetState(FlyingSceneState::PlaneExitingPreMoments);
    Step(600);
    EXPECT_FALSE(m_Flight->IsPlaying());
    EXPECT_FALSE(m_Space->IsPlaying());
    EXPECT_FALSE(m_Ground->IsPlaying());

    m_Plane->SetState(PlaneControllerState::Arrived);
    m_Scene->SetState(FlyingSceneState::ShowingMoments);
    Step(60);
    EXPECT_FALSE(m_Ground->IsPlaying());
    // 60 steps are too few and 76 are enough, so the wait before the ground track ends somewhere
    // between them, and the test does not hang on one exact frame.
    Step(16);
    EXPECT_TRUE(m_Ground->IsPlaying());
    EXPECT_EQ(m_Ground->Volume(), 1) << "no fade in";
}

TEST_F(MusicTest, TheGroundTrackPlaysBeforeTheFlight) {
    MakePlane(PlaneControllerState::Stopped);
    m_Scene->SetState(FlyingSceneState::AwaitingTakeOff);
    Step();
    EXPECT_TRUE(m_Ground->IsPlaying());
    EXPECT_EQ(m_Ground->Volume(), 1);
    EXPECT_FALSE(m_Flight->IsPlaying());
}

} // namespace
