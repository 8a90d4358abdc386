/*
 * Drives the hangar of the shipped flying scene from its closed state to a chosen plane, and
 * compares the shipped hangar sounds with generated ones. The fixture holds the content bundle,
 * loads the scene and steps frames until the runway controller has an airport. The first test sets
 * the flying state, enters the hangar, lets the opening run for some frames and presses the
 * button, which must put the plane into the story manager. The sound test loads no scene and reads
 * files from disk.
 */
#include "EngineTest.h"
#include "HeldBundle.h"

#include "src/audio/AudioSet.h"
#include "src/audio/AudioSetElement.h"
#include "src/game/StoryManager.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/HangarLandingGear.h"
#include "src/game/flying/HangarPlane.h"
#include "src/game/terrain/Airport.h"
#include "src/game/terrain/RunwayArrow.h"
#include "src/game/terrain/RunwayController.h"
#include "src/game/ui/Button.h"
#include "src/game/utility/Scroller.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetStore.h"
#include "engine/data/Files.h"

#include <filesystem>
#include <set>
#include <string>

namespace {

using Aerivo::PlaneType;
using Aerivo::Flying::FlyingSceneController;
using Aerivo::Flying::FlyingSceneState;
using Aerivo::Terrain::Airport;
using AirportState = Aerivo::Terrain::Airport::AirportState;

// The hangar as shipped in assets/, in the flying scene, with the content's bundle held as the app holds it (the
// hangar loads its models from it at once).
class ShippedHangarTest : public Support::EngineTest {
public:
    // Returns null when no airport appears within 240 frames, so callers must assert on the
    // result. The bundle check is an EXPECT because ASSERT macros return without a value and
    // cannot be used in a function that returns a pointer.
    Airport* LoadAirport() {
        m_Bundle = Support::HoldBundle("aerivo", [this] { Step(); });
        EXPECT_NE(m_Bundle, nullptr);
        Engine::SceneManager::LoadScene("Aerivo/Scenes/Flying");
        for (int frame = 0; frame < 240; ++frame) {
            Step();
            Aerivo::Terrain::RunwayController* runways = Aerivo::Terrain::RunwayController::Current();
            if (runways && runways->HasAirport()) return runways->Airport();
        }
        return nullptr;
    }

private:
    // A member and not a local of LoadAirport, so the hold lasts through the test body.
    std::shared_ptr<PelkCore::Resources::AssetBundleHold> m_Bundle;
};

TEST_F(ShippedHangarTest, TheAirportOpensOntoBothDisplayPlanesAndTheChoiceGoesIntoTheTrip) {
    Airport* airport = LoadAirport();
    ASSERT_NE(airport, nullptr);
    Step();
    EXPECT_EQ(airport->State(), AirportState::Waiting);
    EXPECT_FALSE(airport->Interior()->GetGameObject()->ActiveSelf());
    FlyingSceneController::Current()->SetState(FlyingSceneState::AwaitingTakeOff);
    airport->EnterHangar();
    // No frame is stepped after EnterHangar, so the state change and the opening sound must both
    // happen inside that call.
    ASSERT_EQ(airport->State(), AirportState::InHangar);
    EXPECT_TRUE(airport->Audio()->IsPlaying("Open"));

    // Two planes, one held directly and one found by its resource path, each standing on its landing gear.
    std::set<PlaneType> shown;
    ASSERT_NE(airport->HangarPlanes(), nullptr);
    for (const Airport::HangarPlaneData& data : *airport->HangarPlanes()) {
        ASSERT_NE(data.HangarPlane.Get(), nullptr) << static_cast<int>(data.PlaneType);
        EXPECT_EQ(data.HangarPlane->PlaneType(), data.PlaneType);
        // The search includes inactive children, because the count further down finds just one
        // model active.
        EXPECT_FALSE(data.HangarPlane->GetGameObject()
                         ->GetComponentsInChildren<Aerivo::Flying::HangarLandingGear>(true)
                         .empty());
        shown.insert(data.PlaneType);
    }
    // A set hides a type listed twice, so the tile count is checked separately.
    EXPECT_EQ(shown, (std::set<PlaneType>{PlaneType::TinyJet, PlaneType::Cargo})) << "the types with flying models";
    EXPECT_EQ(airport->Scroller()->Tiles().size(), 2u);
    // Only the middle model shows through the doorway.
    int active = 0;
    for (const auto& tile : airport->Scroller()->Tiles())
        active += tile.Transform->GetGameObject()->ActiveInHierarchy() ? 1 : 0;
    EXPECT_EQ(active, 1);

    Step(90);
    EXPECT_TRUE(airport->Interior()->GetGameObject()->ActiveSelf());
    // Measured against the lowered door's own marker, so the check holds wherever the airport
    // stands: with the marker at y 2, the door must be above 3.
    EXPECT_GT(airport->DoorTransform()->Position().y, airport->DoorTransformDown()->Position().y + 1);
    EXPECT_TRUE(airport->Button()->IsVisible());
    // Nothing has scrolled the carousel, so the first entry is the one expected in the middle.
    const PlaneType middle = airport->HangarPlanes()->front().PlaneType;
    airport->OnButtonPressed(nullptr);
    EXPECT_EQ(airport->State(), AirportState::LeavingHangar);
    EXPECT_EQ(Aerivo::StoryManager::Instance()->Plane(), middle);
    // The biome settings are the world's, not found from the test's resources; nothing else may fail.
    EXPECT_EQ(CountLogs(Engine::LogType::Error) - CountLogs(Engine::LogType::Error, "BiomeSettings"), 0u);
    EXPECT_EQ(CountLogs(Engine::LogType::Exception), 0u);
}

// The hangar's sounds are copies of what the sound tool writes into the build tree.
TEST_F(ShippedHangarTest, TheHangarSoundsAreTheSoundToolsOwn) {
    // On Linux this link leads to the running test binary. Two parent_path calls drop the file
    // name and its directory, so build/tests/app leads to build/generated/sounds.
    const std::filesystem::path generated =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "generated" / "sounds";
    const std::filesystem::path shipped =
        std::filesystem::path(Engine::AssetStore::DefaultRoot()) / "Aerivo/_Resources_/Audio";
    for (const char* name : {"hangar_open", "carousel_loop", "carousel_selected", "carousel_release"}) {
        const auto copy = Engine::Files::Read((shipped / (std::string(name) + ".wav")).string());
        const auto made = Engine::Files::Read((generated / (std::string(name) + ".wav")).string());
        ASSERT_TRUE(copy && made) << name;
        // Compared inside EXPECT_TRUE so that a mismatch prints the sound's name and not the
        // contents of both files.
        EXPECT_TRUE(*copy == *made) << name;
    }
}

} // namespace
