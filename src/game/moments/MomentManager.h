#pragma once

#include "src/game/moments/Moment.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class GameObject;
class Texture2D;
} // namespace Engine
namespace PelkPhoto {
class PhotoCamera;
}

namespace Aerivo::Moments {

class MomentInfo;
class MomentPhoto;
class MomentPhotoViewer;

// The trip's moments by kind name, in the order the names were first saved; within a name in saving order.
using MomentTable = std::vector<std::pair<std::string, std::vector<std::shared_ptr<Moment>>>>;
using MomentPhotoList = std::vector<Engine::Ref<MomentPhoto>>;

// The flying scene's recorder of the trip's moments, which it ranks, photographs and shows as a pile after
// landing. The scene carries it; Instance only finds it. Moments live for one trip, in memory only.
class MomentManager : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(MomentManager);

public:
    enum class MomentManagerState : int32_t { Unknown = 0, Quit = 1 };

    // Null outside play; once the state is Quit whatever is remembered; otherwise the remembered manager while it
    // lives, else the first one on an active object of the loaded scenes (remembered), else null.
    static MomentManager* Instance();
    static MomentManagerState State() { return s_State; }
    static void SetState(MomentManagerState state) { s_State = state; }

    // Saves one moment of the kind with the trigger's view keys and values, only while the scene flies and a
    // plane and a sky are there to describe it.
    void CreateAndAddMoment(const Engine::Asset<MomentInfo>& info, std::shared_ptr<const MomentViewInfo> viewInfo);
    // Gives a new moment the next weight of its kind's decaying series for every earlier moment of its name.
    void AddPointsToMoment(Moment& moment);
    // The last moment of every name, fewest points first; a new list on every call.
    std::vector<std::shared_ptr<Moment>> GetMomentsInOrderOfPriority();
    // Forgets the trip's moments, the photos made and their receiver; moments still to photograph stay. Cards
    // made but never handed over are destroyed with the list, as no one else holds them.
    void NewTrip();

    // The photo card's template, below the game's resources.
    static constexpr const char* MomentPhotoTemplatePath = "Moments/Prefabs/Photo/MomentPhoto.template";
    static constexpr int PhotoWidth = 1024;
    static constexpr int PhotoHeight = 720;
    // The photograph's size on a device low on memory.
    static constexpr int LowMemoryPhotoWidth = 768;
    static constexpr int LowMemoryPhotoHeight = 540;

    // Photographs the best moments of the ranking, at most `amount`, one per frame, and hands the cards to the
    // callback together after the last one. False, and no call, when there is nothing to photograph.
    bool GetPhotos(int amount, std::function<void(MomentPhotoList&)> callback);
    // Stages the moment's photo set three units in front of the photo camera and photographs it. A moment
    // that cannot be photographed (no photo set, no photo camera) is skipped and the next one is taken.
    void GetMomentPhoto(const std::shared_ptr<Moment>& moment);
    // The photograph becomes a card and the photo set goes; then the next moment, or the delivery.
    void OnPhotoTaken(Engine::Asset<Engine::Texture2D> photo);

    // The end-of-trip photo pile: opened when the flying scene shows its moments, discarded (with the trip's
    // moments) when it leaves them.
    virtual void EnableMomentPhotoViewer();
    virtual void DisableMomentPhotoViewer();

    // The first photo camera on an active object of the loaded scenes, looked up until found.
    PelkPhoto::PhotoCamera* PhotoCamera();
    // The first pile viewer among the manager's children, inactive ones included, looked up until found.
    Moments::MomentPhotoViewer* MomentPhotoViewer();

    float PointsDropOffRate() const { return m_PointsDropOffRate; }
    void SetPointsDropOffRate(float rate) { m_PointsDropOffRate = rate; }
    MomentTable& Moments() { return m_Moments; }
    void SetMoments(MomentTable moments) { m_Moments = std::move(moments); }
    MomentPhotoList& Photos() { return m_Photos; }
    void SetPhotos(MomentPhotoList photos) { m_Photos = std::move(photos); }
    std::function<void(MomentPhotoList&)> RequestPhotosCallback;
    std::vector<std::shared_ptr<Moment>> MomentTakePhotoStack;
    Engine::Ref<Engine::GameObject> CurrentView;

    static void ResetStatics();

protected:
    void OnApplicationQuit() override;

private:
    // The moment at the front of the stack leaves it and is photographed.
    void TakeNextPhoto();
    // After a photograph (taken or skipped): the next moment, or the cards to their receiver.
    void ContinuePhotos();
    void DestroyPhotos();

    static inline Engine::Ref<MomentManager> s_Instance;
    static inline MomentManagerState s_State = MomentManagerState::Unknown;

    float m_PointsDropOffRate = 0.05f;
    MomentTable m_Moments;
    MomentPhotoList m_Photos;
    Engine::Ref<PelkPhoto::PhotoCamera> m_PhotoCamera;
    Engine::Ref<Moments::MomentPhotoViewer> m_MomentPhotoViewer;
    // Whether the cards of Photos went to a receiver, which then owns them.
    bool m_PhotosDelivered = false;
};

} // namespace Aerivo::Moments
