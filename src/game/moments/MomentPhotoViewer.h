#pragma once

#include "src/game/moments/MomentManager.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

#include <vector>

namespace Engine {
class Camera;
class Transform;
} // namespace Engine
namespace PelkAudio {
class AudioSetElementCollection;
}
namespace Aerivo::UI {
class Button;
}

namespace Aerivo::Moments {

class FadeInOut;
class MomentPhoto;
class MomentPhotoPositionAndRotation;

// The pile of photo cards shown after landing. It slides into its camera's view, fades its backdrop in and asks
// the moment manager for the trip's best photographs; the cards then fly into a pile, each further one greyer
// and tilted by a rotation marker. Only the front card can be grabbed; every release flicks it off, and when the
// last card is gone the moments end. Its motions are steps per rendered frame.
class MomentPhotoViewer : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(MomentPhotoViewer);

public:
    // The most cards a device low on memory shows.
    static constexpr int LowMemoryMaxPhotos = 5;
    // The share of the way to its goal the viewer slides per frame, and how near counts as there.
    static constexpr float SlideFactor = 0.08f;
    static constexpr float SlideArrivedDistance = 0.05f;
    // A card this many places back (or more) is fully grey.
    static constexpr float GreyDepth = 5.0f;
    static constexpr Engine::Color Grey{0.5f, 0.5f, 0.5f, 1.0f};

    Engine::Camera* Camera() const;
    void SetCamera(Engine::Camera* camera);
    FadeInOut* BackgroundFadeInOuts() const;
    void SetBackgroundFadeInOuts(FadeInOut* fade);
    float ZSpacing() const { return m_ZSpacing; }
    void SetZSpacing(float spacing) { m_ZSpacing = spacing; }
    // At most LowMemoryMaxPhotos on a device low on memory.
    int ShowMomentPhotoAmount() const;
    void SetShowMomentPhotoAmount(int amount) { m_ShowMomentPhotoAmount = amount; }
    Engine::Vector3 InPosition() const { return m_InPosition; }
    void SetInPosition(const Engine::Vector3& position) { m_InPosition = position; }
    Engine::Vector3 OutPosition() const { return m_OutPosition; }
    void SetOutPosition(const Engine::Vector3& position) { m_OutPosition = position; }
    // The pile, front card first.
    MomentPhotoList& Photos() { return m_Photos; }
    void SetPhotos(MomentPhotoList photos) { m_Photos = std::move(photos); }
    Engine::Transform* Transform();
    // The markers among the children, inactive ones included, in hierarchy order; gathered once.
    const std::vector<Engine::Ref<MomentPhotoPositionAndRotation>>& PhotoRotations();
    int CurrentPhotoRotationIndex() const { return m_CurrentPhotoRotation; }
    void SetCurrentPhotoRotationIndex(int index) { m_CurrentPhotoRotation = index; }
    Engine::Transform* CameraTransform();
    UI::Button* SkipPhotosButton() const;
    void SetSkipPhotosButton(UI::Button* button);
    PelkAudio::AudioSetElementCollection* DiscardAllPhotosAudio() const;
    void SetDiscardAllPhotosAudio(PelkAudio::AudioSetElementCollection* audio);
    PelkAudio::AudioSetElementCollection* ExitPhotosAudio() const;
    void SetExitPhotosAudio(PelkAudio::AudioSetElementCollection* audio);
    // Where the viewer is heading.
    Engine::Vector3 GoToPosition;

    // Opens the pile: clears what is left, slides in and asks the manager for the photographs; without any
    // moments the moments end at once.
    void DisplayMomentPhotos();
    // Every card falls and the viewer slides out.
    void DiscardMomentPhotos();
    // The manager's cards, best first, become the pile.
    void GetPhotosCallback(MomentPhotoList& photos);
    // Flicks the card off the pile (a card not in it is ignored); the cards behind move up.
    void DiscardPhoto(MomentPhoto* photo);
    // Drops the pile and tells the flying scene that the moments are over.
    void EndWatchingPhotos();
    // True while a card of the pile moves forward or to the back.
    bool OrganizingStack() const;

    Engine::Routine LerpIn();
    Engine::Routine LerpOut();

protected:
    void Awake() override;
    void Start() override;

private:
    // The rotation of the card at place `index` of the pile: marker (index mod markers), the front untilted.
    Engine::Quaternion PileRotation(size_t index);
    static Engine::Color PileColour(size_t index);

    Engine::Ref<Engine::Camera> m_Camera;
    Engine::Ref<FadeInOut> m_BackgroundFadeInOuts;
    float m_ZSpacing = 1.0f;
    int m_ShowMomentPhotoAmount = 3;
    Engine::Vector3 m_InPosition{0.0f, 0.0f, 3.0f};
    Engine::Vector3 m_OutPosition{0.0f, -7.0f, 3.0f};
    MomentPhotoList m_Photos;
    Engine::Ref<Engine::Transform> m_Transform;
    std::vector<Engine::Ref<MomentPhotoPositionAndRotation>> m_PhotoRotations;
    bool m_PhotoRotationsGathered = false;
    int m_CurrentPhotoRotation = 0;
    Engine::Ref<Engine::Transform> m_CameraTransform;
    Engine::Ref<UI::Button> m_SkipPhotosButton;
    Engine::Ref<PelkAudio::AudioSetElementCollection> m_DiscardAllPhotosAudio;
    Engine::Ref<PelkAudio::AudioSetElementCollection> m_ExitPhotosAudio;
    // Counts the droppings of the pile, so that an opening can tell it was ended while it asked for photographs.
    int m_Discards = 0;
};

} // namespace Aerivo::Moments
