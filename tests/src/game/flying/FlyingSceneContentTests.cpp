#include "EngineTest.h"
#include "HeldBundle.h"

#include "src/game/flying/CameraController.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/HintController.h"
#include "src/game/flying/MusicRegion.h"
#include "src/game/flying/Passenger.h"
#include "src/game/flying/PassengerManager.h"
#include "src/game/flying/PassengerSeat.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/SimpleMusicManager.h"
#include "src/game/moments/Moment.h"
#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentManager.h"
#include "src/game/moments/MomentPhoto.h"
#include "src/game/moments/MomentPhotoViewer.h"
#include "src/game/terrain/Airport.h"
#include "src/game/terrain/RunwayArrow.h"
#include "src/game/terrain/RunwayController.h"
#include "src/game/ui/Button.h"
#include "src/game/ui/PassengerButton.h"
#include "src/game/utility/AerivoExtensions.h"
#include "src/photo/PhotoCamera.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogType.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"
#include "engine/data/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using Aerivo::Flying::FlyingSceneController;
using Aerivo::Flying::FlyingSceneState;
using Aerivo::Flying::HintController;
using Aerivo::Flying::SimpleMusicManager;

// The flying scene as shipped in assets/: its music and its idle hints.
class FlyingSceneContentTest : public Support::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
        Engine::SceneManager::LoadScene("Aerivo/Scenes/Flying");
        Step(2);
    }
    static std::string ClipName(const Engine::AudioSource* source) {
        return source && source->Clip() ? source->Clip()->Name() : std::string();
    }
    // Two moments of shipped kinds, each staging its own prop, as a trip would have saved them.
    static void SaveShippedMoments(Aerivo::Moments::MomentManager& manager) {
        Aerivo::Moments::MomentTable moments;
        for (const char* kind : {"Cake", "BellCloud"}) {
            auto moment = std::make_shared<Aerivo::Moments::Moment>();
            moment->MomentInfo = Engine::AssetDatabase::LoadAssetAtPath<Aerivo::Moments::MomentInfo>(
                std::string("Assets/Aerivo/_Resources_/Moments/") + kind + ".settings");
            ASSERT_TRUE(moment->MomentInfo) << kind;
            moment->ViewInfo = std::make_shared<const Aerivo::Moments::MomentViewInfo>(
                Aerivo::Moments::MomentViewInfo{{"Prop", kind}});
            moment->PlaneType = Aerivo::PlaneType::TinyJet;
            moment->Passengers = {Aerivo::PassengerType::Tumbo};
            moment->PlaneAltitude = 20;
            moments.push_back({kind, {moment}});
        }
        manager.SetMoments(std::move(moments));
    }
};

TEST_F(FlyingSceneContentTest, TheSceneCarriesItsThreeLoopsAndOnTheGroundPlaysTheGroundTrack) {
    SimpleMusicManager* music = SimpleMusicManager::Current();
    ASSERT_NE(music, nullptr);
    struct Case {
        const Engine::AudioSource* source;
        const char* clip;
    };
    for (const Case c : {Case{music->DefaultSource(), "music_flight"}, Case{music->SpaceSource(), "music_space"},
                         Case{music->GroundSource(), "music_ground"}}) {
        SCOPED_TRACE(c.clip);
        ASSERT_NE(c.source, nullptr);
        EXPECT_EQ(ClipName(c.source), c.clip);
        EXPECT_TRUE(c.source->Loop());
    }
    ASSERT_TRUE(FlyingSceneController::Current());
    EXPECT_NE(FlyingSceneController::Current()->State(), FlyingSceneState::Flying);
    EXPECT_TRUE(music->GroundSource()->IsPlaying());
    EXPECT_FALSE(music->DefaultSource()->IsPlaying());
    EXPECT_FALSE(music->SpaceSource()->IsPlaying());
    EXPECT_EQ(CountLogs(Engine::LogType::Exception), 0u);
}

TEST_F(FlyingSceneContentTest, AMusicRegionJoinsTheScenesMusicWithItsOwnLoop) {
    const auto prefab = Engine::AssetDatabase::LoadAssetAtPath<Engine::GameObject>(
        "Assets/Aerivo/_Resources_/Music/MusicRegion.template");
    ASSERT_TRUE(prefab);
    auto* region = Engine::Object::Instantiate(prefab.get())->GetComponent<Aerivo::Flying::MusicRegion>();
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(ClipName(region->AudioSource()), "music_region");
    EXPECT_TRUE(region->AudioSource()->Loop());
    EXPECT_FALSE(region->AudioSource()->PlayOnAwake()) << "the manager starts it when the plane comes near";
    Step(2);
    ASSERT_EQ(SimpleMusicManager::Current()->Regions().size(), 1u);
    EXPECT_EQ(SimpleMusicManager::Current()->Regions()[0].Get(), region);
}

// The camera looks in perspective, so its depth pulls the view back; the hints ride along with it, in view.
TEST_F(FlyingSceneContentTest, BothHintsWaitHiddenWithTheFingerOfTheirSideBeforeThePerspectiveCamera) {
    Aerivo::Flying::CameraController* camera = Aerivo::Flying::CameraController::Current();
    ASSERT_TRUE(camera && camera->Camera());
    EXPECT_FALSE(camera->Camera()->Orthographic());
    auto* hints = Engine::Object::FindObjectOfType<HintController>();
    ASSERT_NE(hints, nullptr);
    struct Case {
        Aerivo::UI::Button* hint;
        const char* mesh;
    };
    for (const Case c : {Case{hints->LeftHint(), "HintFingerLeft"}, Case{hints->RightHint(), "HintFingerRight"}}) {
        SCOPED_TRACE(c.mesh);
        ASSERT_NE(c.hint, nullptr);
        EXPECT_FALSE(c.hint->IsVisible());
        auto* filter = c.hint->GetGameObject()->GetComponentInChildren<Engine::MeshFilter>(true);
        ASSERT_TRUE(filter && filter->SharedMesh());
        EXPECT_EQ(filter->SharedMesh()->Name(), c.mesh);
        EXPECT_EQ(c.hint->GetTransform()->Parent(), camera->GetTransform());
        // The sign (about a unit across at its scale) stands inside the view at its depth.
        const Engine::Vector3 at = c.hint->GetTransform()->Position();
        const Engine::Bounds view = camera->BoundsAtZ(at.z);
        EXPECT_LT(view.Min().x, at.x - 0.6f);
        EXPECT_GT(view.Max().x, at.x + 0.6f);
        EXPECT_LT(view.Min().y, at.y - 0.6f);
        EXPECT_GT(view.Max().y, at.y + 0.6f);
    }
}

// At the loading point the child must reach every passenger on its button, the plane's seats and the take-off
// button: all of them stand inside the camera's view at their own depth once the camera has settled.
TEST_F(FlyingSceneContentTest, AtTheLoadingPointThePassengersTheirButtonsAndTheTakeOffButtonAreInView) {
    Host().SetScreen(1136, 640, 160);
    // The content's bundle is held as the app holds it: the hangar loads its models from it at once.
    const auto bundle = Support::HoldBundle("aerivo", [this] { Step(); });
    ASSERT_NE(bundle, nullptr);
    // Without the navigator's transition in, the hangar is opened here, as the scene does once it is shown.
    FlyingSceneController* scene = FlyingSceneController::Current();
    for (int frame = 0; frame < 300 && !scene->IsReady(); ++frame)
        Step();
    auto* runways = Aerivo::Terrain::RunwayController::Current();
    ASSERT_TRUE(scene->IsReady() && runways && runways->HasAirport());
    Aerivo::Terrain::Airport* airport = runways->Airport();
    airport->EnterHangar();
    for (int frame = 0; frame < 300 && !airport->Button()->IsVisible(); ++frame)
        Step();
    ASSERT_TRUE(airport->Button()->IsVisible());
    airport->OnButtonPressed(nullptr);
    for (int frame = 0; frame < 900 && scene->State() != FlyingSceneState::AwaitingTakeOff; ++frame)
        Step();
    ASSERT_EQ(scene->State(), FlyingSceneState::AwaitingTakeOff);
    Step(120);

    Aerivo::Flying::CameraController* camera = Aerivo::Flying::CameraController::Current();
    auto* manager = Aerivo::Flying::PassengerManager::Current();
    ASSERT_TRUE(camera && manager);
    const auto inView = [camera](const Engine::Bounds& box) {
        const Engine::Bounds view = camera->BoundsAtZ(box.center.z);
        return view.Min().x <= box.Min().x && box.Max().x <= view.Max().x && view.Min().y <= box.Min().y &&
               box.Max().y <= view.Max().y;
    };
    ASSERT_GE(manager->Passengers().size(), 3u);
    for (const auto& button : manager->PassengerButtons()) {
        SCOPED_TRACE(button->GetGameObject()->Name());
        ASSERT_TRUE(button->IsVisible());
        EXPECT_TRUE(inView(
            Aerivo::Utility::AerivoExtensions::CalculateRendererBounds<Engine::Renderer>(button->GetGameObject())));
    }
    Aerivo::Flying::PlaneController* plane = Aerivo::Flying::PlaneController::Current();
    ASSERT_TRUE(plane && !plane->Seats().empty());
    EXPECT_TRUE(inView(plane->SimpleBounds()));
    plane->Seats().front()->SetPassenger(manager->Passengers().front());
    Step(120);
    ASSERT_TRUE(scene->CanTakeOff());
    ASSERT_TRUE(scene->TakeOffButton() && scene->TakeOffButton()->IsVisible());
    EXPECT_TRUE(inView(Aerivo::Utility::AerivoExtensions::CalculateRendererBounds<Engine::Renderer>(
        scene->TakeOffButton()->GetGameObject())));
}

// Leaving the scene destroys its controller's object: every object of the scene lies below it, so none outlives the
// scene and no second set piles up on the next visit.
TEST_F(FlyingSceneContentTest, DestroyingTheControllersObjectTakesTheWholeSceneWithIt) {
    FlyingSceneController* scene = FlyingSceneController::Current();
    ASSERT_NE(scene, nullptr);
    const Engine::Scene flying = scene->GetGameObject()->GetScene();
    Engine::Object::Destroy(scene->GetGameObject());
    Step(2);
    std::vector<std::string> left;
    for (Engine::Transform* transform : Engine::Object::FindObjectsOfType<Engine::Transform>(true))
        if (transform->GetGameObject()->GetScene() == flying) left.push_back(transform->GetGameObject()->Name());
    EXPECT_EQ(left, std::vector<std::string>{});
}

// The photographs need the photo camera, off until a trip ends.
TEST_F(FlyingSceneContentTest, TheSceneCarriesThePhotoCameraSwitchedOff) {
    auto* photo = Engine::Object::FindObjectOfType<PelkPhoto::PhotoCamera>();
    ASSERT_TRUE(photo && photo->Camera());
    EXPECT_FALSE(photo->Camera()->Enabled());
}

// The moment manager stands at the world's zero with its pile waiting off; after a landing the pile comes in with a
// photograph per moment, each of its own picture, and on the way back to the hangar it goes again.
TEST_F(FlyingSceneContentTest, ALandingLaysTheTripsPhotographsOnTheMomentManagersPile) {
    const auto bundle = Support::HoldBundle("aerivo", [this] { Step(); });
    ASSERT_NE(bundle, nullptr);
    using Aerivo::Moments::MomentManager;
    ASSERT_EQ(Engine::Object::FindObjectsOfType<MomentManager>().size(), 1u);
    MomentManager* manager = MomentManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetTransform()->Position().z, 0.0f);
    Aerivo::Moments::MomentPhotoViewer* viewer = manager->MomentPhotoViewer();
    ASSERT_TRUE(viewer && viewer->Camera() && viewer->SkipPhotosButton() && manager->PhotoCamera());
    EXPECT_FALSE(viewer->Camera()->Enabled());
    EXPECT_FALSE(viewer->SkipPhotosButton()->IsVisible());

    SaveShippedMoments(*manager);
    FlyingSceneController* scene = FlyingSceneController::Current();
    scene->SetState(FlyingSceneState::Flying);
    scene->SetState(FlyingSceneState::PlaneExitingPreMoments);
    scene->SetState(FlyingSceneState::ShowingMoments);
    for (int frame = 0; frame < 60 && viewer->Photos().size() < 2; ++frame)
        Step();
    ASSERT_EQ(viewer->Photos().size(), 2u);
    EXPECT_TRUE(viewer->Camera()->Enabled());
    EXPECT_TRUE(viewer->SkipPhotosButton()->IsVisible());
    std::set<std::vector<uint8_t>> pictures;
    for (const auto& card : viewer->Photos()) {
        ASSERT_NE(card.Get(), nullptr);
        const auto texture = std::dynamic_pointer_cast<Engine::Texture2D>(
            card->GetComponent<Engine::Renderer>()->GetMaterial()->MainTexture());
        ASSERT_NE(texture, nullptr);
        std::set<uint32_t> colours;
        std::vector<uint8_t> bytes;
        for (const Engine::Color32& pixel : texture->GetPixels32()) {
            colours.insert(pixel.r << 16 | pixel.g << 8 | pixel.b);
            bytes.insert(bytes.end(), {pixel.r, pixel.g, pixel.b});
        }
        EXPECT_GT(colours.size(), 2u) << "not blank";
        pictures.insert(std::move(bytes));
    }
    EXPECT_EQ(pictures.size(), 2u) << "each moment its own picture";

    scene->SetState(FlyingSceneState::InHangar);
    Step(90);
    EXPECT_TRUE(viewer->Photos().empty());
    EXPECT_TRUE(manager->Moments().empty());
    EXPECT_FALSE(viewer->Camera()->Enabled());
    EXPECT_EQ(CountLogs(Engine::LogType::Exception), 0u);
}

// Trip after trip the scene ends where it began: after each return to the hangar the same objects live and the same
// routines run, whatever the flights, photographs and new worlds in between made.
TEST_F(FlyingSceneContentTest, FiveTripsInARowLeaveTheSameObjectsAndRoutinesInTheHangar) {
    const auto bundle = Support::HoldBundle("aerivo", [this] { Step(); });
    ASSERT_NE(bundle, nullptr);
    FlyingSceneController* scene = FlyingSceneController::Current();
    Aerivo::Moments::MomentManager* manager = Aerivo::Moments::MomentManager::Instance();
    ASSERT_TRUE(scene && manager);
    struct Counts {
        size_t objects, gameObjects, routines;
        bool operator==(const Counts&) const = default;
    };
    std::vector<Counts> afterTrip;
    for (int trip = 0; trip < 5; ++trip) {
        SCOPED_TRACE(trip);
        scene->SetState(FlyingSceneState::Flying);
        SaveShippedMoments(*manager);
        Step(30);
        scene->SetState(FlyingSceneState::PlaneExitingPreMoments);
        scene->SetState(FlyingSceneState::ShowingMoments);
        for (int frame = 0; frame < 60 && manager->MomentPhotoViewer()->Photos().size() < 2; ++frame)
            Step();
        ASSERT_EQ(manager->MomentPhotoViewer()->Photos().size(), 2u);
        scene->SetState(FlyingSceneState::InHangar);
        // The pile slides out and the new world settles.
        Step(120);
        afterTrip.push_back(
            {GetRuntime().LiveObjectCount(), GetRuntime().GameObjectCount(), GetRuntime().Routines().RunningCount()});
    }
    // The first trip may still load what later trips reuse; from then on nothing grows.
    for (size_t trip = 2; trip < afterTrip.size(); ++trip) {
        EXPECT_EQ(afterTrip[trip].objects, afterTrip[1].objects) << "trip " << trip;
        EXPECT_EQ(afterTrip[trip].gameObjects, afterTrip[1].gameObjects) << "trip " << trip;
        EXPECT_EQ(afterTrip[trip].routines, afterTrip[1].routines) << "trip " << trip;
    }
    EXPECT_EQ(CountLogs(Engine::LogType::Exception), 0u);
}

// The tracks are copies of what the sound tool writes into the build tree.
TEST_F(FlyingSceneContentTest, TheMusicIsTheSoundToolsOwn) {
    const std::filesystem::path generated =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "generated" / "sounds";
    const std::filesystem::path shipped =
        std::filesystem::path(Engine::AssetStore::DefaultRoot()) / "Aerivo/_Resources_/Audio";
    for (const char* name : {"music_ground", "music_flight", "music_space", "music_region"}) {
        SCOPED_TRACE(name);
        const auto copy = Engine::Files::Read((shipped / (std::string(name) + ".wav")).string());
        const auto made = Engine::Files::Read((generated / (std::string(name) + ".wav")).string());
        ASSERT_TRUE(copy && made);
        EXPECT_TRUE(*copy == *made);
    }
}

} // namespace
