#pragma once

#include "src/game/IPlane.h"
#include "src/game/flying/IShiftable.h"
#include "src/game/flying/IVehicle.h"
#include "src/game/flying/PassengerReaction.h"
#include "src/game/flying/PlaneControllerState.h"
#include "src/game/flying/buffs/IBuffable.h"
#include "src/game/interactive/ITeleportable.h"
#include "src/game/utility/StateMachine.h"
#include "src/touch/IUnboundSingleTouchObserver.h"
#include "src/touch/Touch.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

#include <array>
#include <utility>
#include <vector>

namespace Engine {
class Camera;
class Collider2D;
class Component;
class Transform;
} // namespace Engine

namespace PelkAudio {
class AudioPlayer;
class AudioSet;
} // namespace PelkAudio

namespace PelkUtils {
class GameObjectPool;
}

namespace PelkMesh {
class MeshAnimator;
class MeshAnimatorMultiplexer;
} // namespace PelkMesh

namespace Aerivo::Terrain {
class WorldController;
}

namespace Aerivo::Flying {

class CameraController;
class Passenger;
class LandingGear;
class PassengerSeat;

// The plane the child flies with one finger: one on the root of each plane model, spawned under the spawner's
// transform. It holds the plane's life from the runway back to the airport, steers by the finger that holds it and
// moves itself (it is kinematic: each frame writes its transform). There is one, reached through Current while it
// is enabled. The seats come with the seat part of the flight; until then those calls do nothing.
class PlaneController : public Engine::Behaviour,
                        public IPlane,
                        public Buffs::IBuffable,
                        public PelkTouch::IUnboundSingleTouchObserver,
                        public IVehicle,
                        public IShiftable,
                        public Interactive::ITeleportable,
                        public Utility::StateMachine<PlaneControllerState> {
public:
    // The touch dispatcher's priority of the plane: above every other observer of the game.
    static constexpr int TouchPriority = 95;
    // The most acceleration samples kept.
    static constexpr int AccelerationHistorySize = 30;

    static PlaneController* Current();
    static void MakeCurrent(PlaneController* plane);
    // Clears Current only when it is that plane.
    static void ResignCurrent(PlaneController* plane);

    // --- authored tuning --------------------------------------------------------------------------------------
    float TakeOffSpeed() const { return m_TakeOffSpeed; }
    float LandingSpeed() const { return m_LandingSpeed; }
    float BaseFlightSpeed() const { return m_BaseFlightSpeed; }
    float ActiveFlightSpeed() const { return m_ActiveFlightSpeed; }
    void SetActiveFlightSpeed(float speed) { m_ActiveFlightSpeed = speed; }
    float TaxiingSpeed() const { return m_TaxiingSpeed; }
    float ThrustScale() const { return m_ThrustScale; }
    float MaxRotationSpeed() const { return m_MaxRotationSpeed; }
    float RotationDelay() const { return m_RotationDelay; }
    float StallGravityScale() const { return m_StallGravityScale; }
    float TornadoStallTime() const { return m_TornadoStallTime; }
    float LandingGearOffsetY() const { return m_LandingGearOffsetY; }
    float BulletSpeed() const { return m_BulletSpeed; }
    float MaxRateOfFire() const { return m_MaxRateOfFire; }
    // The trail templates while the throttle is on and off, and the default bullet.
    void SetDefaultActiveTrailPrefab(Engine::Asset<Engine::GameObject> prefab) {
        m_DefaultActiveTrailPrefab = std::move(prefab);
    }
    void SetDefaultInactiveTrailPrefab(Engine::Asset<Engine::GameObject> prefab) {
        m_DefaultInactiveTrailPrefab = std::move(prefab);
    }
    void SetBulletPrefab(Engine::Asset<Engine::GameObject> prefab) { m_BulletPrefab = std::move(prefab); }

    // --- IPlane and the buffs ---------------------------------------------------------------------------------
    Aerivo::PlaneType PlaneType() const override { return m_PlaneType; }
    Engine::Transform* Transform() override;
    // A trail buff that shows for the current throttle may swap the attached trail.
    void OnBuffStart(Buffs::IBuff* buff) override;
    void OnBuffRefresh(Buffs::IBuff* buff) override { OnBuffStart(buff); }
    void OnBuffEnd(Buffs::IBuff* buff) override;
    // The child that carries the looks, rolled 180 degrees about its x axis when the plane rolls.
    Engine::Transform* VisualsTransform() override { return m_RollTransform.Get(); }
    Engine::Transform* RollTransform() { return m_RollTransform.Get(); }
    void SetVisualsTransform(Engine::Transform* visuals) { m_RollTransform = visuals; }
    // Height of the landing gear's lowest point above the ground level. Setting it moves only y.
    float Altitude() override;
    void SetAltitude(float altitude);
    // ActualVelocity. Writing it takes effect only in FlightDisabled, where the object holding the plane drives it.
    Engine::Vector2 Velocity() override { return m_ActualVelocity; }
    void SetVelocity(const Engine::Vector2& velocity);
    bool IsInUse() override { return IsTouched() || m_IsInUseHeld; }
    // Holds IsInUse for objects that stand in for a finger (a test's hand).
    void SetIsInUse(bool inUse) { m_IsInUseHeld = inUse; }
    Trails::IPlaneTrail* CurrentPlaneTrail() override { return m_Trail; }
    // Detach the trail, then attach the best one again.
    void RefreshTrail() override;
    bool CanBeBuffed() override { return IsFlying(); }
    // The buff controller takes every buff off this plane.
    virtual void RemoveAllBuffs();

    // --- state ------------------------------------------------------------------------------------------------
    // Flying (true) or Stopped (false), entry actions included: a quick way for objects that only need a plane in
    // or out of the air.
    void SetIsFlying(bool flying) { SetState(flying ? PlaneControllerState::Flying : PlaneControllerState::Stopped); }
    // Flying, QuickTurnaround, FlightDisabled or Tornado.
    bool IsFlying() const;
    // On the ground, where runway must lie under it.
    bool NeedsMoreRunway() const;
    bool IsLanding() const { return State() == PlaneControllerState::Landing; }
    bool IsTakingOff() const {
        return State() == PlaneControllerState::Idle || State() == PlaneControllerState::TakingOff;
    }
    bool IsTaxiingToPassengers() const { return State() == PlaneControllerState::TaxiingToPassengers; }
    // Every landing-gear leg is completely up (true without legs).
    virtual bool IsLandingGearCompletelyUp() const;
    bool IsTaxiingToAirport() const { return State() == PlaneControllerState::TaxiingToAirport; }
    bool IsFlightDisabled() const { return State() == PlaneControllerState::FlightDisabled; }

    // Stopped or TaxiingToPassengers, with a seated passenger or no seat at all.
    virtual bool CanTakeOff() const;
    // When CanTakeOff and the flying scene's TakeOff accepts: Idle, true; otherwise false and nothing changes.
    virtual bool TakeOff();
    // In Stopped or TaxiingToPassengers: the target x and TaxiingToPassengers; otherwise nothing.
    virtual void TaxiTo(float x);
    // Starts the landing, only from Flying over the runway.
    virtual void Land();
    // Holds the plane for an object that drives it: false when already held; otherwise a flying plane is held.
    // Whether it is held now.
    virtual bool DisableFlight();
    // Lets a held plane fly again; whether it is not held now.
    virtual bool EnableFlight();
    // A tornado stalls a flying plane.
    virtual void OnTornadoEnter(Engine::Component* tornado);
    // A flying plane jumps out of its seat for a moment.
    virtual void DoSurprise();
    // Every seat's passenger shows the reaction, each after its own random delay of at most 0.4 s.
    virtual void DoPassengerReaction(PassengerReaction reaction, bool force);
    // Its main 2D collider: the first on its object or below it, inactive ones included.
    Engine::Collider2D* Collider();
    // A one-off push along the nose, in units per second.
    virtual void AddSpeedBoost(float speed);
    // The second finger's shot: the weapon buff's ammunition, else a bullet from the pool, at most MaxRateOfFire a
    // second.
    virtual void Fire();

    // --- position and motion ----------------------------------------------------------------------------------
    // World x and y; setting keeps z.
    Engine::Vector2 Position();
    virtual void SetPosition(const Engine::Vector2& position);
    // Local Euler z; setting keeps local x and y.
    float Rotation();
    void SetRotation(float degrees);
    // The world's ground level (0 without a world) and top of the sky (100 without one).
    float GroundLevel() const;
    float MaxAltitude() const;
    // The altitudes (above the ground, not world heights) the pitch bends away from.
    float FlightFloor() const { return m_FlightFloor; }
    void SetFlightFloor(float floor) { m_FlightFloor = floor; }
    float FlightCeiling() const { return m_FlightCeiling; }
    void SetFlightCeiling(float ceiling) { m_FlightCeiling = ceiling; }
    // The velocity that moves the plane.
    Engine::Vector2 ActualVelocity() const { return m_ActualVelocity; }
    void SetActualVelocity(const Engine::Vector2& velocity) { m_ActualVelocity = velocity; }
    // The engine's own velocity, along the nose.
    Engine::Vector2 ControlVelocity() const { return m_ControlVelocity; }
    // Extra speed along the nose, from gravity and boosts.
    float BonusSpeed() const { return m_BonusSpeed; }
    // The state's target speed scaled by the buffs.
    float TargetSpeed();
    // (TargetSpeed - engine speed) x thrust scale.
    float Thrust();
    float BaseFlightThrust() const;
    float BaseRotation() const { return 0.0f; }
    // Half the global gravity's y.
    static float GravityBonusAccelerationScale();
    // Positive under downward gravity for climbs and dives alike.
    float GravityBonusAcceleration();
    // The bonus speed's factor of this frame: damps near level flight, hardest without a finger.
    float GravityBonusDamping();
    float AngularVelocity() const { return m_AngularVelocity; }
    float MaxRotationSpeedScale() const { return m_MaxRotationSpeedScale; }
    bool HasImpactWarning() const { return m_HasImpactWarning; }
    // Stamps ImpactWarningStartTime when the warning switches on.
    void SetHasImpactWarning(bool warning);
    float ImpactWarningStartTime() const { return m_ImpactWarningStartTime; }
    // Mean of the last (at most 30) per-frame speed changes per second.
    float Acceleration() const { return m_Acceleration; }
    // Until the next frame's history replaces it.
    void SetAcceleration(float acceleration) { m_Acceleration = acceleration; }
    float LastSpeed() const { return m_LastSpeed; }
    float LastAltitude() const { return m_LastAltitude; }
    float CollisionAltitudeOffset() const { return 0.0f; }
    bool HasRolled() const { return m_HasRolled; }
    void SetHasRolled(bool rolled) { m_HasRolled = rolled; }
    bool IsRolling() const { return m_IsRolling; }
    void SetIsRolling(bool rolling) { m_IsRolling = rolling; }
    // Sign of the up vector's y at start (1 for zero).
    float Facing() const { return m_Facing; }
    float TaxiingTargetPositionX() const { return m_TaxiingTargetPositionX; }
    void SetTaxiingTargetPositionX(float x) { m_TaxiingTargetPositionX = x; }
    // Fixed values nothing reads.
    static constexpr float AutoDescendTime() { return 10.0f; }
    float AutoDescendAltitude() const;
    static constexpr float AutoDescendAltitudeTolerance() { return 0.5f; }
    static constexpr float AutoDescendMaxAngle() { return 45.0f; }
    static constexpr float AutoDescendMaxAngleAltitudeDelta() { return 10.0f; }

    // The trip's passenger list changed: seat by seat, a differing type makes the seat's passenger anew; seats
    // beyond the list are emptied, entries beyond the seats are ignored.
    void OnPassengerListChanged(std::vector<PassengerType> passengers) override;

    // --- trails, weapon and engine sounds ---------------------------------------------------------------------
    Engine::Transform* TrailAttachTransform() const { return m_TrailAttachTransform.Get(); }
    void SetTrailAttachTransform(Engine::Transform* attach) { m_TrailAttachTransform = attach; }
    // The attach point's local position at start; mirrored in z while the looks are rolled.
    Engine::Vector3 BaseTrailAttachOffset() const { return m_BaseTrailAttachOffset; }
    // The muzzle: bullets start here, along its right vector.
    Engine::Transform* BulletSpawnPosition() const { return m_BulletSpawnPosition.Get(); }
    void SetBulletSpawnPosition(Engine::Transform* muzzle) { m_BulletSpawnPosition = muzzle; }
    // The pools made at start (none without a parent or a template).
    PelkUtils::GameObjectPool* DefaultThrottleOnTrailPool() const;
    PelkUtils::GameObjectPool* DefaultThrottleOffTrailPool() const;
    PelkUtils::GameObjectPool* BulletPool() const;
    // Game time of the last shot (0 before the first) and of the last rev.
    float LastFireTime() const { return m_LastFireTime; }
    float LastRevAudioPlayTime() const { return m_LastRevAudioPlayTime; }
    // The engine loop under throttle and the dive whine, while the plane remembers them.
    PelkAudio::AudioPlayer* GasAudioPlayer() const;
    PelkAudio::AudioPlayer* DiveAudioPlayer() const;

    // --- the floating origin ----------------------------------------------------------------------------------
    void PreShift() override;
    void PostShift() override;
    // Moves the plane and its taxi target.
    void Shift(Engine::Vector2 delta) override;
    Engine::Vector2 PreShiftPosition() const { return m_PreShiftPosition; }

    // --- touches ----------------------------------------------------------------------------------------------
    // First pass: claims only touches close to the plane.
    bool OnTouchBegan(PelkTouch::Touch& touch) override;
    void OnTouchMoved(PelkTouch::Touch& touch) override { (void)touch; }
    void OnTouchEnded(PelkTouch::Touch& touch) override;
    void OnTouchCancelled(PelkTouch::Touch& touch) override { OnTouchEnded(touch); }
    // Second pass: claims a touch anywhere.
    bool OnUnboundTouchBegan(PelkTouch::Touch& touch) override;
    bool OnUnboundTouchMoved(PelkTouch::Touch& touch) override;
    bool OnUnboundTouchEnded(PelkTouch::Touch& touch) override;
    bool OnUnboundTouchCancelled(PelkTouch::Touch& touch) override;
    // The steering finger, or none.
    PelkTouch::Touch* SteeringTouch() const { return m_Touch.get(); }
    // Binds the steering finger as the touch observer does for a finger it claims (none: released).
    void SetTouch(PelkTouch::TouchPtr touch) { m_Touch = std::move(touch); }
    bool IsTouched() const { return m_Touch != nullptr; }
    // The steering finger went down on the plane and has not been dragged off it since.
    bool IsActiveTouchClose() const { return m_IsActiveTouchClose; }
    float LastTouchEndedTime() const { return m_LastTouchEndedTime; }
    float TimeSinceLastTouch() const;
    // Seconds flown with a finger down since take-off.
    float AnalyticsActiveTime() const { return m_AnalyticsActiveTime; }
    void SetAnalyticsActiveTime(float seconds) { m_AnalyticsActiveTime = seconds; }
    bool IsThrottleOn() const { return m_IsThrottleOn; }
    // A change starts the throttle (trail and gas) or stops it (trail and idle).
    void SetIsThrottleOn(bool on);
    // The touch's world point at depth 0 lies in the plane's visible box.
    virtual bool IsTouchClose(const PelkTouch::Touch& touch);
    virtual bool IsTouchClose(const Engine::Vector2& point);
    // The flight camera's world point of a screen point at depth z (x and y); the plane's own position without a
    // camera, so that a finger then aims nowhere.
    Engine::Vector2 WorldTouchPosition(const PelkTouch::Touch& touch, float z);
    Engine::Vector2 WorldTouchPosition(const Engine::Vector2& screenPoint, float z);
    // The point with y kept between where the plane's bottom would sit on the flight floor and the flight ceiling.
    Engine::Vector2 ClampWorldTouchPosition(const Engine::Vector2& point);
    // Every landing-gear leg up and the plane above the runway's minimum altitude (or no runway).
    bool CanStartQuickTurnaround();

    // --- bounds and the scene ---------------------------------------------------------------------------------
    // The visible box of this frame.
    const Engine::Bounds& Bounds() const { return m_Bounds; }
    // The box measured at start, following the plane: its centre is kept in the plane's local coordinates
    // (negated while the plane is visually rolled).
    Engine::Bounds SimpleBounds();
    void SetSimpleBounds(const Engine::Bounds& bounds);
    Engine::Camera* Camera();
    Flying::CameraController* CameraController();
    Engine::Transform* CameraTransform();
    Terrain::WorldController* World();

    // --- seats and passengers ---------------------------------------------------------------------------------
    // Every seat below the plane, inactive ones included, by ascending seat number; collected on first use.
    const std::vector<Engine::Ref<PassengerSeat>>& Seats() const;
    // A seat's passenger changed: the trip's passengers become the seats' types in seat order (Unknown when empty).
    void OnPassengerSeatChange();
    // From the seats, passed on to the flying scene (its take-off button).
    void OnPassengerWasSeated(PassengerSeat* seat, Passenger* passenger);
    void OnPassengerWasUnseated(PassengerSeat* seat, Passenger* passenger);
    void OnDragPassengerStart(Passenger* passenger) { (void)passenger; }
    // Every seat hides its arrow.
    void OnDragPassengerStop(Passenger* passenger);

    // --- teleport -----------------------------------------------------------------------------------------------
    // Refused (false) when the plane cannot be held; otherwise the plane stops and its passengers are surprised.
    bool OnTeleportBegin(Interactive::Teleporter* teleporter) override;
    void OnWillTeleport(Interactive::Teleporter* teleporter) override;
    // Every active teleport observer below the plane gets the plane's displacement.
    void OnDidTeleport(Interactive::Teleporter* teleporter) override;
    void OnTeleportEnd(Interactive::Teleporter* teleporter) override;
    Engine::Vector2 TeleportStartPosition() const { return m_TeleportStartPosition; }

    // --- taxiing, take-off and landing ------------------------------------------------------------------------
    // Some seat holds a passenger that has sat down.
    bool HasAnySeatedPassengers() const;
    // The airport's x; without one 20 ahead of the plane, so the taxi after landing never reaches it.
    float AirportPositionX();
    // 15 beyond the airport in the facing direction.
    float PastAirportPositionX();

    // --- landing gear -----------------------------------------------------------------------------------------
    // Every leg on the plane, inactive ones included, in hierarchy order.
    const std::vector<Engine::Ref<LandingGear>>& LandingGears() const;
    // Every leg almost down (true without legs).
    bool IsLandingGearDown() const;
    // Start only from a completed position, so a leg in motion finishes its swing before it reverses.
    virtual void LandingGearUp();
    virtual void LandingGearDown();

    // --- roll and quick turnaround ----------------------------------------------------------------------------
    bool RollStatus() const { return m_HasRolled; }
    // Turns the looks at once, without a roll (a new model taking over from the old one).
    virtual void SetRollStatus(bool rolled);
    // Seconds flown upside down near level, weighted toward level flight and a still finger.
    float UpsideDownFlightTime() const { return m_UpsideDownFlightTime; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnStateDidChange(PlaneControllerState oldState, PlaneControllerState newState) override;
    // After every per-frame update: the trail attach point follows the roll.
    void LateUpdate() override;

private:
    ENGINE_TYPE_ACCESS(PlaneController);

    void BuildBounds();
    void UpdateBounds();
    void FlyingStep();
    void TornadoStep();
    void RotationStep();
    void VelocityStep();
    void PositionStep();
    void StallStep();
    void GroundClamp();
    void SpaceClamp();
    void RecordAcceleration();
    void CancelTouch();
    void SetThrottle(bool on) { SetIsThrottleOn(on); }
    bool IsVisuallyRolled() const { return m_HasRolled != m_IsRolling; }
    bool IsOverRunway();
    // The nose: the transform's right vector in x and y.
    Engine::Vector2 Nose();
    PelkAudio::AudioSet* Audio();
    void PlaySound(const char* name);
    void StopSound(const char* name);
    void PlayAnimation(const char* name);
    void StopAnimation();
    void EnterGround();
    Engine::GameObject* CreatePool(const Engine::Asset<Engine::GameObject>& prefab, int size);
    // Seats keep to the near side of the plane when it has rolled.
    void PlaceSeats();
    // The trip is over: the seats are switched off.
    void PutSeatsAway();
    // Every seat's passenger hears of the plane's new state.
    void TellPassengersState(PlaneControllerState state);
    Engine::Routine DelayedPassengerReaction(Engine::Ref<Passenger> passenger, float delay, PassengerReaction reaction,
                                             bool force);

    // Trails, weapon and engine sounds.
    void AttachTrail();
    void DetachTrail();
    void OnThrottleStart();
    void OnThrottleStop();
    // The buff affects the trail and has a configuration that shows for the current throttle.
    bool IsTrailBuffForThrottle(Buffs::IBuff* buff);
    void PlayIdleSound();
    void PlayGasSound(bool rev);
    void PlayRevSound();
    void UpdateGasPitch();
    void UpdateDiveSound();

    // Authored.
    Aerivo::PlaneType m_PlaneType = Aerivo::PlaneType::Unknown;
    Engine::Ref<Engine::Transform> m_RollTransform;
    Engine::Ref<Engine::Transform> m_TrailAttachTransform;
    Engine::Asset<Engine::GameObject> m_DefaultActiveTrailPrefab;
    Engine::Asset<Engine::GameObject> m_DefaultInactiveTrailPrefab;
    float m_TakeOffSpeed = 10.0f;
    float m_LandingSpeed = 5.0f;
    float m_BaseFlightSpeed = 5.0f;
    float m_ActiveFlightSpeed = 10.0f;
    float m_TaxiingSpeed = 4.0f;
    float m_ThrustScale = 10.0f;
    float m_MaxRotationSpeed = 120.0f;
    float m_RotationDelay = 0.2f;
    float m_AutoDescendTime = 5.0f;
    float m_AutoDescendAltitude = 45.0f;
    float m_AutoDescendAltitudeTolerance = 0.5f;
    float m_AutoDescendMaxAngle = 20.0f;
    float m_AutoDescendMaxAngleAltitudeDelta = 15.0f;
    float m_StallGravityScale = 0.5f;
    float m_TornadoStallTime = 2.0f;
    float m_LandingGearOffsetY = 0.0f;
    Engine::Ref<Engine::Transform> m_BulletSpawnPosition;
    Engine::Asset<Engine::GameObject> m_BulletPrefab;
    float m_BulletSpeed = 5.0f;
    float m_MaxRateOfFire = 3.0f;
    bool m_ShowDevUI = false;

    // Run time.
    float m_Acceleration = 0.0f;
    float m_AnalyticsActiveTime = 0.0f;
    Engine::Bounds m_Bounds;
    float m_Facing = 1.0f;
    float m_FlightCeiling = 0.0f;
    float m_FlightFloor = 0.0f;
    bool m_HasRolled = false;
    bool m_IsRolling = false;
    Trails::IPlaneTrail* m_Trail = nullptr;
    Engine::Vector2 m_PreShiftPosition;
    // A fixed ring, so the frame allocates nothing.
    std::array<float, AccelerationHistorySize> m_AccelerationHistory{};
    int m_AccelerationHead = 0;
    int m_AccelerationCount = 0;
    Engine::Ref<PelkAudio::AudioSet> m_Audio;
    bool m_AudioSearched = false;
    float m_AngularVelocity = 0.0f;
    // Extents, with the centre in local coordinates.
    Engine::Vector3 m_SimpleBoundsLocalCenter;
    Engine::Vector3 m_SimpleBoundsExtents;
    Engine::Ref<Engine::Collider2D> m_Collider;
    bool m_IsThrottleOn = false;
    Engine::Ref<PelkMesh::MeshAnimatorMultiplexer> m_Mux;
    Engine::Ref<Engine::Transform> m_Transform;
    float m_BonusSpeed = 0.0f;
    PelkTouch::TouchPtr m_Touch;
    bool m_IsActiveTouchClose = false;
    float m_LastTouchEndedTime = 0.0f;
    Engine::Ref<Engine::GameObject> m_BulletPool;
    Engine::Ref<Engine::GameObject> m_DefaultThrottleOnTrailPool;
    Engine::Ref<Engine::GameObject> m_DefaultThrottleOffTrailPool;
    Engine::Vector2 m_ActualVelocity;
    Engine::Vector2 m_ControlVelocity;
    float m_ImpactWarningStartTime = 0.0f;
    bool m_HasImpactWarning = false;
    float m_LastAltitude = 0.0f;
    float m_LastSpeed = 0.0f;
    float m_TargetSpeed = 0.0f;
    float m_MaxRotationSpeedScale = 1.0f;
    float m_TaxiingTargetPositionX = 0.0f;
    Engine::Vector3 m_BaseTrailAttachOffset;
    bool m_TouchRegistered = false;
    bool m_IsInUseHeld = false;

    // Seats and teleport.
    mutable std::vector<Engine::Ref<PassengerSeat>> m_Seats;
    mutable bool m_SeatsCollected = false;
    Engine::Vector2 m_TeleportStartPosition;

    // Taxiing, take-off and landing.
    void TaxiStep(float x);
    // A target behind the plane counts as reached.
    void ArrivalTest(float x, PlaneControllerState next);
    void TakeOffStep();
    void LandingStep();
    void TaxiingPastAirportStep();

    // Landing gear.
    void LandingGearStep();
    mutable std::vector<Engine::Ref<LandingGear>> m_LandingGear;
    mutable bool m_LandingGearSearched = false;

    // Roll and quick turnaround.
    void RollCheck();
    void StartRoll();
    Engine::Routine RollAsync();
    Engine::Routine SeatUnshrinkAsync(Engine::Ref<PassengerSeat> seat, float startScale, float factor, int steps,
                                      float delay);
    Engine::Routine QuickTurnaroundAsync();
    PelkMesh::MeshAnimator* RollAnimator();
    void TellSeatedPassengersOfRoll();
    float m_UpsideDownFlightTime = 0.0f;
    // The steering finger's screen position in the last roll check, to see whether it holds still.
    const PelkTouch::Touch* m_RollCheckTouch = nullptr;
    Engine::Vector2 m_RollCheckTouchPosition;

    // Trails, weapon and engine sounds.
    float m_LastFireTime = 0.0f;
    float m_LastRevAudioPlayTime = 0.0f;
    Engine::Ref<PelkAudio::AudioPlayer> m_GasAudioPlayer;
    Engine::Ref<PelkAudio::AudioPlayer> m_DiveAudioPlayer;
    // While a trail is being attached, buff ends that the attach itself causes (a trail's last use) wait.
    bool m_IsAttachingTrail = false;
};

} // namespace Aerivo::Flying
