#include "src/game/flying/PlaneController.h"

#include "src/game/flying/CameraController.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/terrain/WorldController.h"
#include "src/game/utility/AerivoExtensions.h"
#include "src/game/utility/SceneCurrent.h"
#include "src/touch/Touch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

ENGINE_TYPE(Aerivo::Flying::PlaneController, "Aerivo.Flying.PlaneController") {
    type.Base<Engine::Behaviour>()
        .Field("m_PlaneType", &Self::m_PlaneType)
        .Field("m_VisualsTransform", &Self::m_VisualsTransform)
        .Field("m_BaseFlightSpeed", &Self::m_BaseFlightSpeed);
}

namespace Aerivo::Flying {

using Current_ = Utility::SceneCurrent<PlaneController>;

PlaneController* PlaneController::Current() {
    return Current_::Get();
}

Engine::Transform* PlaneController::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Engine::Collider2D* PlaneController::Collider() {
    return GetComponentInChildren<Engine::Collider2D>(true);
}

bool PlaneController::DisableFlight() {
    if (m_FlightDisabled) return false;
    m_FlightDisabled = true;
    return true;
}

void PlaneController::OnEnable() {
    Current_::Enable(this);
}

void PlaneController::OnDisable() {
    Current_::Disable(this);
}

bool PlaneController::IsFlying() const {
    switch (m_State) {
        case PlaneControllerState::Flying:
        case PlaneControllerState::QuickTurnaround:
        case PlaneControllerState::FlightDisabled:
        case PlaneControllerState::Tornado:
            return true;
        default:
            return false;
    }
}

bool PlaneController::NeedsMoreRunway() const {
    switch (m_State) {
        case PlaneControllerState::Stopped:
        case PlaneControllerState::TaxiingToPassengers:
        case PlaneControllerState::Idle:
        case PlaneControllerState::Landing:
        case PlaneControllerState::TaxiingToAirport:
        case PlaneControllerState::TaxiingPastAirport:
        case PlaneControllerState::Arrived:
            return true;
        default:
            return false;
    }
}

bool PlaneController::CanTakeOff() const {
    return m_State == PlaneControllerState::Stopped || m_State == PlaneControllerState::TaxiingToPassengers;
}

bool PlaneController::TakeOff() {
    if (!CanTakeOff()) return false;
    FlyingSceneController* scene = FlyingSceneController::Current();
    if (!scene || !scene->TakeOff()) return false;
    SetState(PlaneControllerState::Idle);
    return true;
}

void PlaneController::TaxiTo(float x) {
    if (m_State != PlaneControllerState::Stopped && m_State != PlaneControllerState::TaxiingToPassengers) return;
    m_TaxiingTargetPositionX = x;
    SetState(PlaneControllerState::TaxiingToPassengers);
}

float PlaneController::Altitude() {
    const Terrain::WorldController* world = Terrain::WorldController::Current();
    return Transform()->Position().y - (world ? world->GroundLevel() : 0.0f);
}

Engine::Bounds PlaneController::SimpleBounds() {
    Engine::Bounds bounds = m_SimpleBounds;
    bounds.center = Transform()->TransformPoint(m_SimpleBounds.center);
    return bounds;
}

void PlaneController::SetSimpleBounds(const Engine::Bounds& bounds) {
    m_SimpleBounds = bounds;
    m_SimpleBounds.center = Transform()->InverseTransformPoint(bounds.center);
}

Engine::Vector2 PlaneController::Position() {
    const Engine::Vector3 position = Transform()->Position();
    return {position.x, position.y};
}

Engine::Camera* PlaneController::Camera() {
    CameraController* cameraController = CameraController::Current();
    return cameraController ? cameraController->Camera() : nullptr;
}

bool PlaneController::IsTouchClose(const PelkTouch::Touch& touch) {
    Engine::Camera* camera = Camera();
    if (!camera) return false;
    const Engine::Bounds bounds =
        Utility::AerivoExtensions::CalculateRendererBounds<Engine::MeshRenderer>(GetGameObject());
    const Engine::Vector2 screen = touch.Position();
    Engine::Vector3 point = camera->ScreenToWorldPoint({screen.x, screen.y, -camera->GetTransform()->Position().z});
    point.z = bounds.center.z;
    return bounds.Contains(point);
}

void PlaneController::Land() {
    if (m_State == PlaneControllerState::Flying) m_State = PlaneControllerState::Landing;
}

} // namespace Aerivo::Flying
