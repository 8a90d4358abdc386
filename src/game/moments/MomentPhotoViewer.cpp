/*
 * Shows a pile of photo cards and takes it from request to end. DisplayMomentPhotos clears the old
 * pile and asks the manager for photos; GetPhotosCallback lays the cards out and lets the front
 * one be touched. A released card comes back through DiscardPhoto, which drops it and moves the
 * others up. The last flick, the skip button or a lack of photos leads to EndWatchingPhotos, which
 * clears the pile and tells the flying scene. The slides share GoToPosition, which has to be set
 * before the matching slide starts.
 */
#include "src/game/moments/MomentPhotoViewer.h"

#include "src/audio/AudioSetElementCollection.h"
#include "src/game/DeviceUtil.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/moments/FadeInOut.h"
#include "src/game/moments/MomentPhoto.h"
#include "src/game/moments/MomentPhotoPositionAndRotation.h"
#include "src/game/ui/Button.h"
#include "src/touch/TouchArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/routine/NextFrame.h"

#include <algorithm>

ENGINE_TYPE(Aerivo::Moments::MomentPhotoViewer, "Aerivo.Moments.MomentPhotoViewer") {
    type.Base<Engine::Behaviour>()
        .Field("m_Camera", &Self::m_Camera)
        .Field("m_BackgroundFadeInOuts", &Self::m_BackgroundFadeInOuts)
        .Field("m_ZSpacing", &Self::m_ZSpacing)
        .Field("m_ShowMomentPhotoAmount", &Self::m_ShowMomentPhotoAmount)
        .Field("m_InPosition", &Self::m_InPosition)
        .Field("m_OutPosition", &Self::m_OutPosition)
        .Field("m_SkipPhotosButton", &Self::m_SkipPhotosButton)
        .Field("m_DiscardAllPhotosAudio", &Self::m_DiscardAllPhotosAudio)
        .Field("m_ExitPhotosAudio", &Self::m_ExitPhotosAudio);
}

namespace Aerivo::Moments {

Engine::Camera* MomentPhotoViewer::Camera() const {
    return m_Camera.Get();
}

void MomentPhotoViewer::SetCamera(Engine::Camera* camera) {
    m_Camera = camera;
}

FadeInOut* MomentPhotoViewer::BackgroundFadeInOuts() const {
    return m_BackgroundFadeInOuts.Get();
}

void MomentPhotoViewer::SetBackgroundFadeInOuts(FadeInOut* fade) {
    m_BackgroundFadeInOuts = fade;
}

UI::Button* MomentPhotoViewer::SkipPhotosButton() const {
    return m_SkipPhotosButton.Get();
}

void MomentPhotoViewer::SetSkipPhotosButton(UI::Button* button) {
    m_SkipPhotosButton = button;
}

PelkAudio::AudioSetElementCollection* MomentPhotoViewer::DiscardAllPhotosAudio() const {
    return m_DiscardAllPhotosAudio.Get();
}

void MomentPhotoViewer::SetDiscardAllPhotosAudio(PelkAudio::AudioSetElementCollection* audio) {
    m_DiscardAllPhotosAudio = audio;
}

PelkAudio::AudioSetElementCollection* MomentPhotoViewer::ExitPhotosAudio() const {
    return m_ExitPhotosAudio.Get();
}

void MomentPhotoViewer::SetExitPhotosAudio(PelkAudio::AudioSetElementCollection* audio) {
    m_ExitPhotosAudio = audio;
}

int MomentPhotoViewer::ShowMomentPhotoAmount() const {
    return DeviceUtil::IsLowMemoryDevice() ? std::min(m_ShowMomentPhotoAmount, LowMemoryMaxPhotos)
                                           : m_ShowMomentPhotoAmount;
}

Engine::Transform* MomentPhotoViewer::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

const std::vector<Engine::Ref<MomentPhotoPositionAndRotation>>& MomentPhotoViewer::PhotoRotations() {
    // A flag marks the search as done because an empty list could not: without markers, each call
    // would search again. Markers added later are not picked up.
    if (!m_PhotoRotationsGathered) {
        m_PhotoRotationsGathered = true;
        for (MomentPhotoPositionAndRotation* marker : GetComponentsInChildren<MomentPhotoPositionAndRotation>(true))
            m_PhotoRotations.emplace_back(marker);
    }
    return m_PhotoRotations;
}

Engine::Transform* MomentPhotoViewer::CameraTransform() {
    if (!m_CameraTransform && m_Camera) m_CameraTransform = m_Camera->GetTransform();
    return m_CameraTransform.Get();
}

void MomentPhotoViewer::Awake() {
    GoToPosition = m_OutPosition;
}

void MomentPhotoViewer::Start() {
    if (UI::Button* skip = SkipPhotosButton()) skip->Setup([this](Engine::Object*) { EndWatchingPhotos(); }, this);
}

void MomentPhotoViewer::DisplayMomentPhotos() {
    DiscardMomentPhotos();
    // Must follow DiscardMomentPhotos, which points GoToPosition at the out position.
    GoToPosition = m_InPosition;
    MomentManager* manager = MomentManager::Instance();
    // Read after the discard above, which raises the count too, so that a difference found below
    // comes from a delivery made during GetPhotos.
    const int discards = m_Discards;
    // Should the photos arrive after the viewer is gone, the callback finds the Ref empty and does
    // nothing.
    Engine::Ref<MomentPhotoViewer> self(this);
    const bool asked = manager && manager->GetPhotos(ShowMomentPhotoAmount(), [self](MomentPhotoList& photos) {
        if (MomentPhotoViewer* viewer = self.Get()) viewer->GetPhotosCallback(photos);
    });
    if (!asked) {
        EndWatchingPhotos();
        return;
    }
    // Every photograph was skipped and the empty delivery has ended the moments already.
    if (m_Discards != discards) return;
    // The discard above has started LerpOut; left running, it would fight LerpIn over the position
    // and could switch the camera off.
    StopAllRoutines();
    StartRoutine(LerpIn(), "LerpIn");
    if (FadeInOut* background = BackgroundFadeInOuts()) background->FadeIn();
    if (UI::Button* skip = SkipPhotosButton()) skip->Show();
}

Engine::Routine MomentPhotoViewer::LerpIn() {
    if (Engine::Camera* camera = Camera()) camera->SetEnabled(true);
    Engine::Transform* transform = Transform();
    // Arrival is measured against m_InPosition while the steps head for GoToPosition, so the two
    // must be equal or the loop does not end. A step covers a share of what is left and need not
    // land exactly, hence the distance limit and the final set.
    while (Engine::Vector3::Distance(transform->LocalPosition(), m_InPosition) > SlideArrivedDistance) {
        transform->SetLocalPosition(Engine::Vector3::Lerp(transform->LocalPosition(), GoToPosition, SlideFactor));
        co_await Engine::NextFrame();
    }
    transform->SetLocalPosition(m_InPosition);
}

Engine::Routine MomentPhotoViewer::LerpOut() {
    Engine::Transform* transform = Transform();
    while (Engine::Vector3::Distance(transform->LocalPosition(), m_OutPosition) > SlideArrivedDistance) {
        transform->SetLocalPosition(Engine::Vector3::Lerp(transform->LocalPosition(), GoToPosition, SlideFactor));
        co_await Engine::NextFrame();
    }
    transform->SetLocalPosition(m_OutPosition);
    // Switched off after the slide, so that the pile can be seen leaving.
    if (Engine::Camera* camera = Camera()) camera->SetEnabled(false);
}

Engine::Quaternion MomentPhotoViewer::PileRotation(size_t index) {
    const auto& markers = PhotoRotations();
    if (index == 0 || markers.empty()) return Engine::Quaternion::Identity();
    // With three markers, cards 1, 2, 3 and 4 take markers 1, 2, 0 and 1; card 0 lies straight.
    const MomentPhotoPositionAndRotation* marker = markers[index % markers.size()].Get();
    return marker ? marker->GetTransform()->Rotation() : Engine::Quaternion::Identity();
}

Engine::Color MomentPhotoViewer::PileColour(size_t index) {
    return Engine::Color::Lerp(Engine::Color::White(), Grey, static_cast<float>(index) / GreyDepth);
}

void MomentPhotoViewer::GetPhotosCallback(MomentPhotoList& photos) {
    m_Photos = photos;
    std::erase_if(m_Photos, [](const Engine::Ref<MomentPhoto>& card) { return !card.Get(); });
    // No card could be made: the moments end as when there are none.
    if (m_Photos.empty()) {
        EndWatchingPhotos();
        return;
    }
    for (size_t a = 0; a < m_Photos.size(); ++a) {
        MomentPhoto* card = m_Photos[a].Get();
        // The front card goes to z 1 and the others follow by the spacing: with a spacing of 0.5,
        // card 3 goes to 2.5.
        const Engine::Vector3 position(0.0f, 0.0f, 1.0f + m_ZSpacing * static_cast<float>(a));
        card->MoveForwardInPile(position, PileRotation(a), PileColour(a));
        if (PelkTouch::TouchArea* area = card->TouchArea()) {
            area->SetEnabled(false);
            // Without a camera on the area, TouchWorldPoint falls back to raw screen coordinates.
            area->SetCamera(Camera());
        }
        // As a child the card slides with the viewer, and it can find the viewer when its grab
        // ends.
        card->Transform()->SetParent(Transform());
    }
    if (PelkTouch::TouchArea* area = m_Photos.front()->TouchArea()) area->SetEnabled(true);
    if (PelkAudio::AudioSetElementCollection* audio = ExitPhotosAudio()) audio->Play();
}

void MomentPhotoViewer::DiscardPhoto(MomentPhoto* photo) {
    const auto found = std::find_if(m_Photos.begin(), m_Photos.end(),
                                    [photo](const Engine::Ref<MomentPhoto>& card) { return card.Get() == photo; });
    // A card that is no longer in the pile is ignored, so it cannot be flicked twice.
    if (!photo || found == m_Photos.end()) return;
    photo->DiscardPicture();
    const int markers = static_cast<int>(PhotoRotations().size());
    if (++m_CurrentPhotoRotation >= markers) m_CurrentPhotoRotation = 0;
    if (PelkTouch::TouchArea* area = photo->TouchArea()) area->SetEnabled(false);
    m_Photos.erase(found);

    // The flicked card falls in front of the pile.
    if (Engine::Camera* camera = Camera()) {
        const Engine::Vector3 at = photo->Transform()->Position();
        const float cameraZ = camera->GetTransform()->Position().z;
        // The depth shrinks with the pile: with the camera at z -10 and four cards left, the card
        // falls at -8.6, and with three left at -8.7, so a later flick falls nearer the camera.
        photo->Transform()->SetPosition({at.x, at.y, cameraZ + 0.1f * static_cast<float>(m_Photos.size()) + 1.0f});
    }
    for (size_t f = 0; f < m_Photos.size(); ++f) {
        MomentPhoto* card = m_Photos[f].Get();
        if (!card) continue;
        const Engine::Vector3 position(0.0f, 0.0f, 1.0f + m_ZSpacing * static_cast<float>(f));
        // The new front card straightens while the others keep the tilt they have; PileRotation
        // goes by index and could tilt them anew after a flick.
        const Engine::Quaternion rotation = f == 0 ? Engine::Quaternion::Identity() : card->Transform()->Rotation();
        card->MoveForwardInPile(position, rotation, PileColour(f));
    }
    if (m_Photos.empty()) {
        EndWatchingPhotos();
        return;
    }
    // The new front card's touch area goes on at once, but OnTouchDown refuses a grab until the
    // forward moves have ended.
    if (MomentPhoto* front = m_Photos.front().Get())
        if (PelkTouch::TouchArea* area = front->TouchArea()) area->SetEnabled(true);
}

void MomentPhotoViewer::DiscardMomentPhotos() {
    ++m_Discards;
    GoToPosition = m_OutPosition;
    for (const Engine::Ref<MomentPhoto>& card : m_Photos)
        if (MomentPhoto* photo = card.Get()) photo->DiscardPicture();
    m_Photos = {};
    // A LerpIn still running would not arrive, because GoToPosition now leads away to the out
    // position.
    StopAllRoutines();
    StartRoutine(LerpOut(), "LerpOut");
    if (FadeInOut* background = BackgroundFadeInOuts()) background->FadeOut();
    if (UI::Button* skip = SkipPhotosButton()) skip->Hide();
}

void MomentPhotoViewer::EndWatchingPhotos() {
    // Tested before DiscardMomentPhotos empties the list. After the last flick the list is already
    // empty, so this sound is not played then.
    if (m_Photos.size() > 1)
        if (PelkAudio::AudioSetElementCollection* audio = DiscardAllPhotosAudio()) audio->Play();
    DiscardMomentPhotos();
    // Without a flying scene (a test scene) the pile is only dropped.
    if (Flying::FlyingSceneController* scene = Flying::FlyingSceneController::Current()) scene->OnMomentsComplete();
}

bool MomentPhotoViewer::OrganizingStack() const {
    // A flicked card has left the list, so its fall does not hold up the next grab; an empty pile
    // does not count as moving.
    return std::any_of(m_Photos.begin(), m_Photos.end(), [](const Engine::Ref<MomentPhoto>& card) {
        const MomentPhoto* photo = card.Get();
        return photo && (photo->MovingForward || photo->MovingToBack);
    });
}

} // namespace Aerivo::Moments
