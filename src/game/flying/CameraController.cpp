/*
 * Moves the flight camera late in the frame and places the sound listener. UpdatePosition picks a
 * target from the scene's state, smooths toward it, then corrects the result so the plane's box
 * stays in view; UpdateListener follows it. In flight the target leads the plane along its
 * velocity, and its depth runs from near to far with speed. The smoothing velocity, the lead
 * offset and the keep-in-view suspension carry over from frame to frame.
 */
#include "src/game/flying/CameraController.h"

#include "src/audio/AudioManager.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/terrain/Airport.h"
#include "src/game/terrain/WorldController.h"
#include "src/game/utility/AerivoExtensions.h"
#include "src/game/utility/SceneCurrent.h"
#include "src/touch/Touch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"

ENGINE_TYPE(Aerivo::Flying::CameraController, "Aerivo.Flying.CameraController") {
    type.Base<Engine::Behaviour>()
        .Field("m_MinLevelGroundOffset", &Self::m_MinLevelGroundOffset)
        .Field("m_MaxLevelMaxAltitudeOffset", &Self::m_MaxLevelMaxAltitudeOffset)
        .Field("m_FlyingNearZ", &Self::m_FlyingNearZ)
        .Field("m_FlyingFarZ", &Self::m_FlyingFarZ)
        .Field("m_FlyingPullBackFarZ", &Self::m_FlyingPullBackFarZ)
        .Field("m_HangarZ", &Self::m_HangarZ)
        .Field("m_LoadingZ", &Self::m_LoadingZ);
}

namespace Aerivo::Flying {

namespace {
using Current_ = Utility::SceneCurrent<CameraController>;

constexpr float DefaultSmoothTime = 0.5f;
constexpr float FastSmoothTime = 0.25f;
// A finger must hold the plane this long before the camera starts to lead it.
constexpr float LeadHoldDelay = 0.25f;
constexpr float MaxHeldLead = 4.0f;
// Speed at and above which the camera stands at its far flight depth.
constexpr float FarSpeedScale = 0.2f;
constexpr float KeepInViewMargin = 0.5f;
constexpr float BackInViewSqrDistance = 0.001f;
} // namespace

CameraController* CameraController::Current() {
    return Current_::Get();
}

Engine::Camera* CameraController::Camera() {
    if (!m_Camera) m_Camera = GetComponent<Engine::Camera>();
    return m_Camera.Get();
}

Engine::Transform* CameraController::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

float CameraController::FlyingFarZ() const {
    return m_PullBackModeCount < 1 ? m_FlyingFarZ : m_FlyingPullBackFarZ;
}

// In pull-back mode this returns the same depth as FlyingFarZ, so speed no longer moves the camera
// in or out.
float CameraController::FlyingNearZ() const {
    return m_PullBackModeCount < 1 ? m_FlyingNearZ : m_FlyingPullBackFarZ;
}

FlyingSceneController* CameraController::Scene() {
    return FlyingSceneController::Current();
}

Terrain::WorldController* CameraController::World() {
    return Terrain::WorldController::Current();
}

Engine::Bounds CameraController::BoundsAtZ(float z) {
    Engine::Camera* camera = Camera();
    return camera ? Utility::AerivoExtensions::BoundsAtZ(camera, z) : Engine::Bounds();
}

void CameraController::Shift(Engine::Vector2 delta) {
    Transform()->SetPosition(Transform()->Position() + Engine::Vector3(delta.x, delta.y, 0.0f));
}

void CameraController::PreShift() {
    const Engine::Vector3 position = Transform()->Position();
    m_PreShiftPosition = {position.x, position.y};
}

void CameraController::PostShift() {
    const Engine::Vector3 position = Transform()->Position();
    Shift(Engine::Vector2(position.x, position.y) - m_PreShiftPosition);
}

// The count stops at zero, so a surplus end cannot cancel a later pull-back.
void CameraController::EndPullBackMode() {
    if (m_PullBackModeCount > 0) --m_PullBackModeCount;
}

void CameraController::OnEnable() {
    Current_::Enable(this);
}

void CameraController::OnDisable() {
    Current_::Disable(this);
}

// The position comes first because the listener may be placed from the camera's new position.
void CameraController::LateUpdate() {
    UpdatePosition();
    UpdateListener();
}

Engine::Vector3 CameraController::ViewMiddleAt(float viewportY, float planeZ) {
    Engine::Camera* camera = Camera();
    if (!camera) return Transform()->Position();
    // The third component is the depth in front of the camera, hence the difference in z; 0.5 is
    // the horizontal middle of the view.
    return camera->ViewportToWorldPoint({0.5f, viewportY, planeZ - Transform()->Position().z});
}

void CameraController::ClampBottom(Engine::Vector3& target) {
    PlaneController* plane = PlaneController::Current();
    Terrain::WorldController* world = World();
    if (!plane || !world) return;
    // The distance from the camera down to the lower view edge at the plane's depth, measured from
    // where the camera stands now. With a floor of 2 and a distance of 5, a target y of 6 would
    // show down to 1, so it is raised to 7.
    const float below = Transform()->Position().y - ViewMiddleAt(0.0f, plane->Transform()->Position().z).y;
    const float floor = world->GroundLevel() + m_MinLevelGroundOffset;
    if (target.y - below <= floor) target.y = floor + below;
}

void CameraController::ClampTop(Engine::Vector3& target) {
    PlaneController* plane = PlaneController::Current();
    Terrain::WorldController* world = World();
    if (!plane || !world) return;
    // Mirrors ClampBottom: with a ceiling of 40 and 5 units of view above the camera, a target y
    // of 38 is lowered to 35.
    const float above = ViewMiddleAt(1.0f, plane->Transform()->Position().z).y - Transform()->Position().y;
    const float ceiling = world->GroundLevel() + world->MaxAltitude() + m_MaxLevelMaxAltitudeOffset;
    if (target.y + above >= ceiling) target.y = ceiling - above;
}

// Needs a current plane, which UpdatePosition checks before calling. The smooth time goes back
// through the reference.
Engine::Vector3 CameraController::FlyingTarget(float& smoothTime) {
    PlaneController* plane = PlaneController::Current();
    const Engine::Vector2 velocity = plane->ActualVelocity();
    // Speed 2.5 gives a factor of 0.5, halfway between the depths; speed 5 gives 1, the far depth.
    const float z = Engine::Mathf::Lerp(FlyingNearZ(), FlyingFarZ(), velocity.Magnitude() * FarSpeedScale);

    Engine::Vector2 lead;
    smoothTime = DefaultSmoothTime;
    // Without a steering finger the camera aims where the plane would be in half a second at its
    // present velocity. A finger held for less than LeadHoldDelay adds no new lead.
    if (!plane->IsTouched() || !plane->SteeringTouch()) {
        lead = velocity * 0.5f;
    } else if (const float held = plane->SteeringTouch()->Duration(); held >= LeadHoldDelay) {
        // The ramp takes two seconds after the delay. Held for 1.25 s, h is 0.5, the smooth time
        // 0.375 s and the lead at most 2 units; from 2.25 s on they stay at 0.25 s and 4 units.
        const float h = Engine::Mathf::Clamp01((held - LeadHoldDelay) * 0.5f);
        smoothTime = Engine::Mathf::Lerp(DefaultSmoothTime, FastSmoothTime, h);
        lead = Engine::Vector2::ClampMagnitude(velocity, MaxHeldLead * h);
    }
    // Averaging with the last offset halves the gap once per call, so a change of case does not
    // make the target jump: a lead going from 0 to 4 passes through 2, 3 and 3.5.
    m_LeadOffset = (lead + m_LeadOffset) * 0.5f;

    const Engine::Vector2 position = plane->Position();
    Engine::Vector3 target(position.x + m_LeadOffset.x, position.y + m_LeadOffset.y, z);
    // The top clamp comes second, so it wins when the view is taller than the allowed band.
    ClampBottom(target);
    ClampTop(target);
    return target;
}

void CameraController::UpdatePosition() {
    Engine::Transform* transform = Transform();
    const Engine::Vector3 current = transform->Position();
    // Starting from the current position means a state that picks no target asks for no move.
    Engine::Vector3 target = current;
    float smoothTime = DefaultSmoothTime;
    PlaneController* plane = PlaneController::Current();
    FlyingSceneController* scene = Scene();

    switch (scene ? scene->State() : FlyingSceneState::Unknown) {
        case FlyingSceneState::Unknown:
        case FlyingSceneState::ShowingMoments:
            break;
        case FlyingSceneState::PlaneExitingPreMoments:
            // The landed plane may drive out of view.
            m_IsSuspendingKeepPlaneOnScreen = true;
            [[fallthrough]];
        case FlyingSceneState::InHangar:
            // Without an open hangar the camera holds still.
            if (Aerivo::Terrain::Airport* hangar = Aerivo::Terrain::Airport::ActiveHangar())
                if (Engine::Transform* inside = hangar->InteriorCameraPosition()) {
                    const Engine::Vector3 position = inside->Position();
                    target = {position.x, position.y, HangarZ()};
                }
            break;
        case FlyingSceneState::PreparingToLoad:
        case FlyingSceneState::AwaitingTakeOff:
            if (plane) {
                const Engine::Vector2 position = plane->Position();
                target = {position.x, position.y, m_LoadingZ};
            } else {
                target.z = m_LoadingZ;
            }
            // Only the floor is enforced in these states. Without a plane ClampBottom leaves the
            // target as it is.
            ClampBottom(target);
            break;
        case FlyingSceneState::Flying:
            if (plane && World()) target = FlyingTarget(smoothTime);
            break;
    }

    // SmoothDamp keeps its speed in m_Velocity between frames; the keep-in-view correction below
    // changes the position but not that speed.
    transform->SetPosition(
        Engine::Vector3::SmoothDamp(current, target, m_Velocity, smoothTime, Engine::Time::DeltaTime()));
    if (!plane) return;

    Engine::Bounds planeBox = plane->SimpleBounds();
    planeBox.Expand(KeepInViewMargin);
    // Taken after the move above, so it is the view from the camera's new position.
    const Engine::Bounds view = BoundsAtZ(plane->Transform()->Position().z);
    Engine::Vector3 kept = transform->Position();
    // Each crossed edge moves the camera by the overlap: a box bottom at 3 under a view bottom at
    // 4 gives -1, lowering the camera by 1.
    if (planeBox.Min().y < view.Min().y) kept.y += planeBox.Min().y - view.Min().y;
    if (planeBox.Max().y > view.Max().y) kept.y += planeBox.Max().y - view.Max().y;
    if (planeBox.Min().x < view.Min().x) kept.x += planeBox.Min().x - view.Min().x;
    if (planeBox.Max().x > view.Max().x) kept.x += planeBox.Max().x - view.Max().x;

    // While suspended, the correction is worked out but not applied. Suspension ends once it would
    // be shorter than about 0.03 units, so keeping the plane in view resumes without a visible
    // jump.
    if (m_IsSuspendingKeepPlaneOnScreen) {
        if ((transform->Position() - kept).SqrMagnitude() < BackInViewSqrDistance)
            m_IsSuspendingKeepPlaneOnScreen = false;
    } else {
        transform->SetPosition(kept);
    }
}

void CameraController::UpdateListener() {
    // The audio manager's object carries the scene's sound listener.
    PelkAudio::AudioManager* audio = PelkAudio::AudioManager::Instance();
    if (!audio) return;
    if (PlaneController* plane = PlaneController::Current()) {
        audio->Transform()->SetPosition(plane->Transform()->Position());
    } else {
        // With no plane the listener sits below the camera's x and y at z 0, not at the camera's
        // own depth.
        const Engine::Vector3 position = Transform()->Position();
        audio->Transform()->SetPosition({position.x, position.y, 0.0f});
    }
}

} // namespace Aerivo::Flying
