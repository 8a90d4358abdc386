/*
 * Turns touches into flight commands: take-off, throttle, firing, speed boost, quick turnaround
 * and landing. One touch at a time is held in m_Touch; what its start does depends on the state,
 * and what its end does depends also on whether it was a tap and where it lay. Screen points
 * become world points through the flight camera before they are compared with the plane.
 */
#include "src/game/flying/PlaneController.h"

#include "src/game/terrain/RunwayArrow.h"
#include "src/game/terrain/RunwayController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace Aerivo::Flying {

namespace {

using Engine::Vector2;
using Engine::Vector3;

constexpr float SpeedBoostOnTap = 10.0f;

} // namespace

// --- touches ------------------------------------------------------------------------------------------------------

Vector2 PlaneController::WorldTouchPosition(const PelkTouch::Touch& touch, float z) {
    return WorldTouchPosition(touch.Position(), z);
}

// The depth passed to the camera is the distance from it to the plane z: a camera at -10 and z 0
// give 10. Without a camera the plane's own position is returned.
Vector2 PlaneController::WorldTouchPosition(const Vector2& screenPoint, float z) {
    Engine::Camera* camera = Camera();
    if (!camera) return Position();
    const Vector3 world =
        camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, z - camera->GetTransform()->Position().z});
    return {world.x, world.y};
}

bool PlaneController::IsTouchClose(const PelkTouch::Touch& touch) {
    // Without a camera a touch has no world point.
    if (!Camera()) return false;
    return IsTouchClose(WorldTouchPosition(touch, 0.0f));
}

bool PlaneController::IsTouchClose(const Vector2& point) {
    // The point takes the z of the bounds' centre, leaving x and y to decide.
    return m_Bounds.Contains({point.x, point.y, m_Bounds.center.z});
}

Vector2 PlaneController::ClampWorldTouchPosition(const Vector2& point) {
    const Engine::Bounds simple = SimpleBounds();
    // Floor and ceiling are altitudes; the point is a world position.
    const float low = GroundLevel() + m_FlightFloor + simple.extents.y + (Position().y - simple.center.y);
    // The ceiling wins where the two cross, so the point never lies above it.
    const float y = std::min(std::max(point.y, low), GroundLevel() + m_FlightCeiling);
    return {point.x, y};
}

bool PlaneController::IsOverRunway() {
    Terrain::RunwayController* runways = Terrain::RunwayController::Current();
    const Vector2 position = Position();
    return runways && runways->IsOverRunway({position.x, position.y, 0.0f});
}

bool PlaneController::CanStartQuickTurnaround() {
    // A turn with the gear still swinging would fold it through the fuselage.
    if (!IsLandingGearCompletelyUp()) return false;
    Terrain::RunwayController* runways = Terrain::RunwayController::Current();
    return !runways || Altitude() > runways->MinSpawnAltitude();
}

// Accepts a touch only on the plane's bounds, whereas OnUnboundTouchBegan also takes touches
// elsewhere.
bool PlaneController::OnTouchBegan(PelkTouch::Touch& touch) {
    return IsTouchClose(touch) && OnUnboundTouchBegan(touch);
}

bool PlaneController::OnUnboundTouchBegan(PelkTouch::Touch& touch) {
    // A second touch during flight fires and leaves the first one in control.
    if (IsTouched()) {
        if (State() != PlaneControllerState::Flying) return false;
        Fire();
        return true;
    }
    // Without a flight camera there is no world point to steer toward.
    if (!Camera()) return false;
    const Vector2 point = WorldTouchPosition(touch, 0.0f);
    m_IsActiveTouchClose = false;
    switch (State()) {
        case PlaneControllerState::Unknown:
        case PlaneControllerState::Stopped:
        case PlaneControllerState::TaxiingToPassengers: {
            if (!m_Collider) m_Collider = GetComponentInChildren<Engine::Collider2D>();
            // On the ground the touch must hit the collider and TakeOff must succeed before the
            // touch is held.
            if (!m_Collider || !m_Collider->OverlapPoint(point) || !TakeOff()) return false;
            m_Touch = touch.shared_from_this();
            return true;
        }
        case PlaneControllerState::Idle:
            // Stored before SetState, so that whatever the state change runs already finds the
            // touch held.
            m_Touch = touch.shared_from_this();
            SetState(PlaneControllerState::TakingOff);
            return true;
        case PlaneControllerState::TakingOff:
            m_Touch = touch.shared_from_this();
            return true;
        case PlaneControllerState::Flying:
            m_Touch = touch.shared_from_this();
            m_TargetSpeed = m_ActiveFlightSpeed;
            SetThrottle(true);
            // Remembered for OnTouchEnded, where a tap counts as a boost only if it both began and
            // ended on the plane.
            m_IsActiveTouchClose = IsTouchClose(point);
            return true;
        default:
            return false;
    }
}

void PlaneController::OnTouchEnded(PelkTouch::Touch& touch) {
    // Touches other than the held one end without effect, including those that fired. The caller
    // must keep the record alive, because m_Touch lets go of it before the code below reads it.
    if (m_Touch.get() != &touch) return;
    m_Touch.reset();
    m_LastTouchEndedTime = Engine::Time::Time();
    if (State() == PlaneControllerState::TakingOff) {
        m_TargetSpeed = m_TakeOffSpeed;
        return;
    }
    if (State() != PlaneControllerState::Flying) return;
    SetThrottle(false);
    m_TargetSpeed = m_BaseFlightSpeed;
    if (touch.IsTap()) {
        const Vector2 point = WorldTouchPosition(touch, 0.0f);
        if (m_IsActiveTouchClose && IsTouchClose(point)) {
            AddSpeedBoost(SpeedBoostOnTap);
            return;
        }
        // In the plane's own space, negative x is behind it whatever its heading. With half the
        // length at 2, a tap at -3.5 asks for a turnaround and one at -2.5 does not.
        const Vector3 local = Transform()->InverseTransformPoint({point.x, point.y, 0.0f});
        if (local.x < -(m_Bounds.extents.x + 1.0f) && CanStartQuickTurnaround())
            SetState(PlaneControllerState::QuickTurnaround);
        return;
    }
    Terrain::RunwayController* runways = Terrain::RunwayController::Current();
    // Letting go after a longer touch starts the landing, under the same runway and height
    // conditions at which LandingGearStep lowers the gear.
    if (runways && IsOverRunway() && Altitude() < runways->MinSpawnAltitude()) SetState(PlaneControllerState::Landing);
}

void PlaneController::CancelTouch() {
    if (m_Touch) {
        // The handler may be the last holder of the record.
        const PelkTouch::TouchPtr touch = m_Touch;
        OnTouchCancelled(*touch);
    }
    // Runs without a held touch as well, so the throttle is released in either case.
    SetThrottle(false);
}

bool PlaneController::OnUnboundTouchMoved(PelkTouch::Touch& touch) {
    (void)touch;
    return false;
}

bool PlaneController::OnUnboundTouchEnded(PelkTouch::Touch& touch) {
    (void)touch;
    return false;
}

bool PlaneController::OnUnboundTouchCancelled(PelkTouch::Touch& touch) {
    (void)touch;
    return false;
}

} // namespace Aerivo::Flying
