#include "src/game/flying/PlaneController.h"

#include "src/audio/AudioPlayer.h"
#include "src/audio/AudioSet.h"
#include "src/game/StoryManager.h"
#include "src/game/flying/CameraController.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/IPlaneRollObvserver.h"
#include "src/game/flying/LandingGear.h"
#include "src/game/flying/Passenger.h"
#include "src/game/flying/PassengerSeat.h"
#include "src/game/flying/buffs/BuffController.h"
#include "src/game/flying/buffs/BuffExtensions.h"
#include "src/game/flying/trails/IPlaneTrail.h"
#include "src/game/interactive/ITeleportableObserver.h"
#include "src/game/terrain/BiomeType.h"
#include "src/game/terrain/Runway.h"
#include "src/game/terrain/RunwayArrow.h"
#include "src/game/terrain/RunwayController.h"
#include "src/game/terrain/WorldController.h"
#include "src/game/utility/AerivoExtensions.h"
#include "src/game/utility/SceneCurrent.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/mesh/MeshAnimatorObserver.h"
#include "src/touch/TouchDispatcher.h"
#include "src/utils/GameObjectPool.h"

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/Seconds.h"

#include <algorithm>
#include <cmath>

ENGINE_TYPE(Aerivo::Flying::PlaneController, "Aerivo.Flying.PlaneController") {
    type.Base<Engine::Behaviour>()
        .Field("m_PlaneType", &Self::m_PlaneType)
        .Field("m_RollTransform", &Self::m_RollTransform)
        .Field("m_TrailAttachTransform", &Self::m_TrailAttachTransform)
        .Field("m_DefaultActiveTrailPrefab", &Self::m_DefaultActiveTrailPrefab)
        .Field("m_DefaultInactiveTrailPrefab", &Self::m_DefaultInactiveTrailPrefab)
        .Field("m_TakeOffSpeed", &Self::m_TakeOffSpeed)
        .Field("m_LandingSpeed", &Self::m_LandingSpeed)
        .Field("m_BaseFlightSpeed", &Self::m_BaseFlightSpeed)
        .Field("m_ActiveFlightSpeed", &Self::m_ActiveFlightSpeed)
        .Field("m_TaxiingSpeed", &Self::m_TaxiingSpeed)
        .Field("m_ThrustScale", &Self::m_ThrustScale)
        .Field("m_MaxRotationSpeed", &Self::m_MaxRotationSpeed)
        .Field("m_RotationDelay", &Self::m_RotationDelay)
        .Field("m_AutoDescendTime", &Self::m_AutoDescendTime)
        .Field("m_AutoDescendAltitude", &Self::m_AutoDescendAltitude)
        .Field("m_AutoDescendAltitudeTolerance", &Self::m_AutoDescendAltitudeTolerance)
        .Field("m_AutoDescendMaxAngle", &Self::m_AutoDescendMaxAngle)
        .Field("m_AutoDescendMaxAngleAltitudeDelta", &Self::m_AutoDescendMaxAngleAltitudeDelta)
        .Field("m_StallGravityScale", &Self::m_StallGravityScale)
        .Field("m_TornadoStallTime", &Self::m_TornadoStallTime)
        .Field("m_LandingGearOffsetY", &Self::m_LandingGearOffsetY)
        .Field("m_BulletSpawnPosition", &Self::m_BulletSpawnPosition)
        .Field("m_BulletPrefab", &Self::m_BulletPrefab)
        .Field("BulletSpeed", &Self::m_BulletSpeed)
        .Field("MaxRateOfFire", &Self::m_MaxRateOfFire)
        .Field("m_ShowDevUI", &Self::m_ShowDevUI);
}

namespace Aerivo::Flying {

namespace {

using Engine::Mathf;
using Engine::Vector2;
using Engine::Vector3;
using Current_ = Utility::SceneCurrent<PlaneController>;

constexpr float SpeedBoostOnTap = 10.0f;
constexpr float TornadoExitAltitude = 15.0f;
constexpr float AimHoldDistance = 0.25f;
constexpr float AimFullDistance = 0.5f;
constexpr float DragAwayDistance = 0.1f;
// cos 45 degrees: a drag within 45 degrees of the tail.
constexpr float BackwardsDot = -0.7071f;
constexpr float GroundClampHeight = 5.0f;
constexpr float SpaceClampDepth = 5.0f;
constexpr float FloorBendDepth = 5.0f;
constexpr float CeilingBendHeight = 5.0f;
constexpr float MaxBendAngle = 30.0f;
constexpr float DefaultMaxAltitude = 100.0f;
constexpr int ThrottleOnTrailPoolSize = 6;
constexpr int ThrottleOffTrailPoolSize = 2;
constexpr int BulletPoolSize = 16;
// Taxiing: full speed from this far before the target; arrival this close to it, on the ground.
constexpr float TaxiSlowDownDistance = 5.0f;
constexpr float TaxiArrivalDistance = 0.125f;
constexpr float TaxiArrivalAltitude = 0.01f;
// The airport without a runway's airport, and the exit beyond it.
constexpr float AirportAheadDistance = 20.0f;
constexpr float PastAirportDistance = 15.0f;
// Take-off: the nose comes up this long after the run starts; the gear rises above one height, flight begins above
// the other.
constexpr float TakeOffPitchDelay = 0.5f;
constexpr float TakeOffPitch = 30.0f;
constexpr float TakeOffPitchTime = 1.0f;
constexpr float TakeOffGearUpAltitude = 1.0f;
constexpr float TakeOffFlyingAltitude = 3.5f;
// Landing: the nose points down by up to this much from two units up; touch-down below the ground height.
constexpr float LandingMaxPitch = 20.0f;
constexpr float TouchDownAltitude = 0.1f;
constexpr float TaxiSpeedReached = 0.125f;
// Roll: seconds of weighted upside-down flight before the plane rolls, and how long the turn over lasts without
// its animation.
constexpr float RollAfterUpsideDownTime = 2.0f;
constexpr float StillFingerWeight = 4.0f;
constexpr float StillFingerSquaredPixels = 4.0f;
constexpr float RollTurnTime = 0.5f;
constexpr int SeatSquashFrames = 5;
constexpr float SeatMaxUnshrinkDelay = 0.5f;
// Trail buffs of any priority may supply the plane's trail.
constexpr int AnyTrailPriority = -9999;
constexpr float RevInterval = 1.0f;
constexpr float DiveAltitude = 12.0f;

float Wrapped(float degrees) {
    return Mathf::DeltaAngle(0.0f, degrees);
}

bool FacesRight(float wrapped) {
    return wrapped > -90.0f && wrapped <= 90.0f;
}

} // namespace

// --- Current ----------------------------------------------------------------------------------------------------

PlaneController* PlaneController::Current() {
    return Current_::Get();
}

void PlaneController::MakeCurrent(PlaneController* plane) {
    Current_::Enable(plane);
}

void PlaneController::ResignCurrent(PlaneController* plane) {
    Current_::Disable(plane);
}

// --- life cycle -------------------------------------------------------------------------------------------------

void PlaneController::OnEnable() {
    MakeCurrent(this);
    if (!Engine::Application::IsPlaying()) return;
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance()) {
        dispatcher->Add(static_cast<PelkTouch::ISingleTouchObserver*>(this), TouchPriority, true);
        m_TouchRegistered = true;
    }
}

void PlaneController::OnDisable() {
    ResignCurrent(this);
    if (!m_TouchRegistered) return;
    m_TouchRegistered = false;
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Existing())
        dispatcher->Remove(static_cast<PelkTouch::ISingleTouchObserver*>(this));
}

void PlaneController::OnDestroy() {
    for (Engine::Ref<Engine::GameObject>* pool :
         {&m_DefaultThrottleOnTrailPool, &m_DefaultThrottleOffTrailPool, &m_BulletPool}) {
        if (*pool) Engine::Object::Destroy(pool->Get());
        *pool = nullptr;
    }
}

void PlaneController::Start() {
    m_Mux = GetComponentInChildren<PelkMesh::MeshAnimatorMultiplexer>();
    const float upY = Transform()->Up().y;
    m_Facing = upY < 0.0f ? -1.0f : 1.0f;
    if (State() == PlaneControllerState::Unknown) SetState(PlaneControllerState::Stopped);
    BuildBounds();
    m_MaxRotationSpeedScale = 1.0f;
    CreatePools();
}

void PlaneController::BuildBounds() {
    const Vector3 position = Transform()->Position();
    Engine::Bounds box(position, Vector3::Zero());
    if (m_Mux) {
        Engine::Ref<PlaneController> self(this);
        for (const Engine::Ref<PelkMesh::MeshAnimator>& animator : m_Mux->Animators()) {
            if (!animator) continue;
            auto* observer = animator->GetGameObject()->AddComponent<PelkMesh::MeshAnimatorObserver>();
            // A one-off animation settles back into the idle loop.
            observer->SetStopDelegate([self](PelkMesh::MeshAnimator* stopped) {
                if (self && stopped && stopped->Name() != "Idle") self->PlayAnimation("Idle");
            });
            box.Encapsulate(animator->Bounds());
        }
    } else {
        for (Engine::MeshRenderer* renderer : GetComponentsInChildren<Engine::MeshRenderer>(true))
            box.Encapsulate(renderer->GetBounds());
    }
    SetSimpleBounds(box);
    UpdateBounds();
}

void PlaneController::CreatePools() {
    // The pools live beside the plane, under the spawner; a plane with no parent or no template keeps none.
    Engine::Transform* parent = Transform()->Parent();
    if (!parent) return;
    const auto make = [parent](const Engine::Asset<Engine::GameObject>& prefab, int size) -> Engine::GameObject* {
        if (!prefab) return nullptr;
        PelkUtils::GameObjectPool* pool = PelkUtils::GameObjectPool::Create(prefab.get(), size, parent);
        return pool ? pool->GetGameObject() : nullptr;
    };
    m_DefaultThrottleOnTrailPool = make(m_DefaultActiveTrailPrefab, ThrottleOnTrailPoolSize);
    m_DefaultThrottleOffTrailPool = make(m_DefaultInactiveTrailPrefab, ThrottleOffTrailPoolSize);
    if (m_TrailAttachTransform) m_BaseTrailAttachOffset = m_TrailAttachTransform->LocalPosition();
    m_BulletPool = make(m_BulletPrefab, BulletPoolSize);
}

// --- state --------------------------------------------------------------------------------------------------------

bool PlaneController::IsFlying() const {
    switch (State()) {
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
    switch (State()) {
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

void PlaneController::EnterGround() {
    StopAnimation();
    SetAltitude(0.0f);
    m_ActualVelocity = Vector2::Zero();
    StopSound("Gas");
    StopSound("Idle");
}

void PlaneController::OnStateDidChange(PlaneControllerState oldState, PlaneControllerState newState) {
    (void)oldState;
    // The plane lives in the flying scene; without one (a plane on its own) the scene's steps are skipped.
    FlyingSceneController* scene = FlyingSceneController::Current();
    switch (newState) {
        case PlaneControllerState::Unknown:
        case PlaneControllerState::Stopped:
            EnterGround();
            if (scene) scene->LeavingHangar();
            break;
        case PlaneControllerState::TaxiingToPassengers:
            PlayAnimation("Idle");
            PlaySound("Start");
            break;
        case PlaneControllerState::Idle:
            m_FlightCeiling = MaxAltitude();
            // Floor and ceiling are altitudes, so the floor is the ground's own: 0 wherever the world's ground lies.
            m_FlightFloor = 0.0f;
            PlayAnimation("Idle");
            PlaySound("Start");
            break;
        case PlaneControllerState::TakingOff:
            m_TargetSpeed = m_TakeOffSpeed;
            SetThrottle(true);
            m_AnalyticsActiveTime = 0.0f;
            break;
        case PlaneControllerState::Flying:
            m_FlightFloor = 0.0f;
            if (!IsTouched()) {
                SetThrottle(false);
                m_TargetSpeed = m_BaseFlightSpeed;
            }
            break;
        case PlaneControllerState::QuickTurnaround:
            StopRoutine("QuickTurnaround");
            StartRoutine(QuickTurnaroundAsync(), "QuickTurnaround");
            break;
        case PlaneControllerState::FlightDisabled:
            CancelTouch();
            StopSound("Gas");
            StopSound("Idle");
            break;
        case PlaneControllerState::Tornado:
            CancelTouch();
            StopSound("Gas");
            StopSound("Idle");
            PlaySound("Stall");
            PlayAnimation("JumpOut");
            break;
        case PlaneControllerState::Landing:
            m_FlightFloor = 0.0f;
            LandingGearDown();
            RemoveAllBuffs();
            CancelTouch();
            m_TargetSpeed = m_LandingSpeed;
            SetHasImpactWarning(true);
            if (scene) scene->AnalyticsOnStopFlying(true);
            break;
        case PlaneControllerState::TaxiingToAirport:
            break;
        case PlaneControllerState::TaxiingPastAirport:
            if (scene) scene->PassingAirportToExit();
            break;
        case PlaneControllerState::Arrived:
            EnterGround();
            if (scene) scene->ArrivedBackAtAirport();
            break;
    }
    TellPassengersState(newState);
}

bool PlaneController::CanTakeOff() const {
    const bool waiting =
        State() == PlaneControllerState::Stopped || State() == PlaneControllerState::TaxiingToPassengers;
    return waiting && (HasAnySeatedPassengers() || Seats().empty());
}

bool PlaneController::TakeOff() {
    if (!CanTakeOff()) return false;
    FlyingSceneController* scene = FlyingSceneController::Current();
    if (!scene || !scene->TakeOff()) return false;
    SetState(PlaneControllerState::Idle);
    return true;
}

void PlaneController::TaxiTo(float x) {
    if (State() != PlaneControllerState::Stopped && State() != PlaneControllerState::TaxiingToPassengers) return;
    m_TaxiingTargetPositionX = x;
    SetState(PlaneControllerState::TaxiingToPassengers);
}

void PlaneController::Land() {
    if (State() == PlaneControllerState::Flying && IsOverRunway()) SetState(PlaneControllerState::Landing);
}

bool PlaneController::DisableFlight() {
    if (State() == PlaneControllerState::FlightDisabled) return false;
    if (IsFlying()) SetState(PlaneControllerState::FlightDisabled);
    return State() == PlaneControllerState::FlightDisabled;
}

bool PlaneController::EnableFlight() {
    if (State() == PlaneControllerState::FlightDisabled) {
        PlaySound("Start");
        SetState(PlaneControllerState::Flying);
    }
    return State() != PlaneControllerState::FlightDisabled;
}

void PlaneController::OnTornadoEnter(Engine::Component* tornado) {
    (void)tornado;
    if (State() == PlaneControllerState::Flying) SetState(PlaneControllerState::Tornado);
}

void PlaneController::DoSurprise() {
    if (State() == PlaneControllerState::Flying) PlayAnimation("JumpOut");
}

void PlaneController::RemoveAllBuffs() {
    Buffs::BuffController::Instance()->RemoveAllBuffs(this);
}

// --- the frame ----------------------------------------------------------------------------------------------------

void PlaneController::Update() {
    switch (State()) {
        case PlaneControllerState::TaxiingToPassengers:
            TaxiStep(m_TaxiingTargetPositionX);
            ArrivalTest(m_TaxiingTargetPositionX, PlaneControllerState::Stopped);
            break;
        case PlaneControllerState::Idle:
            SetState(PlaneControllerState::TakingOff);
            break;
        case PlaneControllerState::TakingOff:
            TakeOffStep();
            break;
        case PlaneControllerState::Flying:
            FlyingStep();
            break;
        case PlaneControllerState::Tornado:
            TornadoStep();
            break;
        case PlaneControllerState::Landing:
            if (!IsOverRunway()) SetState(PlaneControllerState::Flying);
            LandingStep();
            break;
        case PlaneControllerState::TaxiingToAirport:
            TaxiStep(PastAirportPositionX());
            ArrivalTest(AirportPositionX(), PlaneControllerState::TaxiingPastAirport);
            break;
        case PlaneControllerState::TaxiingPastAirport:
            TaxiingPastAirportStep();
            break;
        default:
            break;
    }
    UpdateGasPitch();
    UpdateDiveSound();
    LandingGearStep();
    RecordAcceleration();
    m_LastAltitude = Altitude();
    PlaceSeats();
    UpdateBounds();
    if (IsTouched() && IsFlying()) m_AnalyticsActiveTime += Engine::Time::DeltaTime();
}

void PlaneController::FlyingStep() {
    RollCheck();
    RotationStep();
    // The rotation step may have started a turnaround, which moves nothing this frame.
    if (State() != PlaneControllerState::Flying) return;
    VelocityStep();
    PositionStep();
}

void PlaneController::TornadoStep() {
    StallStep();
    PositionStep();
    if (StateTime() > m_TornadoStallTime || Altitude() < TornadoExitAltitude) {
        PlaySound("Start");
        SetState(PlaneControllerState::Flying);
    }
}

void PlaneController::UpdateBounds() {
    if (m_Mux) {
        if (PelkMesh::MeshAnimator* animator = m_Mux->Animator()) {
            m_Bounds = animator->Bounds();
            return;
        }
    }
    Engine::Transform* looks = m_RollTransform ? m_RollTransform.Get() : Transform();
    m_Bounds = Utility::AerivoExtensions::CalculateRendererBounds<Engine::MeshRenderer>(looks->GetGameObject());
}

void PlaneController::RecordAcceleration() {
    const float speed = Velocity().Magnitude();
    const float dt = Engine::Time::DeltaTime();
    // A frame that took no time has no rate of change.
    if (dt > 0.0f) {
        m_AccelerationHistory[static_cast<size_t>(m_AccelerationHead)] = (speed - m_LastSpeed) / dt;
        m_AccelerationHead = (m_AccelerationHead + 1) % AccelerationHistorySize;
        if (m_AccelerationCount < AccelerationHistorySize) ++m_AccelerationCount;
    }
    m_LastSpeed = speed;
    float sum = 0.0f;
    for (int i = 0; i < m_AccelerationCount; ++i)
        sum += m_AccelerationHistory[static_cast<size_t>(i)];
    m_Acceleration = m_AccelerationCount > 0 ? sum / static_cast<float>(m_AccelerationCount) : 0.0f;
}

// --- motion -------------------------------------------------------------------------------------------------------

Vector2 PlaneController::Nose() {
    const Vector3 right = Transform()->Right();
    return {right.x, right.y};
}

float PlaneController::TargetSpeed() {
    return Buffs::BuffController::Instance()->GetSpeedScale(this) * m_TargetSpeed;
}

float PlaneController::Thrust() {
    return (TargetSpeed() - m_ControlVelocity.Magnitude()) * m_ThrustScale;
}

float PlaneController::BaseFlightThrust() const {
    return m_BaseFlightSpeed - m_ControlVelocity.Magnitude();
}

float PlaneController::GravityBonusAccelerationScale() {
    return Engine::Physics2D::Gravity().y * 0.5f;
}

float PlaneController::GravityBonusAcceleration() {
    return -(std::fabs(Nose().y) * GravityBonusAccelerationScale());
}

float PlaneController::GravityBonusDamping() {
    const float k = IsTouched() ? 0.5f : 6.0f;
    const float steep = Mathf::Clamp01(std::fabs(Nose().y) - 0.25f) / 0.75f;
    return 1.0f - Mathf::Clamp(Engine::Time::DeltaTime() * (1.0f - steep) * k, 0.0f, 0.5f);
}

void PlaneController::SetHasImpactWarning(bool warning) {
    if (warning && !m_HasImpactWarning) m_ImpactWarningStartTime = Engine::Time::Time();
    m_HasImpactWarning = warning;
}

void PlaneController::VelocityStep() {
    const float dt = Engine::Time::DeltaTime();
    const float target = TargetSpeed();
    const float speed = Mathf::Clamp(m_ControlVelocity.Magnitude() + Thrust() * dt, 0.0f, 4.0f * target);
    const Vector2 nose = Nose();
    m_ControlVelocity = nose * speed;
    if (m_HasImpactWarning) {
        const float f = Mathf::Clamp01(2.0f * (Engine::Time::Time() - m_ImpactWarningStartTime));
        m_BonusSpeed *= 1.0f - Mathf::Clamp(2.0f * f * dt, 0.0f, 0.5f);
    } else {
        m_BonusSpeed += GravityBonusAcceleration() * dt;
        m_BonusSpeed *= GravityBonusDamping();
    }
    m_BonusSpeed = Mathf::Clamp(m_BonusSpeed, -0.5f * target, target);
    m_ActualVelocity = nose * Mathf::Clamp(speed + m_BonusSpeed, 0.0f, 4.0f * target);
}

void PlaneController::PositionStep() {
    SetPosition(Position() + m_ActualVelocity * Engine::Time::DeltaTime());
    const float altitude = Altitude();
    if (altitude < m_FlightFloor) SetAltitude(altitude + (m_FlightFloor - altitude) * 0.5f);
}

void PlaneController::RotationStep() {
    const float current = Wrapped(Rotation());
    float aim;
    if (IsTouched()) {
        const Vector2 finger = ClampWorldTouchPosition(WorldTouchPosition(*m_Touch, 0.0f));
        if (m_IsActiveTouchClose) {
            const Vector2 drag = finger - WorldTouchPosition(m_Touch->InitialPosition(), 0.0f);
            const float length = drag.Magnitude();
            if (length > DragAwayDistance && !IsTouchClose(finger)) {
                m_IsActiveTouchClose = false;
                if (Vector2::Dot(drag / length, Nose()) < BackwardsDot && CanStartQuickTurnaround()) {
                    SetState(PlaneControllerState::QuickTurnaround);
                    return;
                }
            }
            aim = current;
        } else {
            const Vector2 toFinger = finger - Position();
            const float t = Mathf::InverseLerp(AimHoldDistance, AimFullDistance, toFinger.Magnitude());
            const float direction = Wrapped(std::atan2(toFinger.y, toFinger.x) * Mathf::Rad2Deg);
            aim = Mathf::LerpAngle(current, direction, t);
        }
    } else {
        aim = (IsVisuallyRolled() ? -180.0f : 0.0f) + 2.0f * std::sin(Mathf::PI * Engine::Time::Time());
    }

    const float speed = m_ActualVelocity.Magnitude();
    float scale;
    if (speed < m_ActiveFlightSpeed)
        scale = Mathf::Lerp(0.5f, 1.0f, Mathf::InverseLerp(m_BaseFlightSpeed, m_ActiveFlightSpeed, speed));
    else
        scale = Mathf::Lerp(1.0f, 1.5f, Mathf::InverseLerp(m_ActiveFlightSpeed, 2.0f * m_ActiveFlightSpeed, speed));

    SetHasImpactWarning(false);
    const float altitude = Altitude();
    if (altitude >= m_FlightCeiling) {
        const float c =
            Mathf::Lerp(0.0f, -MaxBendAngle, Mathf::InverseLerp(0.0f, CeilingBendHeight, altitude - m_FlightCeiling));
        aim = FacesRight(current) ? std::min(Wrapped(aim), c) : Wrapped(std::max(aim, -180.0f - c));
    } else if (altitude <= m_FlightFloor) {
        const float u = Mathf::InverseLerp(0.0f, FloorBendDepth, m_FlightFloor - altitude);
        const float c = MaxBendAngle * u;
        const float w = Wrapped(aim);
        if (FacesRight(current))
            aim = std::max(c, w);
        else
            aim = Mathf::DeltaAngle(180.0f - c, w) > 0.0f ? 180.0f - c : w;
        scale = 1.0f + u;
        SetHasImpactWarning(true);
    }

    m_MaxRotationSpeedScale = (scale + m_MaxRotationSpeedScale) / 2.0f;
    aim += Buffs::BuffController::Instance()->GetRotationOffset(this);
    SetRotation(Mathf::SmoothDampAngle(Rotation(), aim, m_AngularVelocity, m_RotationDelay / m_MaxRotationSpeedScale,
                                       m_MaxRotationSpeedScale * m_MaxRotationSpeed, Engine::Time::DeltaTime()));
    GroundClamp();
    SpaceClamp();
}

void PlaneController::GroundClamp() {
    const float r = Wrapped(Rotation());
    const float h = Altitude();
    // Below -5 the arc sine has no value: no clamp.
    if (!(r < 0.0f && h < GroundClampHeight && h >= -GroundClampHeight)) return;
    const float limit = std::asin(h / GroundClampHeight) * Mathf::Rad2Deg;
    if (r > -90.0f) {
        if (r < -limit) {
            SetRotation(-limit);
            m_AngularVelocity = std::max(0.0f, m_AngularVelocity);
        }
    } else if (r > limit - 180.0f) {
        SetRotation(limit - 180.0f);
        m_AngularVelocity = std::min(0.0f, m_AngularVelocity);
    }
}

void PlaneController::SpaceClamp() {
    const float r = Wrapped(Rotation());
    const float h = Altitude();
    const float top = MaxAltitude();
    if (!(r > 0.0f && h > top - SpaceClampDepth)) return;
    const float limit = std::asin(1.0f - Mathf::InverseLerp(top - SpaceClampDepth, top, h)) * Mathf::Rad2Deg;
    if (r < 90.0f) {
        if (r > limit) {
            SetRotation(limit);
            m_AngularVelocity = std::min(0.0f, m_AngularVelocity);
        }
    } else if (r < 180.0f - limit) {
        SetRotation(180.0f - limit);
        m_AngularVelocity = std::max(0.0f, m_AngularVelocity);
    }
}

void PlaneController::StallStep() {
    const float dt = Engine::Time::DeltaTime();
    SetRotation(Mathf::SmoothDampAngle(Rotation(), -90.0f, m_AngularVelocity, 3.0f, 15.0f, dt));
    m_ActualVelocity += Engine::Physics2D::Gravity() * m_StallGravityScale * dt;
    m_ActualVelocity = Vector2::ClampMagnitude(m_ActualVelocity, 2.0f * m_ActiveFlightSpeed);
}

void PlaneController::AddSpeedBoost(float speed) {
    m_BonusSpeed += speed;
    PlayRevSound();
}

// --- derived values -----------------------------------------------------------------------------------------------

Engine::Collider2D* PlaneController::Collider() {
    return GetComponentInChildren<Engine::Collider2D>(true);
}

Engine::Transform* PlaneController::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Vector2 PlaneController::Position() {
    const Vector3 position = Transform()->Position();
    return {position.x, position.y};
}

void PlaneController::SetPosition(const Vector2& position) {
    Engine::Transform* transform = Transform();
    transform->SetPosition({position.x, position.y, transform->Position().z});
}

float PlaneController::Rotation() {
    return Transform()->LocalEulerAngles().z;
}

void PlaneController::SetRotation(float degrees) {
    Engine::Transform* transform = Transform();
    const Vector3 euler = transform->LocalEulerAngles();
    transform->SetLocalEulerAngles({euler.x, euler.y, degrees});
}

Terrain::WorldController* PlaneController::World() {
    return Terrain::WorldController::Current();
}

float PlaneController::GroundLevel() const {
    const Terrain::WorldController* world = Terrain::WorldController::Current();
    return world ? world->GroundLevel() : 0.0f;
}

float PlaneController::MaxAltitude() const {
    const Terrain::WorldController* world = Terrain::WorldController::Current();
    return world ? world->MaxAltitude() : DefaultMaxAltitude;
}

float PlaneController::Altitude() {
    return Position().y + m_LandingGearOffsetY - GroundLevel();
}

void PlaneController::SetAltitude(float altitude) {
    const Vector2 position = Position();
    SetPosition({position.x, altitude - m_LandingGearOffsetY + GroundLevel()});
}

void PlaneController::SetVelocity(const Vector2& velocity) {
    if (State() == PlaneControllerState::FlightDisabled) m_ActualVelocity = velocity;
}

float PlaneController::TimeSinceLastTouch() const {
    return Engine::Time::Time() - m_LastTouchEndedTime;
}

float PlaneController::AutoDescendAltitude() const {
    Terrain::WorldController* world = Terrain::WorldController::Current();
    const float x = m_Transform ? m_Transform->Position().x : GetTransform()->Position().x;
    const float base = world && world->GetBiomeAt(x) == Terrain::BiomeType::Ocean ? MaxAltitude() - 20.0f : 6.0f;
    return base + 5.0f * std::sin(2.0f * Mathf::PI * Engine::Time::Time() / 16.0f);
}

Engine::Bounds PlaneController::SimpleBounds() {
    const Vector3 local = IsVisuallyRolled() ? -m_SimpleBoundsLocalCenter : m_SimpleBoundsLocalCenter;
    return Engine::Bounds(Transform()->TransformPoint(local), m_SimpleBoundsExtents * 2.0f);
}

void PlaneController::SetSimpleBounds(const Engine::Bounds& bounds) {
    const Vector3 local = Transform()->InverseTransformPoint(bounds.center);
    m_SimpleBoundsLocalCenter = IsVisuallyRolled() ? -local : local;
    m_SimpleBoundsExtents = bounds.extents;
}

Flying::CameraController* PlaneController::CameraController() {
    return Flying::CameraController::Current();
}

Engine::Camera* PlaneController::Camera() {
    Flying::CameraController* controller = CameraController();
    return controller ? controller->Camera() : nullptr;
}

Engine::Transform* PlaneController::CameraTransform() {
    Flying::CameraController* controller = CameraController();
    return controller ? controller->Transform() : nullptr;
}

// --- the floating origin ------------------------------------------------------------------------------------------

void PlaneController::PreShift() {
    m_PreShiftPosition = Position();
}

void PlaneController::PostShift() {
    Shift(Position() - m_PreShiftPosition);
}

void PlaneController::Shift(Vector2 delta) {
    Transform()->Translate({delta.x, delta.y, 0.0f}, Engine::Transform::Space::World);
    m_TaxiingTargetPositionX += delta.x;
}

// --- touches ------------------------------------------------------------------------------------------------------

Vector2 PlaneController::WorldTouchPosition(const PelkTouch::Touch& touch, float z) {
    return WorldTouchPosition(touch.Position(), z);
}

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
    Terrain::RunwayController* runways = Terrain::RunwayController::Current();
    return !runways || Altitude() > runways->MinSpawnAltitude();
}

bool PlaneController::OnTouchBegan(PelkTouch::Touch& touch) {
    return IsTouchClose(touch) && OnUnboundTouchBegan(touch);
}

bool PlaneController::OnUnboundTouchBegan(PelkTouch::Touch& touch) {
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
            if (!m_Collider || !m_Collider->OverlapPoint(point) || !TakeOff()) return false;
            m_Touch = touch.shared_from_this();
            return true;
        }
        case PlaneControllerState::Idle:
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
            m_IsActiveTouchClose = IsTouchClose(point);
            return true;
        default:
            return false;
    }
}

void PlaneController::OnTouchEnded(PelkTouch::Touch& touch) {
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
        const Vector3 local = Transform()->InverseTransformPoint({point.x, point.y, 0.0f});
        if (local.x < -(m_Bounds.extents.x + 1.0f) && CanStartQuickTurnaround())
            SetState(PlaneControllerState::QuickTurnaround);
        return;
    }
    Terrain::RunwayController* runways = Terrain::RunwayController::Current();
    if (runways && IsOverRunway() && Altitude() < runways->MinSpawnAltitude()) SetState(PlaneControllerState::Landing);
}

void PlaneController::CancelTouch() {
    if (m_Touch) {
        // The handler may be the last holder of the record.
        const PelkTouch::TouchPtr touch = m_Touch;
        OnTouchCancelled(*touch);
    }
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

// --- looks and sounds ---------------------------------------------------------------------------------------------

PelkAudio::AudioSet* PlaneController::Audio() {
    if (!m_Audio && !m_AudioSearched) {
        m_Audio = GetComponentInChildren<PelkAudio::AudioSet>();
        m_AudioSearched = true;
    }
    return m_Audio.Get();
}

void PlaneController::PlaySound(const char* name) {
    if (PelkAudio::AudioSet* audio = Audio()) audio->Play(name);
}

void PlaneController::StopSound(const char* name) {
    // A gas loop stopped outright is over: the next throttle fades a new one in.
    if (std::string_view(name) == "Gas") m_GasAudioPlayer = nullptr;
    if (PelkAudio::AudioSet* audio = Audio()) audio->Stop(name);
}

void PlaneController::PlayAnimation(const char* name) {
    if (!m_Mux) return;
    if (PelkMesh::MeshAnimator* animator = m_Mux->GetAnimator(name)) m_Mux->Play(animator, 0);
}

void PlaneController::StopAnimation() {
    if (m_Mux && m_Mux->Animator()) m_Mux->Stop(m_Mux->Animator());
}

// --- seats and passengers ---------------------------------------------------------------------------------------

const std::vector<Engine::Ref<PassengerSeat>>& PlaneController::Seats() const {
    if (!m_SeatsCollected) {
        m_SeatsCollected = true;
        for (PassengerSeat* seat : GetComponentsInChildren<PassengerSeat>(true))
            m_Seats.emplace_back(seat);
        std::stable_sort(m_Seats.begin(), m_Seats.end(),
                         [](const auto& a, const auto& b) { return a->SeatNumber() < b->SeatNumber(); });
    }
    return m_Seats;
}

void PlaneController::OnPassengerListChanged(std::vector<PassengerType> passengers) {
    const auto& seats = Seats();
    for (size_t i = 0; i < seats.size(); ++i) {
        PassengerSeat* seat = seats[i].Get();
        if (!seat) continue;
        const PassengerType type = i < passengers.size() ? passengers[i] : PassengerType::Unknown;
        if (seat->PassengerType() != type) seat->SetPassengerType(type);
    }
}

void PlaneController::OnPassengerSeatChange() {
    StoryManager* story = StoryManager::Instance();
    if (!story) return;
    std::vector<PassengerType> passengers;
    for (const Engine::Ref<PassengerSeat>& seat : Seats())
        passengers.push_back(seat ? seat->PassengerType() : PassengerType::Unknown);
    story->SetPassengers(passengers);
}

void PlaneController::OnPassengerWasSeated(PassengerSeat* seat, Passenger* passenger) {
    if (FlyingSceneController* scene = FlyingSceneController::Current()) scene->OnPassengerWasSeated(seat, passenger);
}

void PlaneController::OnPassengerWasUnseated(PassengerSeat* seat, Passenger* passenger) {
    if (FlyingSceneController* scene = FlyingSceneController::Current()) scene->OnPassengerWasUnseated(seat, passenger);
}

void PlaneController::OnDragPassengerStop(Passenger*) {
    for (const Engine::Ref<PassengerSeat>& seat : Seats())
        if (seat) seat->HideArrow();
}

void PlaneController::DoPassengerReaction(PassengerReaction reaction, bool force) {
    for (const Engine::Ref<PassengerSeat>& seat : Seats()) {
        Passenger* passenger = seat ? seat->Passenger() : nullptr;
        if (!passenger) continue;
        const float delay = Engine::Random::Range(0.0f, 0.4f);
        StartRoutine(DelayedPassengerReaction(Engine::Ref<Passenger>(passenger), delay, reaction, force));
    }
}

Engine::Routine PlaneController::DelayedPassengerReaction(Engine::Ref<Passenger> passenger, float delay,
                                                          PassengerReaction reaction, bool force) {
    co_await Engine::Seconds(delay);
    if (Passenger* target = passenger.Get()) target->DoReaction(reaction, force);
}

void PlaneController::TellPassengersState(PlaneControllerState state) {
    if (state == PlaneControllerState::Landing) DoPassengerReaction(PassengerReaction::Excited, false);
    for (const Engine::Ref<PassengerSeat>& seat : Seats()) {
        if (!seat) continue;
        if (Passenger* passenger = seat->Passenger()) passenger->OnPlaneDidChangeState(this, state);
        if (state == PlaneControllerState::Arrived) seat->GetGameObject()->SetActive(false);
    }
}

void PlaneController::PlaceSeats() {
    const bool flipped = m_RollTransform && m_RollTransform->Forward().z < 0.0f;
    for (const Engine::Ref<PassengerSeat>& seat : Seats()) {
        if (!seat) continue;
        Vector3 position = seat->BaseLocalPosition();
        if (flipped) position.z = -position.z;
        seat->Transform()->SetLocalPosition(position);
    }
}

// --- teleport ---------------------------------------------------------------------------------------------------

bool PlaneController::OnTeleportBegin(Interactive::Teleporter*) {
    if (!DisableFlight()) return false;
    m_TargetSpeed = 0.0f;
    SetVelocity(Vector2::Zero());
    DoPassengerReaction(PassengerReaction::Surprised, false);
    return true;
}

void PlaneController::OnWillTeleport(Interactive::Teleporter*) {
    m_TeleportStartPosition = Position();
    if (Flying::CameraController* camera = CameraController()) camera->SuspendKeepPlaneOnScreen();
}

void PlaneController::OnDidTeleport(Interactive::Teleporter* teleporter) {
    (void)teleporter;
    const Vector2 delta = Position() - m_TeleportStartPosition;
    for (Interactive::ITeleportableObserver* observer :
         GetComponentsInChildren<Interactive::ITeleportableObserver>(false)) {
        const auto* behaviour = dynamic_cast<const Engine::Behaviour*>(observer);
        if (behaviour && !behaviour->IsActiveAndEnabled()) continue;
        observer->OnTeleport(this, delta);
    }
}

void PlaneController::OnTeleportEnd(Interactive::Teleporter*) {
    EnableFlight();
}

// --- trails, weapon and engine sounds ------------------------------------------------------------------------------

PelkUtils::GameObjectPool* PlaneController::DefaultThrottleOnTrailPool() const {
    return m_DefaultThrottleOnTrailPool ? m_DefaultThrottleOnTrailPool->GetComponent<PelkUtils::GameObjectPool>()
                                        : nullptr;
}

PelkUtils::GameObjectPool* PlaneController::DefaultThrottleOffTrailPool() const {
    return m_DefaultThrottleOffTrailPool ? m_DefaultThrottleOffTrailPool->GetComponent<PelkUtils::GameObjectPool>()
                                         : nullptr;
}

PelkUtils::GameObjectPool* PlaneController::BulletPool() const {
    return m_BulletPool ? m_BulletPool->GetComponent<PelkUtils::GameObjectPool>() : nullptr;
}

PelkAudio::AudioPlayer* PlaneController::GasAudioPlayer() const {
    return m_GasAudioPlayer.Get();
}

PelkAudio::AudioPlayer* PlaneController::DiveAudioPlayer() const {
    return m_DiveAudioPlayer.Get();
}

void PlaneController::SetIsThrottleOn(bool on) {
    if (on == m_IsThrottleOn) return;
    m_IsThrottleOn = on;
    if (on)
        OnThrottleStart();
    else
        OnThrottleStop();
}

void PlaneController::OnThrottleStart() {
    if (m_Trail && !m_Trail->Config().IsActiveForThrottle(true)) DetachTrail();
    AttachTrail();
    if (m_Trail) m_Trail->OnPlaneThrottleStart();
    PlayGasSound(true);
}

void PlaneController::OnThrottleStop() {
    if (m_Trail) {
        m_Trail->OnPlaneThrottleStop();
        if (!m_Trail->Config().IsActiveForThrottle(false)) {
            DetachTrail();
            AttachTrail();
        } else {
            Buffs::BuffController::Instance()->UseTrail(this);
        }
    }
    PlayIdleSound();
}

void PlaneController::AttachTrail() {
    if (m_Trail) return;
    const Vector3 at = m_TrailAttachTransform ? m_TrailAttachTransform->Position() : Transform()->Position();
    Engine::GameObject* object = nullptr;
    {
        m_IsAttachingTrail = true;
        object = Buffs::BuffController::Instance()->GetTrail(this, m_IsThrottleOn, AnyTrailPriority);
        m_IsAttachingTrail = false;
    }
    if (object) {
        object->GetTransform()->SetPosition(at);
    } else {
        // A plane without a default template has no pool and shows no trail.
        PelkUtils::GameObjectPool* pool = m_IsThrottleOn ? DefaultThrottleOnTrailPool() : DefaultThrottleOffTrailPool();
        if (pool) object = pool->Spawn(at);
    }
    if (!object) return;
    Trails::IPlaneTrail* trail = object->GetComponent<Trails::IPlaneTrail>();
    if (!trail) return;
    trail->Initialize(m_TrailAttachTransform ? m_TrailAttachTransform.Get() : Transform());
    m_Trail = trail;
}

void PlaneController::DetachTrail() {
    if (!m_Trail) return;
    Trails::IPlaneTrail* trail = m_Trail;
    m_Trail = nullptr;
    trail->Detach(m_DefaultThrottleOnTrailPool ? m_DefaultThrottleOnTrailPool->GetTransform() : nullptr);
}

void PlaneController::RefreshTrail() {
    DetachTrail();
    AttachTrail();
}

bool PlaneController::IsTrailBuffForThrottle(Buffs::IBuff* buff) {
    if (!buff || !Buffs::BuffExtensions::HasFlag(buff->Affects(), Buffs::BuffEffect::Trail)) return false;
    const Trails::PlaneTrailConfig* config = buff->TrailConfig();
    return config && config->IsActiveForThrottle(m_IsThrottleOn);
}

void PlaneController::OnBuffStart(Buffs::IBuff* buff) {
    if (m_IsAttachingTrail || !IsTrailBuffForThrottle(buff)) return;
    if (m_Trail && (buff->BuffPriority() < m_Trail->Config().Priorty() || m_Trail->TrailSourceBuff() == buff)) return;
    RefreshTrail();
}

void PlaneController::OnBuffEnd(Buffs::IBuff* buff) {
    if (m_IsAttachingTrail || !IsTrailBuffForThrottle(buff)) return;
    if (m_Trail && m_Trail->TrailSourceBuff() != buff) return;
    RefreshTrail();
}

void PlaneController::LateUpdate() {
    if (!m_TrailAttachTransform) return;
    Vector3 offset = m_BaseTrailAttachOffset;
    if (m_RollTransform && m_RollTransform->Forward().z < 0.0f) offset.z = -offset.z;
    m_TrailAttachTransform->SetLocalPosition(offset);
}

void PlaneController::Fire() {
    const float now = Engine::Time::Time();
    if (now - m_LastFireTime < 1.0f / m_MaxRateOfFire) return;
    Engine::Transform* muzzle = m_BulletSpawnPosition ? m_BulletSpawnPosition.Get() : Transform();
    const Vector3 at = muzzle->Position();
    Engine::GameObject* bullet = Buffs::BuffController::Instance()->GetAmmo(this, at);
    if (!bullet) {
        if (PelkUtils::GameObjectPool* pool = BulletPool()) bullet = pool->Spawn(at);
    }
    if (!bullet) return;
    bullet->GetTransform()->SetRight(muzzle->Right());
    if (auto* body = bullet->GetComponent<Engine::Rigidbody2D>())
        body->SetVelocity(m_ActualVelocity * (m_BulletSpeed + 1.0f));
    m_LastFireTime = now;
}

void PlaneController::PlayIdleSound() {
    PelkAudio::AudioSet* audio = Audio();
    if (!audio) return;
    if (audio->IsPlaying("Gas")) {
        audio->FadeOut("Gas", 0.5f);
        m_GasAudioPlayer = nullptr;
    }
    audio->FadeIn("Idle", 0.5f);
}

void PlaneController::PlayGasSound(bool rev) {
    PelkAudio::AudioSet* audio = Audio();
    if (!audio) return;
    if (audio->IsPlaying("Idle")) audio->FadeOut("Idle", 0.25f);
    if (rev) PlayRevSound();
    if (!m_GasAudioPlayer) m_GasAudioPlayer = audio->FadeIn("Gas", 0.25f);
}

void PlaneController::PlayRevSound() {
    const float now = Engine::Time::Time();
    if (now <= m_LastRevAudioPlayTime + RevInterval) return;
    PlaySound("Rev");
    m_LastRevAudioPlayTime = now;
}

void PlaneController::UpdateGasPitch() {
    PelkAudio::AudioPlayer* gas = m_GasAudioPlayer.Get();
    if (!gas || !gas->IsPlaying()) return;
    const float y = Nose().y;
    const float tilt = y >= 0.0f ? Mathf::Lerp(1.0f, 0.8f, y) : Mathf::Lerp(1.0f, 1.2f, -y);
    float speed =
        m_TargetSpeed > 0.0f ? Mathf::Clamp(m_ActualVelocity.Magnitude() / m_TargetSpeed, 0.75f, 1.25f) : 1.0f;
    if (IsLanding()) speed *= 0.75f;
    gas->Source()->SetPitch(Mathf::Clamp(tilt * speed, 0.8f, 1.2f));
}

void PlaneController::UpdateDiveSound() {
    if (m_DiveAudioPlayer && !m_DiveAudioPlayer->IsPlaying()) m_DiveAudioPlayer = nullptr;
    const float v2 = m_ActualVelocity.SqrMagnitude();
    const Vector2 velocity = Velocity();
    if (PelkAudio::AudioPlayer* dive = m_DiveAudioPlayer.Get()) {
        const float s = 1.35f * m_ActiveFlightSpeed;
        if (v2 < s * s || velocity.y > -0.7f * s) {
            dive->FadeVolume(dive->Volume(), 0.0f, 0.5f);
            m_DiveAudioPlayer = nullptr;
        }
        return;
    }
    const float s = 1.5f * m_ActiveFlightSpeed;
    if (v2 > s * s && velocity.y < -0.7f * s && Altitude() > DiveAltitude) {
        if (PelkAudio::AudioSet* audio = Audio()) m_DiveAudioPlayer = audio->FadeIn("Dive", 1.0f);
    }
}

// --- taxiing, take-off and landing ---------------------------------------------------------------------------

bool PlaneController::HasAnySeatedPassengers() const {
    for (const Engine::Ref<PassengerSeat>& seat : Seats())
        if (seat && seat->Passenger() && seat->Passenger()->IsSeated()) return true;
    return false;
}

float PlaneController::AirportPositionX() {
    Terrain::RunwayController* runways = Terrain::RunwayController::Current();
    if (runways && runways->HasAirport()) return runways->AiportPosition().x;
    return Position().x + (m_HasRolled ? -AirportAheadDistance : AirportAheadDistance);
}

float PlaneController::PastAirportPositionX() {
    return AirportPositionX() + (m_HasRolled ? -PastAirportDistance : PastAirportDistance);
}

void PlaneController::TaxiStep(float x) {
    const float dt = Engine::Time::DeltaTime();
    SetRotation(
        Mathf::SmoothDampAngle(Rotation(), m_HasRolled ? -180.0f : 0.0f, m_AngularVelocity, m_RotationDelay, dt));
    SetAltitude(Mathf::Lerp(Altitude(), 0.0f, dt));
    float ahead = x - Position().x;
    if (m_HasRolled) ahead = -ahead;
    const float wanted = m_TaxiingSpeed * Mathf::InverseLerp(0.0f, TaxiSlowDownDistance, ahead);
    const float target = TargetSpeed();
    // Speeds up quickly and slows down gently.
    const float k = wanted > target ? 0.5f : 0.0625f;
    m_TargetSpeed = target + k * (wanted - target);
    VelocityStep();
    PositionStep();
}

void PlaneController::ArrivalTest(float x, PlaneControllerState next) {
    const float ahead = x - Position().x;
    const bool reached = m_HasRolled ? ahead > -TaxiArrivalDistance : ahead < TaxiArrivalDistance;
    // The altitude already counts from the ground level: on the ground is within a hair of 0 wherever the ground lies.
    if (reached && std::fabs(Altitude()) < TaxiArrivalAltitude) SetState(next);
}

void PlaneController::TakeOffStep() {
    if (StateTime() > TakeOffPitchDelay)
        SetRotation(Mathf::SmoothDampAngle(Rotation(), m_HasRolled ? -180.0f - TakeOffPitch : TakeOffPitch,
                                           m_AngularVelocity, TakeOffPitchTime, Engine::Time::DeltaTime()));
    VelocityStep();
    PositionStep();
    const float altitude = Altitude();
    if (altitude > TakeOffFlyingAltitude)
        SetState(PlaneControllerState::Flying);
    else if (altitude > TakeOffGearUpAltitude)
        LandingGearUp();
}

void PlaneController::LandingStep() {
    if (!IsLandingGearDown()) {
        // The pitch holds until the gear is down.
        VelocityStep();
        PositionStep();
        return;
    }
    const float dt = Engine::Time::DeltaTime();
    const float h = Altitude();
    const float sign = -h >= 0.0f ? 1.0f : -1.0f;
    const float k = sign * LandingMaxPitch * Mathf::Clamp01(0.5f * std::fabs(h));
    SetRotation(Mathf::SmoothDampAngle(Rotation(), m_HasRolled ? -180.0f - k : k, m_AngularVelocity,
                                       m_RotationDelay / m_MaxRotationSpeedScale,
                                       m_MaxRotationSpeedScale * m_MaxRotationSpeed, dt));
    const float target = TargetSpeed();
    if (std::fabs(h) > TouchDownAltitude)
        m_TargetSpeed = std::max(target, m_BaseFlightSpeed);
    else
        m_TargetSpeed = target + (m_TaxiingSpeed - target) * Mathf::Clamp01(2.0f * dt);
    VelocityStep();
    PositionStep();
    const float altitude = Altitude();
    if (m_LastAltitude >= TouchDownAltitude && altitude < TouchDownAltitude) PlaySound("Land");
    if (TargetSpeed() - m_TaxiingSpeed < TaxiSpeedReached && altitude < TouchDownAltitude)
        SetState(PlaneControllerState::TaxiingToAirport);
}

void PlaneController::TaxiingPastAirportStep() {
    const float x = PastAirportPositionX();
    TaxiStep(x);
    ArrivalTest(x, PlaneControllerState::Arrived);
    if (State() != PlaneControllerState::TaxiingPastAirport) return;
    // Without a multiplexer or a current animation there is nothing to see leave the screen.
    PelkMesh::MeshAnimator* animator = m_Mux ? m_Mux->Animator() : nullptr;
    if (animator && !animator->IsVisible()) SetState(PlaneControllerState::Arrived);
}

// --- landing gear -------------------------------------------------------------------------------------------------

const std::vector<Engine::Ref<LandingGear>>& PlaneController::LandingGears() const {
    if (!m_LandingGearSearched) {
        m_LandingGearSearched = true;
        for (LandingGear* gear : GetComponentsInChildren<LandingGear>(true))
            m_LandingGear.emplace_back(gear);
    }
    return m_LandingGear;
}

bool PlaneController::IsLandingGearDown() const {
    for (const Engine::Ref<LandingGear>& gear : LandingGears())
        if (gear && !gear->IsAlmostDown()) return false;
    return true;
}

bool PlaneController::IsLandingGearCompletelyUp() const {
    for (const Engine::Ref<LandingGear>& gear : LandingGears())
        if (gear && !gear->IsCompletelyUp()) return false;
    return true;
}

void PlaneController::LandingGearUp() {
    bool anyDown = false;
    for (const Engine::Ref<LandingGear>& gear : LandingGears())
        anyDown = anyDown || (gear && gear->IsCompletelyDown());
    if (!anyDown) return;
    PlaySound("Landing Gear");
    for (const Engine::Ref<LandingGear>& gear : LandingGears())
        if (gear) gear->Raise();
}

void PlaneController::LandingGearDown() {
    bool anyUp = false;
    for (const Engine::Ref<LandingGear>& gear : LandingGears())
        anyUp = anyUp || (gear && gear->IsCompletelyUp());
    if (!anyUp) return;
    PlaySound("Landing Gear");
    for (const Engine::Ref<LandingGear>& gear : LandingGears())
        if (gear) gear->Lower();
}

void PlaneController::LandingGearStep() {
    Terrain::RunwayController* runways = Terrain::RunwayController::Current();
    if (!runways) return;
    const float low = runways->MinSpawnAltitude();
    if (IsOverRunway() && Altitude() < low && m_LastAltitude < low)
        LandingGearDown();
    else
        LandingGearUp();
}

// --- roll and quick turnaround ------------------------------------------------------------------------------------

void PlaneController::SetRollStatus(bool rolled) {
    if (rolled == m_HasRolled) return;
    m_HasRolled = rolled;
    if (m_RollTransform) m_RollTransform->SetLocalEulerAngles({rolled ? 180.0f : 0.0f, 0.0f, 0.0f});
}

PelkMesh::MeshAnimator* PlaneController::RollAnimator() {
    return m_Mux ? m_Mux->GetAnimator("Roll") : nullptr;
}

void PlaneController::RollCheck() {
    const PelkTouch::Touch* touch = m_Touch.get();
    const bool sameFinger = touch && touch == m_RollCheckTouch;
    const Vector2 lastTouchPosition = m_RollCheckTouchPosition;
    m_RollCheckTouch = touch;
    if (touch) m_RollCheckTouchPosition = touch->Position();

    const bool upside = (Transform()->Up().y < 0.0f) != m_HasRolled;
    const float a = Wrapped(Rotation());
    const bool nearLevel = (a > -70.0f && a < 70.0f) || a > 110.0f || a < -110.0f;
    if (!(upside && nearLevel) || m_IsRolling) {
        m_UpsideDownFlightTime = 0.0f;
        return;
    }
    // 1 in level flight, 0 at 70 degrees from level.
    float t;
    if (a > 90.0f)
        t = Mathf::InverseLerp(110.0f, 180.0f, a);
    else if (a > 0.0f)
        t = Mathf::InverseLerp(70.0f, 0.0f, a);
    else if (a > -90.0f)
        t = Mathf::InverseLerp(-70.0f, 0.0f, a);
    else
        t = Mathf::InverseLerp(-110.0f, -180.0f, a);
    if (sameFinger && (touch->Position() - lastTouchPosition).SqrMagnitude() < StillFingerSquaredPixels)
        t *= StillFingerWeight;
    m_UpsideDownFlightTime += t * Engine::Time::DeltaTime();
    if (m_UpsideDownFlightTime > RollAfterUpsideDownTime) StartRoll();
}

void PlaneController::StartRoll() {
    // Set before the routine's first step, so nothing starts a second roll meanwhile.
    m_IsRolling = true;
    StartRoutine(RollAsync(), "Roll");
}

void PlaneController::TellSeatedPassengersOfRoll() {
    for (const Engine::Ref<PassengerSeat>& seat : Seats())
        if (seat && seat->Passenger()) seat->Passenger()->OnPlaneDidRoll(this);
}

Engine::Routine PlaneController::RollAsync() {
    m_IsRolling = true;
    const float start = Engine::Time::Time();
    const float end = start + RollTurnTime;
    const float fromAngle = m_HasRolled ? 180.0f : 0.0f;
    const float toAngle = m_HasRolled ? 0.0f : 180.0f;
    PlaySound("Roll");
    Engine::Ref<PelkMesh::MeshAnimator> roll = RollAnimator();
    if (roll) {
        PlayAnimation("Roll");
        // The seats squash flat while the looks flip, hiding the mirror jump.
        for (int i = 0; i < SeatSquashFrames; ++i) {
            for (const Engine::Ref<PassengerSeat>& seat : Seats()) {
                if (!seat) continue;
                Engine::Transform* transform = seat->Transform();
                Vector3 scale = transform->LocalScale();
                scale.y *= 0.5f;
                transform->SetLocalScale(scale);
            }
            co_await Engine::NextFrame();
        }
        float smallest = 1.0f;
        for (const Engine::Ref<PassengerSeat>& seat : Seats()) {
            if (!seat) continue;
            Engine::Transform* transform = seat->Transform();
            Vector3 scale = transform->LocalScale();
            smallest = std::min(smallest, scale.y);
            scale.y = 0.0f;
            transform->SetLocalScale(scale);
        }
        while (roll && roll->IsPlaying())
            co_await Engine::NextFrame();

        if (m_RollTransform) {
            std::vector<IShiftable*> shiftables;
            for (IShiftable* shiftable : m_RollTransform->GetComponentsInChildren<IShiftable>()) {
                const auto* behaviour = dynamic_cast<const Engine::Behaviour*>(shiftable);
                if (!behaviour || behaviour->IsActiveAndEnabled()) shiftables.push_back(shiftable);
            }
            for (IShiftable* shiftable : shiftables)
                shiftable->PreShift();
            m_RollTransform->SetLocalEulerAngles({toAngle, 0.0f, 0.0f});
            for (IShiftable* shiftable : shiftables)
                shiftable->PostShift();
            for (IPlaneRollObvserver* observer : m_RollTransform->GetComponentsInChildren<IPlaneRollObvserver>()) {
                const auto* behaviour = dynamic_cast<const Engine::Behaviour*>(observer);
                if (!behaviour || behaviour->IsActiveAndEnabled()) observer->OnPlaneRolled(!m_HasRolled);
            }
        }

        float longest = 0.0f;
        for (const Engine::Ref<PassengerSeat>& seat : Seats()) {
            if (!seat) continue;
            const float delay = Engine::Random::Range(0.0f, SeatMaxUnshrinkDelay);
            longest = std::max(longest, delay);
            StartRoutine(SeatUnshrinkAsync(seat, smallest, 2.0f, SeatSquashFrames, delay));
        }
        co_await Engine::Seconds(longest + 1.0f / 12.0f);
    } else {
        while (Engine::Time::Time() < end) {
            const float t = Mathf::Clamp01(2.0f * (Engine::Time::Time() - start));
            if (m_RollTransform) m_RollTransform->SetLocalEulerAngles({Mathf::LerpAngle(fromAngle, toAngle, t), 0, 0});
            co_await Engine::NextFrame();
        }
        if (m_RollTransform) m_RollTransform->SetLocalEulerAngles({toAngle, 0.0f, 0.0f});
        TellSeatedPassengersOfRoll();
    }
    m_HasRolled = !m_HasRolled;
    m_IsRolling = false;
}

Engine::Routine PlaneController::SeatUnshrinkAsync(Engine::Ref<PassengerSeat> seat, float startScale, float factor,
                                                   int steps, float delay) {
    co_await Engine::Seconds(delay);
    if (!seat) co_return;
    if (seat->Passenger()) seat->Passenger()->OnPlaneDidRoll(this);
    float y = startScale;
    for (int i = 0; i < steps; ++i) {
        if (!seat) co_return;
        y *= factor;
        Engine::Transform* transform = seat->Transform();
        Vector3 scale = transform->LocalScale();
        scale.y = y;
        transform->SetLocalScale(scale);
        co_await Engine::NextFrame();
    }
    if (seat) seat->Transform()->SetLocalScale(Vector3::One());
}

Engine::Routine PlaneController::QuickTurnaroundAsync() {
    const float keep = TargetSpeed();
    m_TargetSpeed = 0.0f;
    const float from = Rotation();
    const float to = Wrapped(from + 180.0f);
    if (!m_IsRolling) StartRoll();
    PelkMesh::MeshAnimator* roll = RollAnimator();
    const float duration = roll ? roll->Duration() : RollTurnTime;
    const float start = Engine::Time::Time();
    while (Engine::Time::Time() < start + duration) {
        SetRotation(Mathf::LerpAngle(from, to, (Engine::Time::Time() - start) / duration));
        co_await Engine::NextFrame();
    }
    SetRotation(to);
    m_TargetSpeed = keep;
    SetState(PlaneControllerState::Flying);
}

} // namespace Aerivo::Flying
