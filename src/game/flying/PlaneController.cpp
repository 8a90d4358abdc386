#include "src/game/flying/PlaneController.h"

#include "src/audio/AudioPlayer.h"
#include "src/audio/AudioSet.h"
#include "src/game/flying/CameraController.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/buffs/BuffController.h"
#include "src/game/flying/buffs/BuffExtensions.h"
#include "src/game/flying/trails/IPlaneTrail.h"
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
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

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
            m_FlightFloor = GroundLevel();
            PlayAnimation("Idle");
            PlaySound("Start");
            break;
        case PlaneControllerState::TakingOff:
            m_TargetSpeed = m_TakeOffSpeed;
            SetThrottle(true);
            m_AnalyticsActiveTime = 0.0f;
            break;
        case PlaneControllerState::Flying:
            m_FlightFloor = GroundLevel();
            if (!IsTouched()) {
                SetThrottle(false);
                m_TargetSpeed = m_BaseFlightSpeed;
            }
            break;
        case PlaneControllerState::QuickTurnaround:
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
            m_FlightFloor = GroundLevel();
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
}

bool PlaneController::CanTakeOff() const {
    return State() == PlaneControllerState::Stopped || State() == PlaneControllerState::TaxiingToPassengers;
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
    if (State() == PlaneControllerState::Flying) SetState(PlaneControllerState::Landing);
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
        case PlaneControllerState::Idle:
            SetState(PlaneControllerState::TakingOff);
            break;
        case PlaneControllerState::Flying:
            FlyingStep();
            break;
        case PlaneControllerState::Tornado:
            TornadoStep();
            break;
        case PlaneControllerState::Landing:
            if (!IsOverRunway()) SetState(PlaneControllerState::Flying);
            break;
        default:
            break;
    }
    UpdateGasPitch();
    UpdateDiveSound();
    RecordAcceleration();
    m_LastAltitude = Altitude();
    UpdateBounds();
    if (IsTouched() && IsFlying()) m_AnalyticsActiveTime += Engine::Time::DeltaTime();
}

void PlaneController::FlyingStep() {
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
    const float low = m_FlightFloor + simple.extents.y + (Position().y - simple.center.y);
    // The ceiling wins where the two cross, so the point never lies above it.
    const float y = std::min(std::max(point.y, low), m_FlightCeiling);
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

} // namespace Aerivo::Flying
