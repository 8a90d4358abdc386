/*
 * Collects the flight's moments in a table grouped by kind name, scores each one by how many of
 * its name came before, and photographs the front of the resulting ranking. GetPhotos fills a
 * stack and starts a chain that runs through TakeNextPhoto, GetMomentPhoto, the camera's callback,
 * OnPhotoTaken and ContinuePhotos until the stack is empty. The cards then go to the stored
 * callback, or are destroyed if NewTrip has cleared it meanwhile. m_PhotosDelivered tells whether
 * the cards still belong to the manager.
 */
#include "src/game/moments/MomentManager.h"

#include "src/core/resources/ResourceReference.h"
#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/game/AerivoResources.h"
#include "src/game/DeviceUtil.h"
#include "src/game/StoryManager.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/moments/MomentCompare.h"
#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentPhoto.h"
#include "src/game/moments/MomentPhotoViewer.h"
#include "src/game/moments/MomentView.h"
#include "src/game/terrain/SkyController.h"
#include "src/game/terrain/WorldController.h"
#include "src/photo/PhotoCamera.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

ENGINE_TYPE(Aerivo::Moments::MomentManager::MomentManagerState, "Aerivo.Moments.MomentManager.MomentManagerState") {
    type.Value("Unknown", Self::Unknown).Value("Quit", Self::Quit);
}

ENGINE_TYPE(Aerivo::Moments::MomentManager, "Aerivo.Moments.MomentManager") {
    type.Base<Engine::Behaviour>().Field("m_PointsDropOffRate", &Self::m_PointsDropOffRate);
}

namespace Aerivo::Moments {

ENGINE_STATIC_RESET(MomentManager::ResetStatics);

// The state has to be cleared along with the instance: left at Quit, it would keep Instance from
// searching for a manager.
void MomentManager::ResetStatics() {
    s_Instance = nullptr;
    s_State = MomentManagerState::Unknown;
}

MomentManager* MomentManager::Instance() {
    if (!Engine::Application::IsPlaying()) return nullptr;
    // After quitting, the remembered reference is returned as it is, without a new search of the
    // scenes.
    if (s_State == MomentManagerState::Quit) return s_Instance.Get();
    if (MomentManager* held = s_Instance.Get()) return held;
    s_Instance = Engine::Object::FindObjectOfType<MomentManager>();
    return s_Instance.Get();
}

void MomentManager::CreateAndAddMoment(const Engine::Asset<MomentInfo>& info,
                                       std::shared_ptr<const MomentViewInfo> viewInfo) {
    const Flying::FlyingSceneController* scene = Flying::FlyingSceneController::Current();
    if (!scene || !scene->IsFlying() || !info) return;
    // Without a plane or a sky there is nothing to describe the moment with: it is not recorded.
    Flying::PlaneController* plane = Flying::PlaneController::Current();
    Terrain::SkyController* sky = Terrain::SkyController::Current();
    Engine::Camera* skyCamera = sky ? sky->Camera() : nullptr;
    if (!plane || !skyCamera) return;

    auto moment = std::make_shared<Moment>();
    // A trigger without view values gives the moment an empty list rather than a null one.
    moment->ViewInfo = viewInfo ? std::move(viewInfo) : std::make_shared<const MomentViewInfo>();
    moment->MomentInfo = info;
    StoryManager* story = StoryManager::Instance();
    moment->PlaneType = story ? story->Plane() : PlaneType::Unknown;
    Terrain::WorldController* world = Terrain::WorldController::Current();
    // The biome is the one at the plane's x position. Without a world it falls back to City, while
    // a missing story leaves the plane type Unknown.
    moment->Biome = world ? world->GetBiomeAt(plane->Position().x) : Terrain::BiomeType::City;
    if (story) {
        if (PassengerList passengers = story->Passengers()) moment->Passengers = std::move(*passengers);
    }
    moment->PlaneAltitude = plane->Altitude();
    moment->PassengerReaction = info->PassengerReaction();
    moment->TimeStamp = Engine::Time::Time();
    moment->MomentSkyBlenderTint = skyCamera->BackgroundColor();

    // The table is a vector searched by name, not a map, which keeps the kinds in the order they
    // were first saved.
    auto kind = std::find_if(m_Moments.begin(), m_Moments.end(),
                             [&](const auto& entry) { return entry.first == info->Name(); });
    if (kind == m_Moments.end()) kind = m_Moments.insert(m_Moments.end(), {info->Name(), {}});
    // Points come before the push: the scoring counts the moments already in the table, and this
    // one must not count itself. The push then moves the pointer away, so the moment cannot be
    // used after it.
    AddPointsToMoment(*moment);
    kind->second.push_back(std::move(moment));
}

void MomentManager::AddPointsToMoment(Moment& moment) {
    // A kind that does not decay keeps 0 points however often it is saved, and so ranks at the
    // front.
    if (!moment.PriorityDoesDecay()) return;
    const std::string name = moment.Name();
    const auto kind =
        std::find_if(m_Moments.begin(), m_Moments.end(), [&](const auto& entry) { return entry.first == name; });
    const size_t earlier = kind == m_Moments.end() ? 0 : kind->second.size();
    float weight = moment.Priority();
    // Sums one weight per earlier moment, each smaller than the last but not below 1. With
    // priority 100, a drop-off rate of 0.05 and three earlier moments the points are 100 + 95 +
    // 90.25 = 285.25; the first moment of a name gets 0. The sum is added to the points already
    // there, so a second call would count twice.
    for (size_t i = 0; i < earlier; ++i) {
        moment.Points += weight;
        const float drop = weight * m_PointsDropOffRate;
        weight = std::max(weight - drop, 1.0f);
    }
}

// Few points mean a kind seldom repeated. With the default priority and rate, a kind saved once (0
// points) comes before one saved three times (100 + 95 = 195).
std::vector<std::shared_ptr<Moment>> MomentManager::GetMomentsInOrderOfPriority() {
    std::vector<std::shared_ptr<Moment>> ranking;
    for (const auto& [name, moments] : m_Moments)
        if (!moments.empty()) ranking.push_back(moments.back());
    // Stable, so equal points keep the table's order.
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const auto& x, const auto& y) { return MomentCompare()(*x, *y); });
    return ranking;
}

void MomentManager::NewTrip() {
    // Must run before the list is emptied, since DestroyPhotos walks it. Delivered cards are left
    // to their receiver.
    if (!m_PhotosDelivered) DestroyPhotos();
    m_Moments = {};
    m_Photos = {};
    RequestPhotosCallback = nullptr;
}

PelkPhoto::PhotoCamera* MomentManager::PhotoCamera() {
    if (!m_PhotoCamera) m_PhotoCamera = Engine::Object::FindObjectOfType<PelkPhoto::PhotoCamera>();
    return m_PhotoCamera.Get();
}

MomentPhotoViewer* MomentManager::MomentPhotoViewer() {
    if (!m_MomentPhotoViewer) m_MomentPhotoViewer = GetComponentInChildren<Moments::MomentPhotoViewer>(true);
    return m_MomentPhotoViewer.Get();
}

bool MomentManager::GetPhotos(int amount, std::function<void(MomentPhotoList&)> callback) {
    m_Photos = {};
    m_PhotosDelivered = false;
    RequestPhotosCallback = std::move(callback);
    MomentTakePhotoStack = GetMomentsInOrderOfPriority();
    // A negative amount counts as 0; cast directly to size_t it would become a huge number and cut
    // nothing. The cut drops the end of the ranking, where the points are highest.
    if (MomentTakePhotoStack.size() > static_cast<size_t>(std::max(amount, 0)))
        MomentTakePhotoStack.resize(static_cast<size_t>(std::max(amount, 0)));
    if (MomentTakePhotoStack.empty()) return false;
    // If every moment is skipped, the whole chain runs inside this call, and the callback gets an
    // empty list before GetPhotos returns.
    TakeNextPhoto();
    return true;
}

void MomentManager::TakeNextPhoto() {
    // Off the stack before the photograph, so that a skipped one moves on to the next moment.
    const std::shared_ptr<Moment> moment = MomentTakePhotoStack.front();
    // The local shared pointer keeps the moment alive once its stack entry is erased.
    MomentTakePhotoStack.erase(MomentTakePhotoStack.begin());
    GetMomentPhoto(moment);
}

void MomentManager::GetMomentPhoto(const std::shared_ptr<Moment>& moment) {
    if (!moment) return;
    PelkPhoto::PhotoCamera* camera = PhotoCamera();
    if (!camera) {
        Engine::Log::Error("MomentManager: no photo camera in the scene; the moment " + moment->Name() +
                               " is not photographed.",
                           this);
        ContinuePhotos();
        return;
    }
    const Engine::Asset<Engine::GameObject> prefab = moment->ViewPrefab();
    if (!prefab) {
        Engine::Log::Error(
            "MomentManager: the moment " + moment->Name() + " names no photo set; it is not photographed.", this);
        ContinuePhotos();
        return;
    }
    Engine::GameObject* view = Engine::Object::Instantiate(prefab.get());
    // Parent first: the local position set next is then measured from the camera.
    view->GetTransform()->SetParent(camera->Transform(), true);
    view->GetTransform()->SetLocalPosition({0.0f, 0.0f, 3.0f});
    // A photo set without a view is photographed as authored.
    if (MomentView* setup = view->GetComponent<MomentView>()) setup->SetupViewer(*moment);
    // Remembered because the camera's callback brings only the texture, and OnPhotoTaken has to
    // remove this set.
    CurrentView = view;

    const bool low = DeviceUtil::IsLowMemoryDevice();
    // The callback holds a reference it checks instead of a bare pointer, so a photograph that
    // arrives after the manager is gone is ignored.
    Engine::Ref<MomentManager> self(this);
    camera->TakePhoto(low ? LowMemoryPhotoWidth : PhotoWidth, low ? LowMemoryPhotoHeight : PhotoHeight, nullptr,
                      [self](Engine::Asset<Engine::Texture2D> photo) {
                          if (MomentManager* manager = self.Get()) manager->OnPhotoTaken(std::move(photo));
                      });
}

void MomentManager::OnPhotoTaken(Engine::Asset<Engine::Texture2D> photo) {
    Engine::Asset<Engine::GameObject> cardTemplate;
    const auto reference = AerivoResources::GetResourceReference(MomentPhotoTemplatePath);
    // A reference with an empty guid counts as no template, and the photograph is then dropped
    // with an error below.
    if (reference && !reference->Guid().empty())
        cardTemplate = PelkCore::Resources::ResourceReferenceLoader::Load<Engine::GameObject>(reference.get())
                           ->AssetAs<Engine::GameObject>();
    MomentPhoto* card = nullptr;
    if (cardTemplate) {
        Engine::GameObject* instance = Engine::Object::Instantiate(cardTemplate.get());
        card = instance->GetComponent<MomentPhoto>();
        // An instance without the card component is of no use here and would otherwise stay in the
        // scene.
        if (!card) Engine::Object::Destroy(instance);
    }

    Engine::GameObject* view = CurrentView.Get();
    // Cleared now, because ContinuePhotos at the end may stage the next set and store it in this
    // same field.
    CurrentView = nullptr;
    if (card) {
        if (Engine::Renderer* renderer = card->GetComponent<Engine::Renderer>())
            renderer->GetMaterial()->SetTexture("_MainTex", photo);
        m_Photos.emplace_back(card);
        if (view) card->GetGameObject()->SetName("MomentPhoto  ::  " + view->Name());
    } else {
        Engine::Log::Error(std::string("MomentManager: no photo card at ") + MomentPhotoTemplatePath +
                               "; the photograph is dropped.",
                           this);
    }
    if (view) {
        // Hidden at once, before the next set is staged at the same spot in front of the camera.
        view->SetActive(false);
        Engine::Object::Destroy(view);
    }
    ContinuePhotos();
}

void MomentManager::ContinuePhotos() {
    if (!MomentTakePhotoStack.empty()) {
        TakeNextPhoto();
        return;
    }
    // Reached when NewTrip ran while photographs were still being taken: it clears the callback
    // but leaves the stack, so the chain still runs to its end.
    if (!RequestPhotosCallback) {
        Engine::Log::Info(
            "OnPhotoTaken: no RequestPhotosCallback.  Probably exited Moments before photos done being snapped.", this);
        // Nobody will take these cards: they go rather than stay in the scene for good.
        DestroyPhotos();
        m_Photos = {};
        return;
    }
    // Set before the call: if the receiver starts a new trip from inside it, NewTrip would
    // otherwise destroy the cards just handed over.
    m_PhotosDelivered = true;
    // The receiver may end the trip, which clears the callback and the list while they are in use.
    const std::function<void(MomentPhotoList&)> callback = RequestPhotosCallback;
    MomentPhotoList photos = m_Photos;
    callback(photos);
}

void MomentManager::DestroyPhotos() {
    // Cards already gone are passed over. The list itself stays filled, so the callers empty it
    // afterwards.
    for (const Engine::Ref<MomentPhoto>& card : m_Photos)
        if (MomentPhoto* photo = card.Get()) Engine::Object::Destroy(photo->GetGameObject());
}

void MomentManager::EnableMomentPhotoViewer() {
    if (Moments::MomentPhotoViewer* viewer = MomentPhotoViewer())
        viewer->DisplayMomentPhotos();
    else
        Engine::Log::Error("MomentManager: no photo pile viewer below " + GetGameObject()->Name() + ".", this);
}

void MomentManager::DisableMomentPhotoViewer() {
    // The viewer lets go of its pile before the trip is cleared. The clearing goes to the manager
    // that Instance returns, and is left out when there is none, as outside play.
    if (Moments::MomentPhotoViewer* viewer = MomentPhotoViewer()) viewer->DiscardMomentPhotos();
    if (MomentManager* manager = Instance()) manager->NewTrip();
}

void MomentManager::OnApplicationQuit() {
    // From here on Instance no longer searches, so late calls during shutdown get the remembered
    // manager or null.
    s_State = MomentManagerState::Quit;
}

} // namespace Aerivo::Moments
