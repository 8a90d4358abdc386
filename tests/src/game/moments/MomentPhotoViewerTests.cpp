/*
 * Drives saved moments through the whole photo pile: the manager photographs the best ones, the
 * viewer receives them as cards, and touches flick the cards away until the moments end. The
 * fixture builds a flying scene from the shipped templates and keeps the scene, manager, viewer
 * and photo camera for each test. Order matters: moments are saved while flying, ShowMoments then
 * changes the scene state, and frame steps take one photograph each, deliver the cards together
 * and let them settle. Frame counts in the tests are therefore part of what is checked. A smaller
 * fixture at the end covers the fade component on its own.
 */
#include "EngineTest.h"
#include "MomentTest.h"

#include "src/core/resources/AssetBundleHold.h"
#include "src/core/resources/IAssetBundleSource.h"
#include "src/core/resources/ResourceReference.h"
#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/game/AerivoResources.h"
#include "src/game/moments/FadeInOut.h"
#include "src/game/moments/MomentPhoto.h"
#include "src/game/moments/MomentPhotoPositionAndRotation.h"
#include "src/game/moments/MomentPhotoViewer.h"
#include "src/game/moments/MomentPhotoViewerDiscarder.h"
#include "src/game/moments/MomentSystemTester.h"
#include "src/game/ui/Button.h"
#include "src/photo/PhotoCamera.h"
#include "src/touch/TouchArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Color32.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Files.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

namespace {

using Aerivo::Flying::FlyingSceneState;
using Aerivo::Moments::MomentInfo;
using Aerivo::Moments::MomentManager;
using Aerivo::Moments::MomentPhoto;
using Aerivo::Moments::MomentPhotoList;
using Aerivo::Moments::MomentPhotoViewer;
using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// A non-owning handle to a scene object standing in for a loaded template.
Engine::Asset<GameObject> Shared(GameObject* object) {
    // The owner is an empty pointer, so the handle counts no references and dropping it deletes
    // nothing. The scene object has to stay alive for as long as the handle is used.
    return Engine::Asset<GameObject>(std::shared_ptr<void>(), object);
}

// Gives null both when the resource name is unknown and when its asset does not load, so a caller
// has to check the result. On success the caller gets a new instance, not the loaded original.
GameObject* InstantiateResource(const std::string& resource) {
    const auto reference = Aerivo::AerivoResources::GetResourceReference(resource);
    if (!reference) return nullptr;
    const auto original = Engine::AssetDatabase::LoadAssetAtPath<GameObject>(reference->AssetPath());
    return original ? Engine::Object::Instantiate(original.get()) : nullptr;
}

// The game's resource bundle as loaded, its assets read from the shipped content.
class ShippedBundle : public PelkCore::Resources::AssetBundleHold {
public:
    // The bundle counts as loaded from the moment it is created, so nothing has to wait for it
    // over several frames.
    ShippedBundle() { Complete(); }
    std::shared_ptr<Engine::Object> LoadAsset(const std::string& assetPath,
                                              const PelkCore::Resources::ResourceAssetType&) override {
        // The requested type is ignored: each asset is read as a GameObject, so this bundle serves
        // templates only.
        return Engine::AssetDatabase::LoadAssetAtPath<GameObject>(assetPath);
    }
    std::shared_ptr<PelkCore::Resources::AssetBundleAssetRequest>
    LoadAssetAsync(const std::string& assetPath, const PelkCore::Resources::ResourceAssetType& type) override {
        // The asset is stored before the request is completed, so whoever sees the request as done
        // also finds its asset. Both happen inside the call, which makes the asynchronous path
        // immediate.
        auto request = std::make_shared<PelkCore::Resources::AssetBundleAssetRequest>();
        request->SetAsset(LoadAsset(assetPath, type));
        request->Complete();
        return request;
    }
};

// Ignores the bundle name and answers both calls with a fresh, already completed bundle, so a
// lookup for a loaded bundle succeeds even if nobody asked for it before.
class ShippedBundles : public PelkCore::Resources::IAssetBundleSource {
public:
    std::shared_ptr<PelkCore::Resources::AssetBundleHold> LoadBundleAsync(const std::string&) override {
        return std::make_shared<ShippedBundle>();
    }
    std::shared_ptr<PelkCore::Resources::AssetBundleHold> FindLoadedBundle(const std::string&) override {
        return std::make_shared<ShippedBundle>();
    }
};

// The shipped moment manager (with its pile) and photo camera in a flying scene on a small 284 x 160 screen, with
// a parked plane, a sky and a trip. The pile camera shows 20 pixels per unit and the front card at the screen's
// centre. Kinds of moment photograph a coloured panel on the photo camera's sky.
class PhotoPileTest : public Support::EngineTest {
public:
    // Half of the 284 x 160 resolution set in SetUp; the two have to change together.
    static constexpr Vector2 ScreenCentre{142, 80};
    // At this scale the 160 pixels of screen height show 8 units and the 284 pixels of width show
    // 14.2. Drags and taps are computed in units and multiplied by this.
    static constexpr float PixelsPerUnit = 20;

    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetResolution(284, 160);
        // Installed before the manager and its viewer are created, so resources they load through
        // this loader come from the shipped content.
        PelkCore::Resources::ResourceReferenceLoader::SetAssetBundleSource(std::make_shared<ShippedBundles>());
        scene = GameObject::Create("Flying")->AddComponent<Aerivo::Flying::FlyingSceneController>();
        scene->SetState(FlyingSceneState::Flying);
        GameObject::Create("Plane")->AddComponent<MomentTest::ParkedPlane>()->Transform()->SetPosition({3, 40, 0});
        GameObject* sky = GameObject::Create("Sky");
        sky->AddComponent<Engine::Camera>()->SetBackgroundColor({0.25f, 0.5f, 0.75f, 1});
        sky->AddComponent<Aerivo::Terrain::SkyController>();
        Aerivo::StoryManager::Instance()->SetPlane(Aerivo::PlaneType::JumboJet);

        GameObject* managerObject = InstantiateResource("Moments/MomentManager.template");
        // A failed assertion in SetUp keeps the test body from running, so the tests can use these
        // pointers without checking them again.
        ASSERT_NE(managerObject, nullptr);
        manager = managerObject->GetComponent<MomentManager>();
        ASSERT_NE(manager, nullptr);
        viewer = manager->MomentPhotoViewer();
        ASSERT_NE(viewer, nullptr);
        GameObject* cameraObject = InstantiateResource("Moments/PhotoCamera.template");
        ASSERT_NE(cameraObject, nullptr);
        photoCamera = cameraObject->GetComponent<PelkPhoto::PhotoCamera>();
        ASSERT_NE(photoCamera, nullptr);
        // One frame runs before the test body, so the new objects have been through their first
        // update.
        Step();
    }

    // A kind whose photo set is a 4 x 3 panel of the colour; the template object waits far from every camera.
    std::shared_ptr<MomentInfo> Kind(const std::string& name, Color colour = Color::Red()) {
        // This function hides the fixture function of the same name, so the base kind is built
        // through the qualified call and then given a view.
        auto info = MomentTest::FlyingMomentTest::Kind(name);
        GameObject* view = GameObject::Create(name + "View");
        view->GetTransform()->SetPosition({5000, 0, 0});
        GameObject* panel = Engine::Primitives::CreatePrimitive(Engine::PrimitiveType::Quad);
        // Keeps the local pose, so the panel sits at the view's origin and moves with it when the
        // view is staged in front of the photo camera.
        panel->GetTransform()->SetParent(view->GetTransform(), false);
        panel->GetTransform()->SetLocalScale({4, 3, 1});
        // An unlit material photographs in the colour it was given whatever the lighting, which
        // the comparison of pixel colours relies on.
        Engine::Asset<Engine::Material> material = Engine::Material::Create("Unlit/Opaque");
        material->SetColor(colour);
        panel->GetComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
        info->SetViewPrefab(Shared(view));
        return info;
    }
    // Saves in list order, which also decides the ranking of kinds that have equal points. A kind
    // listed twice is saved twice.
    void Save(const std::vector<std::shared_ptr<MomentInfo>>& kinds) {
        for (const auto& kind : kinds)
            manager->CreateAndAddMoment(kind, std::make_shared<const Aerivo::Moments::MomentViewInfo>());
    }
    // The names run A, B, C and so on. They differ, so each kind keeps its own count, stands at 0
    // points and ranks in saving order.
    void SaveKinds(int count) {
        std::vector<std::shared_ptr<MomentInfo>> kinds;
        for (int i = 0; i < count; ++i)
            kinds.push_back(Kind(std::string(1, static_cast<char>('A' + i))));
        Save(kinds);
    }
    // The scene lands and shows its moments.
    void ShowMoments() {
        // The landing state comes first and the pile opens on the second change. Both take effect
        // at once: tests check the outcome before any frame has run.
        scene->SetState(FlyingSceneState::PlaneExitingPreMoments);
        scene->SetState(FlyingSceneState::ShowingMoments);
    }
    // Three moments shown, their cards delivered and settled, the viewer in.
    void ShowThreeCards() {
        SaveKinds(3);
        ShowMoments();
        // The longest part is the viewer's slide of 60 frames. Three photographs and the seven
        // steps in which the cards settle fit into it, and 90 leaves a margin.
        Step(90);
        ASSERT_EQ(viewer->Photos().size(), 3u);
        ASSERT_FALSE(viewer->OrganizingStack());
    }
    // Gives null for an index past the end of the pile.
    MomentPhoto* Card(size_t index) {
        return index < viewer->Photos().size() ? viewer->Photos()[index].Get() : nullptr;
    }
    // Press and release each get a frame of their own, so the touch system sees them as two
    // separate events.
    void Tap(Vector2 at) {
        Engine::InputSubsystem::Current().FingerDown(0, at);
        Step();
        Engine::InputSubsystem::Current().FingerUp(0, at);
        Step();
    }
    // Counts the cards in the scene, not those in the viewer's list. A flicked card leaves the
    // list at once but still counts here until it has dropped out of view.
    size_t LiveCards() { return Engine::Object::FindObjectsOfType<MomentPhoto>(true).size(); }
    static float Grey(const Color& colour) { return (colour.r + colour.g + colour.b) / 3.0f; }
    // Euler angles are folded into -180 to 180, so a slight tilt the other way reads as -10 and
    // not as 350, and tilts can be compared and scaled.
    static float ZDegrees(const Engine::Quaternion& rotation) {
        float z = rotation.EulerAngles().z;
        return z > 180 ? z - 360 : z;
    }

    Aerivo::Flying::FlyingSceneController* scene = nullptr;
    MomentManager* manager = nullptr;
    MomentPhotoViewer* viewer = nullptr;
    PelkPhoto::PhotoCamera* photoCamera = nullptr;
};

// --- the manager's photographs ----------------------------------------------------------------------------------

TEST_F(PhotoPileTest, TheBestMomentsArePhotographedOnePerFrameAndDeliveredTogether) {
    SaveKinds(5);
    int calls = 0;
    MomentPhotoList delivered;
    ASSERT_TRUE(manager->GetPhotos(3, [&](MomentPhotoList& photos) {
        ++calls;
        delivered = photos;
    }));
    // Three of the five moments were picked, and the first has already left the stack: its photo
    // set is staged inside the call, before any frame runs.
    EXPECT_EQ(manager->MomentTakePhotoStack.size(), 2u);
    Engine::Transform* cameraTransform = photoCamera->GetTransform();
    // One photo set at a time, three units ahead of the photo camera.
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(cameraTransform->ChildCount(), 1);
        ASSERT_NE(manager->CurrentView.Get(), nullptr);
        EXPECT_EQ(manager->CurrentView->GetTransform()->LocalPosition(), Vector3(0, 0, 3));
        EXPECT_EQ(calls, 0);
        // Each frame photographs the staged set and puts up the next one. After the third frame
        // the camera has no child left and the receiver is called.
        Step();
        EXPECT_EQ(manager->Photos().size(), static_cast<size_t>(frame));
    }
    EXPECT_EQ(cameraTransform->ChildCount(), 0);
    ASSERT_EQ(calls, 1);
    ASSERT_EQ(delivered.size(), 3u);
    // Kinds saved once rank in saving order.
    const char* names[] = {"AView", "BView", "CView"};
    for (size_t i = 0; i < delivered.size(); ++i) {
        MomentPhoto* card = delivered[i].Get();
        ASSERT_NE(card, nullptr);
        EXPECT_NE(card->GetGameObject()->Name().find(std::string("MomentPhoto  ::  ") + names[i]), std::string::npos)
            << card->GetGameObject()->Name();
        const auto texture = card->GetComponent<Engine::Renderer>()->GetMaterial()->MainTexture();
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->Width(), MomentManager::PhotoWidth);
        EXPECT_EQ(texture->Height(), MomentManager::PhotoHeight);
    }
    // Further frames must not deliver the same photographs again.
    Step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

// A moment that fails logs one error and costs only its own card. Without a view for B, A and C
// still give 2 cards and 1 error; without a camera all three fail, giving 0 cards and 3 errors.
// The receiver is called once in both cases, even with an empty list.
TEST_F(PhotoPileTest, AMomentThatCannotBePhotographedIsSkippedAndTheOthersGoOn) {
    struct Case {
        const char* what;
        bool withoutView;
        bool withoutCamera;
        size_t cards;
        size_t errors;
    };
    for (const Case& c :
         {Case{"a kind without a photo set", true, false, 2, 1}, Case{"no photo camera", false, true, 0, 3}}) {
        SCOPED_TRACE(c.what);
        // Drops the moments of the previous case, which would otherwise be ranked and photographed
        // along with the new ones.
        manager->NewTrip();
        auto middle = Kind("B");
        if (c.withoutView) middle->SetViewPrefab(nullptr);
        Save({Kind("A"), middle, Kind("C")});
        // This case has to stay last, because the camera is not created again within the test.
        if (c.withoutCamera) {
            Engine::Object::DestroyImmediate(photoCamera->GetGameObject());
            photoCamera = nullptr;
        }
        ClearLogs();
        int calls = 0;
        // Starts at a value that no case expects, so a receiver that was not called cannot pass
        // for one that got 0 cards.
        size_t cards = 99;
        EXPECT_TRUE(manager->GetPhotos(3, [&](MomentPhotoList& photos) {
            ++calls;
            cards = photos.size();
        }));
        Step(4);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(cards, c.cards);
        EXPECT_EQ(CountLogs(Engine::LogType::Error), c.errors);
    }
}

TEST_F(PhotoPileTest, WithoutMomentsNothingIsPhotographedAndThePileEndsAtOnce) {
    int calls = 0;
    // With nothing to photograph the request is refused by its return value and the receiver is
    // not kept for later.
    EXPECT_FALSE(manager->GetPhotos(3, [&](MomentPhotoList&) { ++calls; }));
    EXPECT_EQ(photoCamera->GetTransform()->ChildCount(), 0);

    ShowMoments();
    // No frame has run since the moments were shown: with an empty pile the scene passes through
    // the showing state within the call.
    EXPECT_EQ(scene->State(), FlyingSceneState::PreparingToLoad);
    Step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(LiveCards(), 0u);
    EXPECT_EQ(viewer->GoToPosition, viewer->OutPosition());
}

// Without a photo camera no card is made: the pile ends the moments as when there are none, and does not open.
TEST_F(PhotoPileTest, WhenNoCardCanBeMadeThePileEndsLikeWithoutMoments) {
    SaveKinds(2);
    Engine::Object::DestroyImmediate(photoCamera->GetGameObject());
    ShowMoments();
    // The end comes within ShowMoments here too. A moment that cannot be photographed takes no
    // frame of its own, so there is nothing to wait for.
    EXPECT_EQ(scene->State(), FlyingSceneState::PreparingToLoad);
    EXPECT_EQ(viewer->GoToPosition, viewer->OutPosition());
    EXPECT_FALSE(viewer->SkipPhotosButton()->IsVisible());
    Step(3);
    EXPECT_FALSE(viewer->Camera()->Enabled());
    EXPECT_EQ(viewer->Transform()->LocalPosition(), viewer->OutPosition());
}

TEST_F(PhotoPileTest, LeavingEarlyStillTakesTheRestLogsOnceAndLeavesNoCard) {
    SaveKinds(3);
    ShowMoments();
    Step();
    ASSERT_EQ(manager->Photos().size(), 1u);
    // One of three photographs exists when the scene leaves. The other two are still taken, and
    // because the receiver is gone by then, the finished set is logged once and its cards are
    // destroyed instead of being handed to the viewer.
    scene->OnMomentsComplete();
    ASSERT_EQ(scene->State(), FlyingSceneState::PreparingToLoad);
    Step(3);
    EXPECT_TRUE(manager->MomentTakePhotoStack.empty());
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "OnPhotoTaken: no RequestPhotosCallback.  Probably exited Moments "
                                              "before photos done being snapped."),
              1u);
    EXPECT_EQ(LiveCards(), 0u);
    EXPECT_EQ(photoCamera->GetTransform()->ChildCount(), 0);
    EXPECT_TRUE(viewer->Photos().empty());
}

// Three moments in a small scene: their photographs, written as PNG files, read back at 1024 x 720, each with its
// panel on the photo camera's sky, and no two alike.
TEST_F(PhotoPileTest, TheThreeMomentsOfASmallSceneAreWrittenAsDistinctPngFiles) {
    const Color colours[] = {Color::Red(), Color(0.1f, 0.7f, 0.2f, 1), Color(0.9f, 0.8f, 0.1f, 1)};
    Save({Kind("Red", colours[0]), Kind("Green", colours[1]), Kind("Yellow", colours[2])});
    ShowMoments();
    // Three frames are just enough for three photographs. The cards are still moving, but their
    // textures are complete.
    Step(3);
    ASSERT_EQ(viewer->Photos().size(), 3u);
    std::set<std::string> files;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The material hands out its texture as a base type, while encoding needs the 2D class.
        // The cast gives null for any other kind of texture, which the assertion catches.
        const auto photo = std::dynamic_pointer_cast<Engine::Texture2D>(
            Card(i)->GetComponent<Engine::Renderer>()->GetMaterial()->MainTexture());
        ASSERT_TRUE(photo);
        const std::vector<uint8_t> png = photo->EncodeToPNG();
        const std::string path = (DataDir() / ("moment-" + std::to_string(i) + ".png")).string();
        ASSERT_TRUE(
            Engine::Files::WriteReplace(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size())));

        std::ifstream file(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The set holds whole file contents, so two identical photographs would fall together and
        // leave fewer than three entries.
        files.insert(std::string(bytes.begin(), bytes.end()));
        // The small starting size is on purpose of no use to the result: loading has to resize the
        // texture to that of the file.
        auto read = std::make_shared<Engine::Texture2D>(4, 4);
        ASSERT_TRUE(read->LoadImage(bytes));
        EXPECT_EQ(read->Width(), 1024);
        EXPECT_EQ(read->Height(), 720);
        // Half of 1024 x 720, which lies on the panel in the middle of the picture. The tolerance
        // of 0.02 is about five steps of an 8-bit channel.
        const Color middle = read->GetPixel(512, 360);
        EXPECT_NEAR(middle.r, colours[i].r, 0.02f);
        EXPECT_NEAR(middle.g, colours[i].g, 0.02f);
        EXPECT_NEAR(middle.b, colours[i].b, 0.02f);
        // Close to the corner the panel no longer covers the picture and the background shows. Its
        // blue of 0.98 belongs to the photo camera; the scene's sky camera has 0.75.
        const Color corner = read->GetPixel(4, 4);
        EXPECT_NEAR(corner.b, 0.98f, 0.02f);
    }
    EXPECT_EQ(files.size(), 3u);
}

// The shipped kinds, staged by their shipped photo sets in front of the shipped camera: pictures of more than the sky.
TEST_F(PhotoPileTest, TheShippedKindsArePhotographedThroughTheShippedCamera) {
    std::vector<std::shared_ptr<MomentInfo>> kinds;
    for (const char* name : {"BellCloud", "Cake"}) {
        auto kind = Engine::AssetDatabase::LoadAssetAtPath<MomentInfo>(
            std::string("Assets/Aerivo/_Resources_/Moments/") + name + ".settings");
        ASSERT_TRUE(kind) << name;
        kinds.push_back(kind);
    }
    // The trip is set before saving, because a moment records the plane and passengers at the time
    // it is saved.
    Aerivo::StoryManager::Instance()->SetPlane(Aerivo::PlaneType::TinyJet);
    Aerivo::StoryManager::Instance()->SetPassengers(std::vector{Aerivo::PassengerType::Mossa});
    for (const auto& kind : kinds)
        manager->CreateAndAddMoment(kind, std::make_shared<const Aerivo::Moments::MomentViewInfo>(
                                              Aerivo::Moments::MomentViewInfo{{"Prop", kind->Name()}}));
    ShowMoments();
    Step(2);
    ASSERT_EQ(viewer->Photos().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto photo = std::dynamic_pointer_cast<Engine::Texture2D>(
            Card(i)->GetComponent<Engine::Renderer>()->GetMaterial()->MainTexture());
        ASSERT_TRUE(photo);
        std::set<uint32_t> colours;
        // Red, green and blue are packed into one number and alpha is left out. Collecting stops
        // at 50 colours, which keeps the set small over the 737,280 pixels of a photograph.
        for (const Engine::Color32& pixel : photo->GetPixels32())
            if (colours.size() < 50) colours.insert(pixel.r << 16 | pixel.g << 8 | pixel.b);
        // An empty background would give very few colours, so ten different ones mean that
        // something was staged in front of it.
        EXPECT_GE(colours.size(), 10u);
    }
}

TEST_F(PhotoPileTest, TheShippedPhotoCameraWaitsSwitchedOffFarFromTheWorldAndTakesInANineBySixSet) {
    const Engine::Camera* camera = photoCamera->Camera();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->Enabled());
    ASSERT_TRUE(camera->Orthographic());
    // The orthographic size is half of the visible height.
    const float height = 2 * camera->OrthographicSize();
    EXPECT_GE(height, 6.0f);
    // The width follows from the picture's shape, 1024 / 720 or about 1.42 times the height. Nine
    // units of width need a height of about 6.33, so this is a tighter bound than the six units
    // above.
    EXPECT_GE(height * MomentManager::PhotoWidth / MomentManager::PhotoHeight, 9.0f);
    EXPECT_GT(photoCamera->GetTransform()->Position().Magnitude(), 1000.0f);
    EXPECT_GT(viewer->Camera()->Depth(), 0.0f);
}

TEST_F(PhotoPileTest, TheTesterSavesEveryListedKindOnSAndOpensThePileOnM) {
    auto* tester = GameObject::Create("Tester")->AddComponent<Aerivo::Moments::MomentSystemTester>();
    tester->photoViewer = viewer;
    // A is listed twice and has to be saved twice, under one name.
    tester->MomentInfos = {Kind("A"), Kind("B"), Kind("A")};
    Step();
    Engine::InputSubsystem& input = Engine::InputSubsystem::Current();
    // S comes first, because the pile opened by M can only show what is saved by then. Each key is
    // held for one frame and released for one.
    for (Engine::KeyCode key : {Engine::KeyCode::S, Engine::KeyCode::M}) {
        input.Key(key, true);
        Step();
        input.Key(key, false);
        Step();
    }
    ASSERT_EQ(manager->Moments().size(), 2u);
    // The first group is A, the name saved first, with both of its moments. B makes the second
    // group, so two cards follow and not three.
    EXPECT_EQ(manager->Moments()[0].second.size(), 2u);
    EXPECT_EQ(viewer->GoToPosition, viewer->InPosition());
    Step(3);
    EXPECT_EQ(viewer->Photos().size(), 2u);
}

// --- the pile ---------------------------------------------------------------------------------------------------

TEST_F(PhotoPileTest, CardsArriveInAPileEachFurtherOneGreyerAndTilted) {
    SaveKinds(3);
    ShowMoments();
    Step(3);
    ASSERT_EQ(viewer->Photos().size(), 3u);
    EXPECT_TRUE(viewer->OrganizingStack());
    // A touch while the cards still move finds nothing to grab.
    PelkTouch::Touch early;
    // Called on the card directly, past the touch area, so that it is the card itself that has to
    // refuse the touch.
    Card(0)->OnTouchDown(*Card(0)->TouchArea(), early);
    EXPECT_EQ(Card(0)->TouchRef, nullptr);
    Step(6);
    EXPECT_TRUE(viewer->OrganizingStack());
    // The cards settle in seven steps after delivery: six have run and the pile still counts as
    // moving, and this seventh one ends it.
    Step();
    EXPECT_FALSE(viewer->OrganizingStack());

    const auto& markers = viewer->PhotoRotations();
    ASSERT_EQ(markers.size(), 3u);
    for (size_t a = 0; a < 3; ++a) {
        SCOPED_TRACE(a);
        MomentPhoto* card = Card(a);
        EXPECT_EQ(card->Transform()->Parent(), viewer->Transform());
        // The front card lies nearest at z = 1 and each further card one unit behind, so the order
        // in the list is also the order in depth.
        EXPECT_EQ(card->Transform()->LocalPosition(), Vector3(0, 0, 1.0f + static_cast<float>(a)));
        // 0, 20 and 40 % of the way to grey; the frame follows the picture.
        const Color colour = card->GetComponent<Engine::Renderer>()->GetMaterial()->GetColor();
        // Full grey is 0.5, so each 20 % step takes 0.1 off the white: the third card is 40 % of
        // the way and stands at 1 - 0.4 * 0.5 = 0.8.
        EXPECT_NEAR(Grey(colour), 1.0f - 0.1f * static_cast<float>(a), 1e-3f);
        EXPECT_NEAR(Grey(card->FrameRenderer->GetMaterial()->GetColor()), Grey(colour), 1e-6f);
        // The last of the seven steps leaves the tilt at 96 % of the marker's.
        const float tilt = a == 0 ? 0.0f : ZDegrees(markers[a]->Transform()->Rotation()) * 0.96f;
        EXPECT_NEAR(ZDegrees(card->Transform()->Rotation()), tilt, 0.05f);
        // Only the front card takes touches, so a finger cannot grab a card through the ones above
        // it.
        EXPECT_EQ(card->TouchArea()->Enabled(), a == 0);
        EXPECT_EQ(card->TouchArea()->Camera(), viewer->Camera());
    }
}

TEST_F(PhotoPileTest, ATapFlicksTheFrontCardDownOutOfViewAndTheLastFlickEndsTheMoments) {
    ShowThreeCards();
    for (int flick = 1; flick <= 3; ++flick) {
        SCOPED_TRACE(flick);
        // A handle that reads as null once the card is destroyed. A plain pointer could not show
        // that the card is gone.
        Engine::Ref<MomentPhoto> card = Card(0);
        Tap(ScreenCentre);
        ASSERT_EQ(viewer->Photos().size(), static_cast<size_t>(3 - flick));
        EXPECT_FALSE(card->TouchArea()->Enabled());
        // The index moves on by one with each flick and wraps at the three markers: 1, 2, then 0.
        EXPECT_EQ(viewer->CurrentPhotoRotationIndex(), flick % 3);
        EXPECT_EQ(scene->State(), flick < 3 ? FlyingSceneState::ShowingMoments : FlyingSceneState::PreparingToLoad);
        if (flick == 1) {
            // It drops straight down, spinning, and goes once 20 units below the viewer's centre line.
            float previousY = 0;
            float lastY = 0;
            const float startSpin = ZDegrees(card->Transform()->Rotation());
            bool spun = false;
            // The position cannot be read once the card is gone, so the last two heights are kept
            // while it falls. The limit of 100 frames ends the loop if the card never goes.
            for (int frame = 0; frame < 100 && card.Get(); ++frame) {
                previousY = lastY;
                lastY = card->Transform()->LocalPosition().y;
                EXPECT_NEAR(card->Transform()->LocalPosition().x, 0.0f, 0.01f);
                spun = spun || ZDegrees(card->Transform()->Rotation()) != startSpin;
                Step();
            }
            EXPECT_EQ(card.Get(), nullptr);
            // The card is still there in the frame in which it crosses -20 and is destroyed in the
            // next one. So the last height seen is at or below the limit and the one before it
            // still above.
            EXPECT_GT(previousY, -20.0f);
            EXPECT_LE(lastY, -20.0f);
            EXPECT_TRUE(spun);
        } else {
            // The remaining cards close up in seven steps, during which they refuse touches. The
            // next tap has to wait for them.
            Step(8);
        }
    }
    Step(120);
    EXPECT_EQ(LiveCards(), 0u);
    EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Warning), 0u);
}

TEST_F(PhotoPileTest, AHeldCardFollowsTheFingerAndACancelledTouchLeavesItHeld) {
    ShowThreeCards();
    MomentPhoto* card = Card(0);
    const Vector3 start = card->Transform()->Position();
    Engine::InputSubsystem& input = Engine::InputSubsystem::Current();
    input.FingerDown(0, ScreenCentre);
    Step();
    ASSERT_NE(card->TouchRef, nullptr);
    // Twenty pixels are one unit in the pile, so the card has to end one unit to the right. It
    // closes in on the finger gradually, hence the 60 frames and the tolerance.
    input.FingerMove(0, ScreenCentre + Vector2(PixelsPerUnit, 0));
    Step(60);
    EXPECT_NEAR(card->Transform()->Position().x, start.x + 1.0f, 0.02f);
    EXPECT_NEAR(card->Transform()->Position().y, start.y, 0.02f);
    // A cancelled touch is not a release: the card keeps its touch, stays in the pile and is not
    // flicked.
    input.FingerCancel(0);
    Step(30);
    EXPECT_NE(card->TouchRef, nullptr);
    EXPECT_EQ(viewer->Photos().size(), 3u);
    EXPECT_EQ(scene->State(), FlyingSceneState::ShowingMoments);
}

TEST_F(PhotoPileTest, AReleaseFlicksTheCardAlongWhereItWasDragged) {
    ShowThreeCards();
    MomentPhoto* card = Card(0);
    Engine::InputSubsystem& input = Engine::InputSubsystem::Current();
    input.FingerDown(0, ScreenCentre);
    Step();
    input.FingerMove(0, ScreenCentre + Vector2(2 * PixelsPerUnit, 0));
    Step(60);
    input.FingerUp(0, ScreenCentre + Vector2(2 * PixelsPerUnit, 0));
    Step();
    EXPECT_EQ(viewer->Photos().size(), 2u);
    // The flick direction has length 1, so an x above 0.8 means that the card heads to the right
    // within about 37 degrees of the drag.
    EXPECT_GT(card->MoveVector.x, 0.8f);
    EXPECT_NEAR(card->MoveVector.Magnitude(), 1.0f, 1e-4f);
}

// Nothing in the game sends a card to the back; the move swings it out along its last release and back, greying.
TEST_F(PhotoPileTest, ACardSentToTheBackSwingsOutAlongItsReleaseAndTurnsGrey) {
    ShowThreeCards();
    MomentPhoto* card = Card(0);
    card->MoveVector = Vector3(1, 0, 0);
    card->GoToBackOfPile(Vector3(0, 0, 4), Engine::Quaternion::Identity());
    EXPECT_TRUE(viewer->OrganizingStack());
    // The move takes 22 steps. After the first 11 the card is at its farthest, 8 units along the
    // release direction; the other 11 bring it to the given place.
    Step(11);
    EXPECT_NEAR(card->Transform()->LocalPosition().x, 8.0f, 0.01f);
    Step(10);
    EXPECT_TRUE(card->MovingToBack);
    Step();
    EXPECT_FALSE(card->MovingToBack);
    EXPECT_EQ(card->Transform()->LocalPosition(), Vector3(0, 0, 4));
    // At the back the card has gone all the way to grey, further than the 0.8 of the third card in
    // a fresh pile.
    EXPECT_NEAR(Grey(card->GetComponent<Engine::Renderer>()->GetMaterial()->GetColor()), 0.5f, 0.01f);
}

// Both ways empty the pile and send the viewer out. They differ in the scene: the skip button
// moves it on to loading, while the discarder leaves it showing moments.
TEST_F(PhotoPileTest, TheSkipButtonEndsTheMomentsAndTheDiscarderOnlyDropsThePile) {
    struct Case {
        const char* what;
        bool skip;
        FlyingSceneState state;
    };
    for (const Case& c : {Case{"skip button", true, FlyingSceneState::PreparingToLoad},
                          Case{"discarder", false, FlyingSceneState::ShowingMoments}}) {
        SCOPED_TRACE(c.what);
        ShowThreeCards();
        Aerivo::UI::Button* skip = viewer->SkipPhotosButton();
        ASSERT_NE(skip, nullptr);
        EXPECT_EQ(skip->State(), Aerivo::UI::Button::ButtonState::Active);
        // The button is tapped through real input: the offset of (5.8, -3.1) units is (116, -62)
        // pixels, so the finger lands at (258, 18) on the screen.
        if (c.skip) {
            // The button stands at (5.8, -3.1) from the pile camera.
            Tap(ScreenCentre + Vector2(5.8f, -3.1f) * PixelsPerUnit);
        } else {
            GameObject* object = GameObject::Create("Discarder");
            // The discarder gets no reference to the viewer here; its place below the viewer in
            // the hierarchy is the only link between them.
            object->GetTransform()->SetParent(viewer->Transform(), false);
            auto* discarder = object->AddComponent<Aerivo::Moments::MomentPhotoViewerDiscarder>();
            auto* area = object->AddComponent<PelkTouch::TouchArea>();
            PelkTouch::Touch touch;
            discarder->OnTouchDown(*area, touch);
        }
        EXPECT_TRUE(viewer->Photos().empty());
        EXPECT_EQ(scene->State(), c.state);
        EXPECT_EQ(viewer->GoToPosition, viewer->OutPosition());
        // Long enough for the slide out and for the dropped cards to leave the view and be
        // destroyed. Only then is the camera expected to be off.
        Step(120);
        EXPECT_EQ(LiveCards(), 0u);
        EXPECT_EQ(viewer->Transform()->LocalPosition(), viewer->OutPosition());
        EXPECT_FALSE(viewer->Camera()->Enabled());
        // The next trip.
        manager->NewTrip();
        // Moments are recorded only while flying, so without this the next case could save
        // nothing.
        scene->SetState(FlyingSceneState::Flying);
    }
}

TEST_F(PhotoPileTest, TheViewerSlidesInWithItsCameraOnInSixtyFramesAndTheBackdropFadesIn) {
    auto* backdrop = viewer->BackgroundFadeInOuts();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_FALSE(viewer->Camera()->Enabled());
    SaveKinds(1);
    ShowMoments();
    EXPECT_TRUE(viewer->Camera()->Enabled());
    EXPECT_EQ(viewer->GoToPosition, viewer->InPosition());
    // One frame short of the 60, so this check and the next fix the length of the slide to the
    // frame. The end position is then met exactly, not just approached.
    Step(59);
    EXPECT_NE(viewer->Transform()->LocalPosition(), viewer->InPosition());
    Step();
    EXPECT_EQ(viewer->Transform()->LocalPosition(), viewer->InPosition());
    // The backdrop may still be on its way to full opacity when the slide ends; being nearly
    // opaque is enough.
    EXPECT_GT(backdrop->Material()->GetColor("_Color").a, 0.9f);
}

// The fade needs only a quad with a material, so these tests leave out the scene, the manager and
// the templates.
class FadeInOutTest : public Support::EngineTest {};

TEST_F(FadeInOutTest, EachFadeCoversAShareOfWhatIsLeftPerFrameAndEndsExactly) {
    struct Case {
        const char* what;
        bool in;
        float from;
        float afterOne;
        float to;
    };
    for (const Case& c : {Case{"in", true, 0.0f, 0.05f, 1.0f}, Case{"out", false, 1.0f, 0.95f, 0.0f}}) {
        SCOPED_TRACE(c.what);
        GameObject* quad = Engine::Primitives::CreatePrimitive(Engine::PrimitiveType::Quad);
        auto* fade = quad->AddComponent<Aerivo::Moments::FadeInOut>();
        fade->Material()->SetColor("_Color", Color(0.2f, 0.4f, 0.6f, c.from));
        c.in ? fade->FadeIn() : fade->FadeOut();
        // No frame has run yet: the first share is applied within the call that starts the fade.
        // Of the full distance of 1 it covers 0.05, and a second share would cover 0.05 of the
        // remaining 0.95.
        EXPECT_NEAR(fade->Material()->GetColor("_Color").a, c.afterOne, 1e-6f);
        // With an ease of 0.05 about ninety frames.
        Step(85);
        // After 86 shares 0.95 to the power of 86, about 0.012, is still left. Shares alone would
        // never reach the target, so the fade sets the exact value at its end, which the check ten
        // frames later relies on.
        EXPECT_NE(fade->Material()->GetColor("_Color").a, c.to);
        Step(10);
        const Color end = fade->Material()->GetColor("_Color");
        EXPECT_EQ(end.a, c.to);
        // Only alpha is faded; the colour channels keep what the material had.
        EXPECT_EQ(end.r, 0.2f);
        // A fade the other way stops this one.
        c.in ? fade->FadeOut() : fade->FadeIn();
        c.in ? fade->FadeIn() : fade->FadeOut();
        // Two fades were started in a row without a frame between them. If they ran side by side,
        // they would pull alpha in opposite directions.
        EXPECT_EQ(fade->RunningRoutineCount(), 1u);
    }
}

TEST_F(FadeInOutTest, AFadeOutAtStartRunsOnTheFirstUpdate) {
    GameObject* quad = Engine::Primitives::CreatePrimitive(Engine::PrimitiveType::Quad);
    auto* fade = quad->AddComponent<Aerivo::Moments::FadeInOut>();
    // The flag alone changes nothing yet, so alpha is still 1 in the next check. The fade starts
    // with the frames below, and 100 of them cover the roughly ninety it needs.
    fade->SetFadeOutAtStart(true);
    EXPECT_EQ(fade->Material()->GetColor("_Color").a, 1.0f);
    Step(100);
    EXPECT_EQ(fade->Material()->GetColor("_Color").a, 0.0f);
}

} // namespace
