/*
 * Runs a photo card's moves as routines that step once per frame. A touch starts GrabUpdate, which
 * follows the finger until TouchRef is cleared and then reports to the viewer; the viewer's
 * DiscardPhoto calls back into DiscardPicture, which starts the fall. Velocity is shared by the
 * grab and the fall, so the card keeps its sideways and vertical motion when let go. MovingForward
 * and MovingToBack are read back through the viewer, so that no card is grabbed until the pile has
 * settled.
 */
#include "src/game/moments/MomentPhoto.h"

#include "src/audio/AudioSetElementCollection.h"
#include "src/game/moments/MomentPhotoViewer.h"
#include "src/touch/TouchArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(Aerivo::Moments::MomentPhoto, "Aerivo.Moments.MomentPhoto") {
    type.Base<Engine::Behaviour>()
        .Field("FrameRenderer", &Self::FrameRenderer)
        .Field("m_FlickAudio", &Self::m_FlickAudio)
        .Field("m_GrabAudio", &Self::m_GrabAudio);
}

namespace Aerivo::Moments {

namespace {

// The grab's spring: the share of the way to the finger added per frame, and what the motion keeps.
constexpr float GrabPull = 0.1f;
constexpr float GrabDamping = 0.7f;
// The move forward: progress per frame and its end (seven steps).
constexpr float ForwardRate = 0.016f;
constexpr float ForwardDuration = 0.1f;
// The move to the back: progress per frame up to pi (22 steps) and how far the card swings out.
constexpr float BackRate = 0.143f;
constexpr float BackSwing = 8.0f;
constexpr Engine::Vector3 FallGravity{0.0f, -0.01f, 0.0f};
// Degrees per frame, either way.
constexpr float MaxFallSpin = 7.0f;

} // namespace

// The cached transform, touch area and viewer stay empty, so the copy looks up its own instead of
// moving the template. The helper is a unique_ptr bound to one card and could not be copied.
MomentPhoto::MomentPhoto(const MomentPhoto& other)
    : Engine::Behaviour(other), PelkTouch::ITouchAreaObserver(other), FrameRenderer(other.FrameRenderer),
      m_FlickAudio(other.m_FlickAudio), m_GrabAudio(other.m_GrabAudio) {}

PelkAudio::AudioSetElementCollection* MomentPhoto::FlickAudio() const {
    return m_FlickAudio.Get();
}

void MomentPhoto::SetFlickAudio(PelkAudio::AudioSetElementCollection* audio) {
    m_FlickAudio = audio;
}

PelkAudio::AudioSetElementCollection* MomentPhoto::GrabAudio() const {
    return m_GrabAudio.Get();
}

void MomentPhoto::SetGrabAudio(PelkAudio::AudioSetElementCollection* audio) {
    m_GrabAudio = audio;
}

PelkUtils::CoroutineHelper& MomentPhoto::CoroutineHelper() {
    if (!m_CoroutineHelper) m_CoroutineHelper = std::make_unique<PelkUtils::CoroutineHelper>(this);
    return *m_CoroutineHelper;
}

MomentPhotoViewer* MomentPhoto::MomentPhotoViewer() {
    // Finds the viewer once the card sits under it, which GetPhotosCallback arranges; an empty
    // result is not kept, so the next call searches again.
    if (!m_MomentPhotoViewer) m_MomentPhotoViewer = GetComponentInParent<Moments::MomentPhotoViewer>(true);
    return m_MomentPhotoViewer.Get();
}

Engine::Transform* MomentPhoto::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

PelkTouch::TouchArea* MomentPhoto::TouchArea() {
    if (!m_TouchArea) m_TouchArea = GetComponent<PelkTouch::TouchArea>();
    return m_TouchArea.Get();
}

Engine::Transform* MomentPhoto::CameraTransform() {
    if (!m_CameraTransform) {
        PelkTouch::TouchArea* area = TouchArea();
        if (Engine::Camera* camera = area ? area->Camera() : nullptr) m_CameraTransform = camera->GetTransform();
    }
    return m_CameraTransform.Get();
}

void MomentPhoto::PhotoTapped() {
    if (PelkAudio::AudioSetElementCollection* audio = FlickAudio()) audio->Play();
    if (Moments::MomentPhotoViewer* viewer = MomentPhotoViewer()) viewer->DiscardPhoto(this);
}

void MomentPhoto::StartMove(const char* key, Engine::Routine routine) {
    PelkUtils::CoroutineHelper& helper = CoroutineHelper();
    helper.StopAllCoroutines();
    // A move cut short would otherwise leave the pile busy for good.
    MovingForward = false;
    MovingToBack = false;
    helper.StartCoroutine(key, std::move(routine));
}

void MomentPhoto::MoveForwardInPile(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                                    const Engine::Color& colour) {
    StartMove(MoveForwardInPileUpdateKey, MoveForwardInPileUpdate(position, rotation, colour));
}

void MomentPhoto::GoToBackOfPile(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    StartMove(GoToBackOfPileUpdateKey, GoToBackOfPileUpdate(position, rotation));
}

void MomentPhoto::DiscardPicture() {
    StartMove(FallOffScreenUpdateKey, FallOffScreenUpdate());
    // A grab during the fall would stop the fall routine through StartMove, and with it the step
    // that destroys the card.
    if (PelkTouch::TouchArea* area = TouchArea()) area->SetEnabled(false);
}

void MomentPhoto::OnTouchCancelled(PelkTouch::TouchArea&, PelkTouch::Touch&) {}

void MomentPhoto::OnTouchDown(PelkTouch::TouchArea&, PelkTouch::Touch& touch) {
    Moments::MomentPhotoViewer* viewer = MomentPhotoViewer();
    if (viewer && viewer->OrganizingStack()) return;
    TouchRef = touch.shared_from_this();
    const Engine::Vector3 position = Transform()->Position();
    const Engine::Vector3 point = TouchWorldPoint(touch);
    // With the card at (2, 1, 5) and the touch at (3, 1.5), Offset is (-1, -0.5, 0), so the card
    // does not jump to centre itself under the finger.
    Offset = position - Engine::Vector3(point.x, point.y, position.z);
    StartMove(GrabUpdateKey, GrabUpdate());
}

void MomentPhoto::OnTouchEnter(PelkTouch::TouchArea&, PelkTouch::Touch&) {}

void MomentPhoto::OnTouchExit(PelkTouch::TouchArea&, PelkTouch::Touch&) {}

void MomentPhoto::OnTouchUp(PelkTouch::TouchArea&, PelkTouch::Touch&) {
    TouchRef = nullptr;
}

Engine::Vector3 MomentPhoto::TouchWorldPoint(const PelkTouch::Touch& touch) {
    PelkTouch::TouchArea* area = TouchArea();
    Engine::Camera* camera = area ? area->Camera() : nullptr;
    const Engine::Vector2 screen = touch.Position();
    if (!camera) return {screen.x, screen.y, 0.0f};
    // Unprojecting needs a depth as well as a pixel; the card's own depth puts the point in the
    // card's plane, so finger and card cover the same distance.
    const float depth = camera->WorldToScreenPoint(Transform()->Position()).z;
    return camera->ScreenToWorldPoint({screen.x, screen.y, depth});
}

void MomentPhoto::BlendColour(const Engine::Color& target, float t) {
    Engine::Renderer* renderer = GetComponent<Engine::Renderer>();
    if (!renderer) return;
    const Engine::Asset<Engine::Material>& material = renderer->GetMaterial();
    // The blend starts from the present colour, not from the one at the start of the move, so
    // steps add up: two calls with t at 0.5 go 75% of the way.
    const Engine::Color colour = Engine::Color::Lerp(material->GetColor(), target, t);
    material->SetColor(colour);
    if (Engine::MeshRenderer* frame = FrameRenderer.Get()) frame->GetMaterial()->SetColor(colour);
}

// Nothing may follow PhotoTapped at the end: through the viewer it reaches StartMove, which stops
// the card's routines, this one included.
Engine::Routine MomentPhoto::GrabUpdate() {
    Velocity = Engine::Vector3::Zero();
    if (PelkAudio::AudioSetElementCollection* audio = GrabAudio()) audio->Play();
    while (TouchRef) {
        const Engine::Vector3 point = TouchWorldPoint(*TouchRef);
        const Engine::Vector3 target = Engine::Vector3(point.x, point.y, 0.0f) + Offset;
        Engine::Transform* transform = Transform();
        // Pulled from rest toward a still point 10 units away, the card moves (0 + 1) * 0.7 = 0.7
        // in the first frame and (0.7 + 0.93) * 0.7 = 1.141 in the second.
        Velocity = (Velocity + (target - transform->Position()) * GrabPull) * GrabDamping;
        transform->SetPosition(transform->Position() + Velocity);
        co_await Engine::NextFrame();
    }
    const Engine::Vector3 direction = Transform()->LocalPosition().Normalized();
    MoveVector = direction == Engine::Vector3::Zero() ? Engine::Vector3(1.0f, 0.0f, 0.0f) : direction;
    // Every release flicks the card, however short the touch was.
    PhotoTapped();
}

// The targets are taken by value because the routine outlives the call that made it; references
// could dangle after the first suspension.
Engine::Routine MomentPhoto::MoveForwardInPileUpdate(Engine::Vector3 position, Engine::Quaternion rotation,
                                                     Engine::Color colour) {
    MovingForward = true;
    Engine::Transform* transform = Transform();
    const Engine::Vector3 start = transform->LocalPosition();
    const Engine::Quaternion startRotation = transform->Rotation();
    // t runs from 0 in steps of 0.016 up to 0.096, so the last step stands at 96% of the way and
    // the position is set exactly afterwards.
    for (float t = 0.0f; t < ForwardDuration; t += ForwardRate) {
        const float progress = t / ForwardDuration;
        transform->SetLocalPosition(start + (position - start) * progress);
        transform->SetLocalRotation(Engine::Quaternion::Slerp(startRotation, rotation, progress));
        BlendColour(colour, progress);
        co_await Engine::NextFrame();
    }
    // Rotation and colour stay where the last step left them.
    transform->SetLocalPosition(position);
    MovingForward = false;
}

Engine::Routine MomentPhoto::GoToBackOfPileUpdate(Engine::Vector3 position, Engine::Quaternion rotation) {
    MovingToBack = true;
    Engine::Transform* transform = Transform();
    const Engine::Vector3 start = transform->LocalPosition();
    const Engine::Quaternion startRotation = transform->Rotation();
    for (float t = 0.0f; t < Engine::Mathf::PI; t += BackRate) {
        const float progress = t / Engine::Mathf::PI;
        // With a unit MoveVector the sine swing is 0 at first, about 8 units near the middle (t =
        // 1.573) and still about 1.1 units at the last step (t = 3.003); setting the position
        // after the loop removes that rest.
        transform->SetLocalPosition(start + (position - start) * progress + MoveVector * (std::sin(t) * BackSwing));
        transform->SetLocalRotation(Engine::Quaternion::Slerp(startRotation, rotation, progress));
        BlendColour(MomentPhotoViewer::Grey, progress);
        co_await Engine::NextFrame();
    }
    transform->SetLocalPosition(position);
    MovingToBack = false;
}

Engine::Routine MomentPhoto::FallOffScreenUpdate() {
    // The viewer picks the depth at which the card falls, so the motion along z left from the grab
    // is dropped.
    Velocity.z = 0.0f;
    float angle = 0.0f;
    const float spin = Engine::Random::Range(-MaxFallSpin, MaxFallSpin);
    Engine::Transform* transform = Transform();
    for (;;) {
        const float y = transform->LocalPosition().y;
        // The negated range also ends the loop for a height that is not a number, which tests with
        // <= and >= would let run on. From rest at height 0 the card leaves the band after 63
        // steps, having dropped 0.01 * 63 * 64 / 2 = 20.16.
        if (!(y > -FallLimit && y < FallLimit)) break;
        Velocity += FallGravity;
        angle += spin;
        transform->SetLocalPosition(transform->LocalPosition() + Velocity);
        transform->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, angle));
        co_await Engine::NextFrame();
    }
    Engine::Object::Destroy(GetGameObject());
}

} // namespace Aerivo::Moments
