#pragma once

#include "src/game/IPlane.h"
#include "src/game/flying/PassengerReaction.h"
#include "src/game/flying/PlaneControllerState.h"
#include "src/game/flying/buffs/IBuffable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

#include <memory>

namespace Engine {
class Camera;
class Collider2D;
class Transform;
} // namespace Engine

namespace PelkTouch {
class Touch;
}

namespace Aerivo::Flying {

// The plane the child flies. There is one, reached through Current while it is enabled. Buffs are applied to it
// and the UFO's tractor beam holds it. Its states, steering, motion, seats, parts, trails and looks come with the
// flight; until then it offers its plane type and its transform to the parts of the world that follow it, and
// keeps only what the buffs, the UFO and the runways read or call, each marked below with what the flight fills in.
class PlaneController : public Engine::Behaviour, public IPlane, public Buffs::IBuffable {
public:
    static PlaneController* Current();

    Aerivo::PlaneType PlaneType() const override { return m_PlaneType; }
    Engine::Transform* Transform() override;

    // Buff notifications: the flight swaps the plane's trail on them; nothing to do until then.
    void OnBuffStart(Buffs::IBuff* buff) override { (void)buff; }
    void OnBuffRefresh(Buffs::IBuff* buff) override { (void)buff; }
    void OnBuffEnd(Buffs::IBuff* buff) override { (void)buff; }
    // The authored transform of the plane's looks (none until set; the flight builds the looks).
    Engine::Transform* VisualsTransform() override { return m_VisualsTransform.Get(); }
    void SetVisualsTransform(Engine::Transform* visuals) { m_VisualsTransform = visuals; }
    // Height above the world's ground level (0 without a world); the flight adds its landing gear's offset.
    float Altitude() override;
    // Units per second (the flight's motion model sets it every frame).
    Engine::Vector2 Velocity() override { return m_Velocity; }
    // The velocity it really moves at this frame (the flight's motion model measures it): Velocity until then.
    Engine::Vector2 ActualVelocity() const { return m_Velocity; }
    void SetVelocity(const Engine::Vector2& velocity) { m_Velocity = velocity; }
    // Whether a steering finger holds it: the finger is bound, or (until the flight's steering binds fingers) it
    // is set so.
    bool IsInUse() override { return IsTouched(); }
    bool IsTouched() const { return m_IsInUse || m_Touch != nullptr; }
    PelkTouch::Touch* Touch() const { return m_Touch.get(); }
    void SetTouch(std::shared_ptr<PelkTouch::Touch> touch) { m_Touch = std::move(touch); }
    // The plane's box as measured at its start, following the plane: its centre is kept relative to the plane.
    Engine::Bounds SimpleBounds();
    void SetSimpleBounds(const Engine::Bounds& bounds);
    // Target speed in flight without a finger.
    float BaseFlightSpeed() const { return m_BaseFlightSpeed; }
    // Every landing gear is completely up; the stand-in carries no gear, so always.
    virtual bool IsLandingGearCompletelyUp() const { return true; }
    void SetIsInUse(bool inUse) { m_IsInUse = inUse; }
    // Change of speed in units per second squared, the cruising speed it flies at and whether the throttle is
    // open (the flight's motion model sets them every frame; only when set until then).
    float Acceleration() const { return m_Acceleration; }
    void SetAcceleration(float acceleration) { m_Acceleration = acceleration; }
    float ActiveFlightSpeed() const { return m_ActiveFlightSpeed; }
    void SetActiveFlightSpeed(float speed) { m_ActiveFlightSpeed = speed; }
    bool IsThrottleOn() const { return m_IsThrottleOn; }
    void SetIsThrottleOn(bool on) { m_IsThrottleOn = on; }
    // The trail it carries (the flight attaches trails): none until then.
    Trails::IPlaneTrail* CurrentPlaneTrail() override { return nullptr; }
    void RefreshTrail() override {}
    // Only a flying plane takes buffs.
    bool CanBeBuffed() override { return IsFlying(); }
    // Puts the plane in Flying, or out of the air in Stopped (the flight's state machine moves it on its own).
    void SetIsFlying(bool flying) { SetState(flying ? PlaneControllerState::Flying : PlaneControllerState::Stopped); }

    // A one-off push in units per second along its heading (the motion model adds it to its speed); summed here.
    void AddSpeedBoost(float boost) { m_SpeedBoost += boost; }
    float SpeedBoost() const { return m_SpeedBoost; }
    // Holds the flight (a spin): false when it was already held. The flight's states hold and free the steering.
    bool DisableFlight();
    void EnableFlight() { m_FlightDisabled = false; }
    bool IsFlightDisabled() const { return m_FlightDisabled; }
    // Whether the plane has rolled onto its other side (the flight's roll sets it).
    bool HasRolled() const { return m_HasRolled; }
    void SetHasRolled(bool rolled) { m_HasRolled = rolled; }

    // What the runways read and call. The flight's state machine, steering and landing fill these in; until then
    // the state and the flight floor change only when set.
    PlaneControllerState State() const { return m_State; }
    void SetState(PlaneControllerState state) { m_State = state; }
    // Flying, QuickTurnaround, FlightDisabled or Tornado.
    bool IsFlying() const;
    // On the ground, where runway must lie under it: Stopped, TaxiingToPassengers, Idle, Landing, TaxiingToAirport,
    // TaxiingPastAirport or Arrived.
    bool NeedsMoreRunway() const;
    float FlightFloor() const { return m_FlightFloor; }
    void SetFlightFloor(float floor) { m_FlightFloor = floor; }
    // The world x and y.
    Engine::Vector2 Position();
    // The flight camera's camera; none without a flight camera.
    Engine::Camera* Camera();
    // Whether the touch, taken to depth 0 through the flight camera, lies in the box of the plane's renderers.
    bool IsTouchClose(const PelkTouch::Touch& touch);
    // Starts the landing, only from Flying.
    void Land();
    // Its main 2D collider: the first among its own object and its children (looked up at each call: contacts are
    // rare).
    Engine::Collider2D* Collider();
    // Every seated passenger shows the reaction (the seats and passengers fill this in; none sit yet).
    virtual void DoPassengerReaction(PassengerReaction reaction, bool force) {
        (void)reaction;
        (void)force;
    }

    // What the flying scene reads and calls. The flight's seats, taxiing and take-off fill these in; until then
    // the plane has no seats and moves only when its state is set.
    bool IsTaxiingToPassengers() const { return m_State == PlaneControllerState::TaxiingToPassengers; }
    bool IsTaxiingToAirport() const { return m_State == PlaneControllerState::TaxiingToAirport; }
    // Stopped or TaxiingToPassengers (a plane without seats needs no seated passenger).
    virtual bool CanTakeOff() const;
    // When CanTakeOff and the flying scene's TakeOff accepts: Idle, true; otherwise false and nothing changes.
    virtual bool TakeOff();
    // In Stopped or TaxiingToPassengers: the target x and TaxiingToPassengers; otherwise nothing.
    virtual void TaxiTo(float x);
    float TaxiingTargetPositionX() const { return m_TaxiingTargetPositionX; }
    // Seconds flown under a finger since take-off (the flight's steering counts them).
    float AnalyticsActiveTime() const { return m_AnalyticsActiveTime; }
    void SetAnalyticsActiveTime(float seconds) { m_AnalyticsActiveTime = seconds; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_TYPE_ACCESS(PlaneController);

    Aerivo::PlaneType m_PlaneType = Aerivo::PlaneType::Unknown;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Ref<Engine::Transform> m_VisualsTransform;
    Engine::Vector2 m_Velocity;
    float m_SpeedBoost = 0.0f;
    bool m_FlightDisabled = false;
    bool m_HasRolled = false;
    PlaneControllerState m_State = PlaneControllerState::Unknown;
    float m_FlightFloor = 0.0f;
    bool m_IsInUse = false;
    float m_Acceleration = 0.0f;
    float m_ActiveFlightSpeed = 0.0f;
    bool m_IsThrottleOn = false;
    float m_TaxiingTargetPositionX = 0.0f;
    float m_AnalyticsActiveTime = 0.0f;
    float m_BaseFlightSpeed = 5.0f;
    std::shared_ptr<PelkTouch::Touch> m_Touch;
    Engine::Bounds m_SimpleBounds;
};

} // namespace Aerivo::Flying
