#include "src/game/moments/MomentManager.h"

#include "src/game/StoryManager.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/moments/MomentCompare.h"
#include "src/game/moments/MomentInfo.h"
#include "src/game/terrain/SkyController.h"
#include "src/game/terrain/WorldController.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"

#include <algorithm>

ENGINE_TYPE(Aerivo::Moments::MomentManager::MomentManagerState, "Aerivo.Moments.MomentManager.MomentManagerState") {
    type.Value("Unknown", Self::Unknown).Value("Quit", Self::Quit);
}

ENGINE_TYPE(Aerivo::Moments::MomentManager, "Aerivo.Moments.MomentManager") {
    type.Base<Engine::Behaviour>().Field("m_PointsDropOffRate", &Self::m_PointsDropOffRate);
}

namespace Aerivo::Moments {

ENGINE_STATIC_RESET(MomentManager::ResetStatics);

void MomentManager::ResetStatics() {
    s_Instance = nullptr;
    s_State = MomentManagerState::Unknown;
}

MomentManager* MomentManager::Instance() {
    if (!Engine::Application::IsPlaying()) return nullptr;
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
    moment->ViewInfo = viewInfo ? std::move(viewInfo) : std::make_shared<const MomentViewInfo>();
    moment->MomentInfo = info;
    StoryManager* story = StoryManager::Instance();
    moment->PlaneType = story ? story->Plane() : PlaneType::Unknown;
    Terrain::WorldController* world = Terrain::WorldController::Current();
    moment->Biome = world ? world->GetBiomeAt(plane->Position().x) : Terrain::BiomeType::City;
    if (story) {
        if (PassengerList passengers = story->Passengers()) moment->Passengers = std::move(*passengers);
    }
    moment->PlaneAltitude = plane->Altitude();
    moment->PassengerReaction = info->PassengerReaction();
    moment->TimeStamp = Engine::Time::Time();
    moment->MomentSkyBlenderTint = skyCamera->BackgroundColor();

    auto kind = std::find_if(m_Moments.begin(), m_Moments.end(),
                             [&](const auto& entry) { return entry.first == info->Name(); });
    if (kind == m_Moments.end()) kind = m_Moments.insert(m_Moments.end(), {info->Name(), {}});
    AddPointsToMoment(*moment);
    kind->second.push_back(std::move(moment));
}

void MomentManager::AddPointsToMoment(Moment& moment) {
    if (!moment.PriorityDoesDecay()) return;
    const std::string name = moment.Name();
    const auto kind =
        std::find_if(m_Moments.begin(), m_Moments.end(), [&](const auto& entry) { return entry.first == name; });
    const size_t earlier = kind == m_Moments.end() ? 0 : kind->second.size();
    float weight = moment.Priority();
    for (size_t i = 0; i < earlier; ++i) {
        moment.Points += weight;
        const float drop = weight * m_PointsDropOffRate;
        weight = std::max(weight - drop, 1.0f);
    }
}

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
    m_Moments = {};
    m_Photos = {};
    RequestPhotosCallback = nullptr;
}

void MomentManager::EnableMomentPhotoViewer() {}

void MomentManager::DisableMomentPhotoViewer() {
    // The pile's own discarding comes with the pile; the trip's moments go here so the next trip starts empty.
    if (MomentManager* manager = Instance()) manager->NewTrip();
}

void MomentManager::OnApplicationQuit() {
    s_State = MomentManagerState::Quit;
}

} // namespace Aerivo::Moments
