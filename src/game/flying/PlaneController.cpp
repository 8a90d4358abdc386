/*
 * Drives the plane as a state machine in which OnStateDidChange runs what happens once on entering
 * a state and Update runs what happens per frame. Requests such as TakeOff, TaxiTo, Land and
 * DisableFlight move no transform themselves: they check the current state and ask for another
 * one, and the next frames act on it. After the state's own step, Update refreshes seats, sounds,
 * landing gear, acceleration and bounds, so these see the position just written. Position lives in
 * the transform alone, and altitude is worked out from it, the gear offset and the ground level.
 * An object that wants to move the plane itself, such as a teleporter, first holds it with
 * DisableFlight and gives it back with EnableFlight.
 */
#include "src/game/flying/PlaneController.h"

#include "src/game/flying/CameraController.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/buffs/BuffController.h"
#include "src/game/interactive/ITeleportableObserver.h"
#include "src/game/terrain/BiomeType.h"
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
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

// The strings are the names reflection uses and need not equal the member's: BulletSpeed and
// MaxRateOfFire go without the prefix, so renaming a member does not mean renaming its string.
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

// Compared with Altitude, so it is a height above the ground and not a world y.
constexpr float TornadoExitAltitude = 15.0f;
constexpr float DefaultMaxAltitude = 100.0f;
constexpr int ThrottleOnTrailPoolSize = 6;
constexpr int ThrottleOffTrailPoolSize = 2;
constexpr int BulletPoolSize = 16;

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
    // Current is set outside play mode too; the touch registration below is for play mode alone.
    MakeCurrent(this);
    if (!Engine::Application::IsPlaying()) return;
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance()) {
        // The class has several bases, so the cast picks the observer part of the object.
        // OnDisable uses the same cast, so that the dispatcher is handed the same pointer to
        // remove.
        dispatcher->Add(static_cast<PelkTouch::ISingleTouchObserver*>(this), TouchPriority, true);
        m_TouchRegistered = true;
    }
}

void PlaneController::OnDisable() {
    ResignCurrent(this);
    // The flag is set only after a registration really took place, so a plane enabled outside play
    // mode or without a dispatcher has nothing to undo here.
    if (!m_TouchRegistered) return;
    m_TouchRegistered = false;
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Existing())
        dispatcher->Remove(static_cast<PelkTouch::ISingleTouchObserver*>(this));
}

void PlaneController::OnDestroy() {
    // The pools hang under the plane's parent, so they would not go down with the plane and are
    // destroyed by hand. A pool that was not made is null and skipped.
    for (Engine::Ref<Engine::GameObject>* pool :
         {&m_DefaultThrottleOnTrailPool, &m_DefaultThrottleOffTrailPool, &m_BulletPool}) {
        if (*pool) Engine::Object::Destroy(pool->Get());
        *pool = nullptr;
    }
}

void PlaneController::Start() {
    // Found first, because BuildBounds chooses between animators and plain renderers by it.
    m_Mux = GetComponentInChildren<PelkMesh::MeshAnimatorMultiplexer>();
    const float upY = Transform()->Up().y;
    m_Facing = upY < 0.0f ? -1.0f : 1.0f;
    // A state given before Start, for example through SetIsFlying, is kept; Stopped is the
    // fallback for a plane nobody has placed yet.
    if (State() == PlaneControllerState::Unknown) SetState(PlaneControllerState::Stopped);
    BuildBounds();
    m_MaxRotationSpeedScale = 1.0f;
    m_DefaultThrottleOnTrailPool = CreatePool(m_DefaultActiveTrailPrefab, ThrottleOnTrailPoolSize);
    m_DefaultThrottleOffTrailPool = CreatePool(m_DefaultInactiveTrailPrefab, ThrottleOffTrailPoolSize);
    if (m_TrailAttachTransform) m_BaseTrailAttachOffset = m_TrailAttachTransform->LocalPosition();
    m_BulletPool = CreatePool(m_BulletPrefab, BulletPoolSize);
}

void PlaneController::BuildBounds() {
    const Vector3 position = Transform()->Position();
    // The box starts as a point at the plane's position and grows from there, so it contains that
    // position, and a plane without anything to measure ends with a box of zero size.
    Engine::Bounds box(position, Vector3::Zero());
    if (m_Mux) {
        // The delegate is kept by an observer on the animator's object, so it tests this Ref
        // before calling back instead of relying on a bare this pointer.
        Engine::Ref<PlaneController> self(this);
        for (const Engine::Ref<PelkMesh::MeshAnimator>& animator : m_Mux->Animators()) {
            if (!animator) continue;
            // A new observer is added on each call, so this method is meant to run once per plane,
            // from Start.
            auto* observer = animator->GetGameObject()->AddComponent<PelkMesh::MeshAnimatorObserver>();
            // A one-off animation settles back into the idle loop.
            observer->SetStopDelegate([self](PelkMesh::MeshAnimator* stopped) {
                // Idle is left out of the test so that stopping the idle loop itself does not
                // start it again.
                if (self && stopped && stopped->Name() != "Idle") self->PlayAnimation("Idle");
            });
            box.Encapsulate(animator->Bounds());
        }
    } else {
        for (Engine::MeshRenderer* renderer : GetComponentsInChildren<Engine::MeshRenderer>(true))
            box.Encapsulate(renderer->GetBounds());
    }
    SetSimpleBounds(box);
    // Fills the visible box now, so that touch tests have one before the first Update.
    UpdateBounds();
}

Engine::GameObject* PlaneController::CreatePool(const Engine::Asset<Engine::GameObject>& prefab, int size) {
    // The pools live beside the plane, under the spawner; a plane with no parent or no template keeps none.
    Engine::Transform* parent = Transform()->Parent();
    if (!parent || !prefab) return nullptr;
    PelkUtils::GameObjectPool* pool = PelkUtils::GameObjectPool::Create(prefab.get(), size, parent);
    return pool ? pool->GetGameObject() : nullptr;
}

// --- state --------------------------------------------------------------------------------------------------------

bool PlaneController::IsFlying() const {
    // This answer also decides whether the plane can be buffed, whether DisableFlight may hold it
    // and whether touched time is counted. TakingOff and Landing are outside it, so a plane on its
    // way up or down cannot be held.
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
    // Landing counts although the plane is still in the air, because it needs the runway to come
    // down on.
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
    // Altitude 0 puts the bottom of the gear on the ground, not the transform's origin.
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
        // Unknown shares the actions of Stopped, so even an unset plane ends up standing still on
        // the ground.
        case PlaneControllerState::Unknown:
        case PlaneControllerState::Stopped:
            EnterGround();
            if (scene) scene->LeavingHangar();
            break;
        case PlaneControllerState::TaxiingToPassengers:
            PlayAnimation("Idle");
            PlaySound("Start");
            PlayIdleSound();
            break;
        case PlaneControllerState::Idle:
            // The ceiling is read from the world here, as a flight begins. The entries of Flying
            // and Landing below reset only the floor, so a ceiling changed by SetFlightCeiling
            // survives them.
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
            // With a finger down, the throttle and target speed are left as they are, so a finger
            // held through take-off does not lose its thrust for a moment. Without one the plane
            // settles to the base flight speed.
            if (!IsTouched()) {
                SetThrottle(false);
                m_TargetSpeed = m_BaseFlightSpeed;
            }
            break;
        case PlaneControllerState::QuickTurnaround:
            // Stopping the old routine first means that entering the state again restarts the turn
            // instead of running two at once.
            StopRoutine("QuickTurnaround");
            StartRoutine(QuickTurnaroundAsync(), "QuickTurnaround");
            break;
        case PlaneControllerState::FlightDisabled:
            // The touch goes before the sounds are stopped, because closing the throttle can start
            // the idle sound; in the other order it could be left playing.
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
            // The engine pulls again on the way down, so the landing pitch of the gas loop is heard.
            PlayGasSound(false);
            // Set after CancelTouch, so the landing speed stands whatever letting go of the finger
            // does to the target speed.
            m_TargetSpeed = m_LandingSpeed;
            SetHasImpactWarning(true);
            DoPassengerReaction(PassengerReaction::Excited, false);
            if (scene) scene->AnalyticsOnStopFlying(true);
            break;
        case PlaneControllerState::TaxiingToAirport:
            PlayRevSound();
            PlayIdleSound();
            break;
        case PlaneControllerState::TaxiingPastAirport:
            if (scene) scene->PassingAirportToExit();
            break;
        case PlaneControllerState::Arrived:
            EnterGround();
            if (scene) scene->ArrivedBackAtAirport();
            PutSeatsAway();
            break;
    }
    // Passengers hear of the state last, once the plane's own entry actions are done, and for
    // every state.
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
    // The scene has the last word, and it is asked before the state changes, so a refusal leaves
    // the plane as it was.
    if (!scene || !scene->TakeOff()) return false;
    SetState(PlaneControllerState::Idle);
    return true;
}

void PlaneController::TaxiTo(float x) {
    if (State() != PlaneControllerState::Stopped && State() != PlaneControllerState::TaxiingToPassengers) return;
    // Update reads the target each frame, so a second call during the taxi redirects the plane.
    m_TaxiingTargetPositionX = x;
    SetState(PlaneControllerState::TaxiingToPassengers);
}

void PlaneController::Land() {
    // Requests from any other state, a turnaround or a tornado stall included, are dropped without
    // notice.
    if (State() == PlaneControllerState::Flying && IsOverRunway()) SetState(PlaneControllerState::Landing);
}

bool PlaneController::DisableFlight() {
    // A second holder gets false, which tells it that the plane belongs to someone else and is not
    // its to release.
    if (State() == PlaneControllerState::FlightDisabled) return false;
    if (IsFlying()) SetState(PlaneControllerState::FlightDisabled);
    // Still false when the plane was not flying, since the line above then changed nothing.
    return State() == PlaneControllerState::FlightDisabled;
}

bool PlaneController::EnableFlight() {
    if (State() == PlaneControllerState::FlightDisabled) {
        // Entering FlightDisabled stopped the engine sounds, so they are started again before
        // flight resumes.
        PlaySound("Start");
        PlayIdleSound();
        SetState(PlaneControllerState::Flying);
    }
    return State() != PlaneControllerState::FlightDisabled;
}

void PlaneController::OnTornadoEnter(Engine::Component* tornado) {
    (void)tornado;
    if (State() == PlaneControllerState::Flying) SetState(PlaneControllerState::Tornado);
}

void PlaneController::DoSurprise() {
    // With a multiplexer, the observer added in BuildBounds returns the plane to Idle when this
    // animation stops.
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
            // Idle lasts until the next Update: its entry actions run, then the take-off starts.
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
            // A plane that has left the runway breaks off the landing; unless a finger holds it,
            // the entry of Flying sets the base flight speed again.
            if (!IsOverRunway()) SetState(PlaneControllerState::Flying);
            LandingStep();
            break;
        case PlaneControllerState::TaxiingToAirport:
            // The plane steers for the point 15 beyond the airport but is tested against the
            // airport itself. Facing right with the airport at x 200, it heads for 215 and changes
            // state on reaching 200.
            TaxiStep(PastAirportPositionX());
            ArrivalTest(AirportPositionX(), PlaneControllerState::TaxiingPastAirport);
            break;
        case PlaneControllerState::TaxiingPastAirport:
            TaxiingPastAirportStep();
            break;
        // Nothing is stepped here for the remaining states: a turnaround is moved by its routine,
        // and a held plane by the object that holds it.
        default:
            break;
    }
    PlaceSeats();
    UpdateGasPitch();
    UpdateDiveSound();
    LandingGearStep();
    RecordAcceleration();
    // Stored after the steps above, so that during them LastAltitude still holds the previous
    // frame's height.
    m_LastAltitude = Altitude();
    UpdateBounds();
    if (IsTouched() && IsFlying()) m_AnalyticsActiveTime += Engine::Time::DeltaTime();
}

void PlaneController::FlyingStep() {
    // Heading comes before speed and speed before position, because the velocity follows the nose
    // and the move uses the velocity.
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
    // Whichever comes first ends the stall. With the default time of 2 s, a stall entered at
    // altitude 40 ends after 2 s or on sinking below 15; one entered at 12 ends in its first
    // frame.
    if (StateTime() > m_TornadoStallTime || Altitude() < TornadoExitAltitude) {
        PlaySound("Start");
        SetState(PlaneControllerState::Flying);
    }
}

void PlaneController::UpdateBounds() {
    // A multiplexer without a current animator falls through to the renderers below.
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
    // Only the length of the velocity counts, so turning at a steady speed records no
    // acceleration. Going from 5 to 6 in 0.02 s records 50.
    const float speed = Velocity().Magnitude();
    const float dt = Engine::Time::DeltaTime();
    // A frame that took no time has no rate of change.
    if (dt > 0.0f) {
        m_AccelerationHistory[static_cast<size_t>(m_AccelerationHead)] = (speed - m_LastSpeed) / dt;
        // The head wraps at 30, so the newest sample overwrites the oldest. Until the ring is full
        // the samples fill the slots from 0 up, which is why the sum below can run from 0 to the
        // count without looking at the head.
        m_AccelerationHead = (m_AccelerationHead + 1) % AccelerationHistorySize;
        if (m_AccelerationCount < AccelerationHistorySize) ++m_AccelerationCount;
    }
    m_LastSpeed = speed;
    float sum = 0.0f;
    for (int i = 0; i < m_AccelerationCount; ++i)
        sum += m_AccelerationHistory[static_cast<size_t>(i)];
    m_Acceleration = m_AccelerationCount > 0 ? sum / static_cast<float>(m_AccelerationCount) : 0.0f;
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
    // The offset is added, so a gear below the origin has a negative one. At y 10 with offset -1
    // and ground at 3 the altitude is 6, and SetAltitude(6) solves the same sum backwards: 6 + 1 +
    // 3 = 10.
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
    // The end time starts at 0, so before the first touch has ended this is simply the game time.
    return Engine::Time::Time() - m_LastTouchEndedTime;
}

float PlaneController::AutoDescendAltitude() const {
    Terrain::WorldController* world = Terrain::WorldController::Current();
    // This method is const and cannot call Transform(), which may fill the cache, so it reads the
    // cached transform or fetches it without storing it.
    const float x = m_Transform ? m_Transform->Position().x : GetTransform()->Position().x;
    // Without a world the base is 6, as over land.
    const float base = world && world->GetBiomeAt(x) == Terrain::BiomeType::Ocean ? MaxAltitude() - 20.0f : 6.0f;
    // Swings 5 up and down around the base in 16 s: with base 6 it is 11 at 4 s, 6 at 8 s and 1 at
    // 12 s.
    return base + 5.0f * std::sin(2.0f * Mathf::PI * Engine::Time::Time() / 16.0f);
}

Engine::Bounds PlaneController::SimpleBounds() {
    // The centre is stored as for the unrolled plane and mirrored through the origin while the
    // looks are rolled: a local centre of (0, 0.5, 0) is read as (0, -0.5, 0). The extents do not
    // turn with the plane, and they are doubled because the box is built from a full size.
    const Vector3 local = IsVisuallyRolled() ? -m_SimpleBoundsLocalCenter : m_SimpleBoundsLocalCenter;
    return Engine::Bounds(Transform()->TransformPoint(local), m_SimpleBoundsExtents * 2.0f);
}

void PlaneController::SetSimpleBounds(const Engine::Bounds& bounds) {
    const Vector3 local = Transform()->InverseTransformPoint(bounds.center);
    // The same mirroring as in SimpleBounds, so a box set on a rolled plane reads back with the
    // same centre.
    m_SimpleBoundsLocalCenter = IsVisuallyRolled() ? -local : local;
    m_SimpleBoundsExtents = bounds.extents;
}

Flying::CameraController* PlaneController::CameraController() {
    // The namespace is spelled out because inside this class the plain name means the method, not
    // the type.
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
    // World space, so the plane's own rotation does not turn the shift.
    Transform()->Translate({delta.x, delta.y, 0.0f}, Engine::Transform::Space::World);
    // The taxi target is a world x and has to move along, or the remaining way would change. With
    // the plane at 10, the target at 40 and a shift of -100 they become -90 and -60, still 30
    // apart.
    m_TaxiingTargetPositionX += delta.x;
}

// --- teleport ---------------------------------------------------------------------------------------------------

bool PlaneController::OnTeleportBegin(Interactive::Teleporter*) {
    if (!DisableFlight()) return false;
    m_TargetSpeed = 0.0f;
    // Takes effect because DisableFlight has just succeeded; in other states SetVelocity ignores
    // the value.
    SetVelocity(Vector2::Zero());
    DoPassengerReaction(PassengerReaction::Surprised, false);
    return true;
}

void PlaneController::OnWillTeleport(Interactive::Teleporter*) {
    // The plane is moved between this call and OnDidTeleport, which needs the old position to work
    // out the displacement.
    m_TeleportStartPosition = Position();
    if (Flying::CameraController* camera = CameraController()) camera->SuspendKeepPlaneOnScreen();
}

void PlaneController::OnDidTeleport(Interactive::Teleporter* teleporter) {
    (void)teleporter;
    // From (10, 20) to (210, 25) the observers are given (200, 5), the amount by which to move
    // what they keep in world coordinates.
    const Vector2 delta = Position() - m_TeleportStartPosition;
    for (Interactive::ITeleportableObserver* observer :
         GetComponentsInChildren<Interactive::ITeleportableObserver>(false)) {
        // An observer that is no Behaviour has no enabled switch, so it is told regardless; a
        // disabled Behaviour is passed over.
        const auto* behaviour = dynamic_cast<const Engine::Behaviour*>(observer);
        if (behaviour && !behaviour->IsActiveAndEnabled()) continue;
        observer->OnTeleport(this, delta);
    }
}

void PlaneController::OnTeleportEnd(Interactive::Teleporter*) {
    // The target speed was set to 0 at the start of the teleport; the entry of Flying brings back
    // the base speed when no finger is down.
    EnableFlight();
}

} // namespace Aerivo::Flying
