#pragma once

#include "src/touch/ITouchAreaObserver.h"
#include "src/touch/Touch.h"
#include "src/utils/CoroutineHelper.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

#include <memory>

namespace Engine {
class MeshRenderer;
class Transform;
} // namespace Engine
namespace PelkAudio {
class AudioSetElementCollection;
}
namespace PelkTouch {
class TouchArea;
}

namespace Aerivo::Moments {

class MomentPhotoViewer;

// One photo card of the pile: its renderer shows the photograph and its frame follows the picture's tint. A
// touch grabs it and drags it with a damped spring; the release flicks it off the pile and it falls, spinning,
// until it is out of view. Each move runs as one keyed routine, and starting one stops the others. The steps are
// per rendered frame.
class MomentPhoto : public Engine::Behaviour, public PelkTouch::ITouchAreaObserver {
    ENGINE_TYPE_ACCESS(MomentPhoto);

public:
    static constexpr const char* GrabUpdateKey = "GrabUpdate";
    static constexpr const char* GoToBackOfPileUpdateKey = "GoToBackOfPileUpdate";
    static constexpr const char* MoveForwardInPileUpdateKey = "MoveForwardInPileUpdate";
    static constexpr const char* FallOffScreenUpdateKey = "FallOffScreenUpdate";
    // A falling card is gone once its local height leaves this band.
    static constexpr float FallLimit = 20.0f;

    MomentPhoto() = default;
    // A copy (a card made from the template) has the authored parts and runs nothing.
    MomentPhoto(const MomentPhoto& other);

    // The card's frame; its material colour follows the picture's during pile moves.
    Engine::Ref<Engine::MeshRenderer> FrameRenderer;

    PelkAudio::AudioSetElementCollection* FlickAudio() const;
    void SetFlickAudio(PelkAudio::AudioSetElementCollection* audio);
    PelkAudio::AudioSetElementCollection* GrabAudio() const;
    void SetGrabAudio(PelkAudio::AudioSetElementCollection* audio);
    PelkUtils::CoroutineHelper& CoroutineHelper();
    // The viewer above the card, looked up once found.
    Moments::MomentPhotoViewer* MomentPhotoViewer();
    Engine::Transform* Transform();
    PelkTouch::TouchArea* TouchArea();
    // The touch area's camera's transform.
    Engine::Transform* CameraTransform();

    bool MovingToBack = false;
    bool MovingForward = false;
    // The touch holding the card; none while it is free.
    PelkTouch::TouchPtr TouchRef;
    // The direction of the last release: the card's local position made unit length, else (1, 0, 0).
    Engine::Vector3 MoveVector;
    // The card's position minus the touch point at the grab.
    Engine::Vector3 Offset;
    // The card's motion per frame while held and while falling.
    Engine::Vector3 Velocity;

    // Flick sound, then the viewer flicks this card.
    void PhotoTapped();
    void MoveForwardInPile(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                           const Engine::Color& colour);
    // Swings out along the release direction and back to the target, turning grey.
    void GoToBackOfPile(const Engine::Vector3& position, const Engine::Quaternion& rotation);
    // Falls out of view and is destroyed; its touch area goes off.
    void DiscardPicture();

    void OnTouchCancelled(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    // Grabs the card, unless the pile is still moving.
    void OnTouchDown(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchEnter(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchExit(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    // Lets go: the grab routine flicks the card in its next step.
    void OnTouchUp(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;

    Engine::Routine GrabUpdate();
    Engine::Routine GoToBackOfPileUpdate(Engine::Vector3 position, Engine::Quaternion rotation);
    Engine::Routine MoveForwardInPileUpdate(Engine::Vector3 position, Engine::Quaternion rotation,
                                            Engine::Color colour);
    Engine::Routine FallOffScreenUpdate();

private:
    // The touch's point in the world of the touch area's camera, at the card's depth.
    Engine::Vector3 TouchWorldPoint(const PelkTouch::Touch& touch);
    // Stops the card's routines and starts the one under the key.
    void StartMove(const char* key, Engine::Routine routine);
    // The picture's colour is taken toward the target; the frame follows it.
    void BlendColour(const Engine::Color& target, float t);

    Engine::Ref<PelkAudio::AudioSetElementCollection> m_FlickAudio;
    Engine::Ref<PelkAudio::AudioSetElementCollection> m_GrabAudio;
    std::unique_ptr<PelkUtils::CoroutineHelper> m_CoroutineHelper;
    Engine::Ref<Moments::MomentPhotoViewer> m_MomentPhotoViewer;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Ref<PelkTouch::TouchArea> m_TouchArea;
    Engine::Ref<Engine::Transform> m_CameraTransform;
};

} // namespace Aerivo::Moments
