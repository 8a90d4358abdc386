/*
 * Drives a passenger frame by frame and keeps its links to seat, touch area, depth group and
 * camera. Update refreshes the bounds, takes the step that belongs to m_State and then applies the
 * lean; some steps end their state by time through SetState. Helper components are looked up on
 * first use and cached. Two boxes are kept: m_Bounds, measured in each Update, and m_FullBounds,
 * measured on request and stored relative to a transform. Teardown leaves the depth group and
 * releases the load lock.
 */
#include "src/game/flying/Passenger.h"

#include "src/audio/AudioSet.h"
#include "src/core/resources/ResourceReference.h"
#include "src/game/flying/CameraController.h"
#include "src/game/flying/PassengerSeat.h"
#include "src/game/flying/PassengerStateExtensions.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/utility/AerivoExtensions.h"
#include "src/game/utility/DepthGroup.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/touch/TouchArea.h"
#include "src/utils/CoroutineHelper.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

using State = Aerivo::Flying::Passenger::PassengerState;

ENGINE_TYPE(Aerivo::Flying::Passenger::PassengerState, "Aerivo.Flying.Passenger.PassengerState") {
    type.Value("Unknown", Self::Unknown)
        .Value("GroundIdle", Self::GroundIdle)
        .Value("GroundBored", Self::GroundBored)
        .Value("GroundWave", Self::GroundWave)
        .Value("GroundPickup", Self::GroundPickup)
        .Value("GroundDropOnGround", Self::GroundDropOnGround)
        .Value("GroundDropInPlane", Self::GroundDropInPlane)
        .Value("GroundInflightIdle", Self::GroundInflightIdle)
        .Value("InflightLoading", Self::InflightLoading)
        .Value("InflightIdle", Self::InflightIdle)
        .Value("InflightBored", Self::InflightBored)
        .Value("InflightFast", Self::InflightFast)
        .Value("InflightVeryFast", Self::InflightVeryFast)
        .Value("InflightDizzy", Self::InflightDizzy)
        .Value("InflightWee", Self::InflightWee)
        .Value("InflightYay", Self::InflightYay)
        .Value("InflightLaugh", Self::InflightLaugh)
        .Value("InflightShocked", Self::InflightShocked)
        .Value("InflightSplat", Self::InflightSplat)
        .Value("InflightLegs", Self::InflightLegs)
        .Value("InflightEat", Self::InflightEat)
        .Value("InflightExcited", Self::InflightExcited)
        .Value("InflightWave", Self::InflightWave)
        .Value("InflightBoredReaction", Self::InflightBoredReaction);
}

ENGINE_TYPE(Aerivo::Flying::Passenger::PassengerStateList, "Aerivo.Flying.Passenger.PassengerStateList") {
    type.Field("m_States", &Self::m_States);
}

ENGINE_TYPE(Aerivo::Flying::Passenger, "Aerivo.Flying.Passenger") {
    type.Base<Engine::Behaviour>()
        .Field("m_PassengerType", &Self::m_PassengerType)
        .Field("m_ResourceMuxInflight", &Self::m_ResourceMuxInflight)
        .Field("m_PrefabMuxInflight", &Self::m_PrefabMuxInflight)
        .Field("m_ResourceMuxGround", &Self::m_ResourceMuxGround)
        .Field("m_PrefabMuxGround", &Self::m_PrefabMuxGround)
        .Field("m_GroundProxy", &Self::m_GroundProxy)
        .Field("m_LeanScale", &Self::m_LeanScale)
        .Field("m_LeanDampScale", &Self::m_LeanDampScale)
        .Field("m_LeanRange", &Self::m_LeanRange)
        .Field("m_LeanAccelRange", &Self::m_LeanAccelRange)
        .Field("m_ReactionStates", &Self::m_ReactionStates);
}

namespace Aerivo::Flying {

namespace {

using Extensions = PassengerStateExtensions;

} // namespace

Passenger::Passenger() = default;

// Copies just the reflected, authored fields. Seat, touch, state, depth group, cached components
// and the coroutine helper start from their own initialisers, so a copy does not claim the
// original's seat or group. A newly reflected field must be added here too, or copies will lose
// its authored value.
Passenger::Passenger(const Passenger& other)
    : Engine::Behaviour(other),
      IPassenger(other), PelkTouch::ITouchAreaObserver(other), Utility::IDepthGroupElement(other),
      m_PassengerType(other.m_PassengerType), m_ResourceMuxInflight(other.m_ResourceMuxInflight),
      m_PrefabMuxInflight(other.m_PrefabMuxInflight), m_ResourceMuxGround(other.m_ResourceMuxGround),
      m_PrefabMuxGround(other.m_PrefabMuxGround), m_GroundProxy(other.m_GroundProxy), m_LeanScale(other.m_LeanScale),
      m_LeanDampScale(other.m_LeanDampScale), m_LeanRange(other.m_LeanRange), m_LeanAccelRange(other.m_LeanAccelRange),
      m_ReactionStates(other.m_ReactionStates) {}
Passenger::~Passenger() = default;

// Members --------------------------------------------------------------------------------------------------------

Utility::DepthGroup* Passenger::DepthGroup() const {
    return m_DepthGroup.Get();
}

void Passenger::SetDepthGroup(Utility::DepthGroup* group) {
    m_DepthGroup = group;
}

Engine::Transform* Passenger::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

PelkAudio::AudioSet* Passenger::Audio() {
    if (!m_Audio) m_Audio = GetComponentInChildren<PelkAudio::AudioSet>(true);
    return m_Audio.Get();
}

PelkTouch::TouchArea* Passenger::TouchArea() {
    if (!m_TouchArea) m_TouchArea = GetComponent<PelkTouch::TouchArea>();
    // An area already on the object keeps its authored settings; only one added here is given
    // these values.
    if (!m_TouchArea) {
        auto* area = GetGameObject()->AddComponent<PelkTouch::TouchArea>();
        area->SetPriority(TouchPriorityDefault);
        area->SetUseUnboundTouches(false);
        area->SetPassTouchesThrough(false);
        area->SetUseRendererBounds(true);
        m_TouchArea = area;
    }
    // The flight camera may change between scenes: the area always looks through the current one.
    m_TouchArea->SetCamera(Camera());
    return m_TouchArea.Get();
}

float Passenger::StateTime() const {
    return Engine::Time::Time() - m_StateStartTime;
}

PassengerSeat* Passenger::Seat() const {
    return m_Seat.Get();
}

bool Passenger::HasSeat() const {
    return static_cast<bool>(m_Seat);
}

bool Passenger::IsSeated() const {
    // An assigned seat alone is not enough: the state must also be GroundInflightIdle or one that
    // IsInflight accepts.
    return HasSeat() && (m_State == State::GroundInflightIdle || Extensions::IsInflight(m_State));
}

Engine::Vector2 Passenger::Position() {
    const Engine::Vector3 position = Transform()->Position();
    return {position.x, position.y};
}

void Passenger::SetPosition(const Engine::Vector2& position) {
    // Only x and y come from the caller; the current world z is kept, so a move does not change
    // the depth.
    Transform()->SetPosition(Engine::Vector3(position.x, position.y, Transform()->Position().z));
}

float Passenger::Rotation() {
    return Transform()->LocalEulerAngles().z;
}

void Passenger::SetRotation(float degrees) {
    // This replaces the whole local rotation, so a tilt about local x or y is lost.
    Transform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}

// Null while there is no current camera controller; TouchArea() hands that on to the area as it
// is.
Engine::Camera* Passenger::Camera() {
    CameraController* controller = CameraController::Current();
    return controller ? controller->Camera() : nullptr;
}

// Only stores the two assets; the call itself loads and builds nothing.
void Passenger::SetMuxTemplates(Engine::Asset<Engine::GameObject> ground, Engine::Asset<Engine::GameObject> inflight) {
    m_PrefabMuxGround = std::move(ground);
    m_PrefabMuxInflight = std::move(inflight);
}

void Passenger::SetMuxResources(Engine::Asset<PelkCore::Resources::ResourceReference> ground,
                                Engine::Asset<PelkCore::Resources::ResourceReference> inflight) {
    m_ResourceMuxGround = std::move(ground);
    m_ResourceMuxInflight = std::move(inflight);
}

PelkUtils::CoroutineHelper& Passenger::Routines() {
    // Made on first use and bound to this passenger, which is why a copy needs a helper of its
    // own.
    if (!m_CoroutineHelper) m_CoroutineHelper = std::make_unique<PelkUtils::CoroutineHelper>(this);
    return *m_CoroutineHelper;
}

void Passenger::LeaveDepthGroup() {
    // The group is told first, while the reference is still there. A second call finds no group
    // and does nothing more.
    if (Utility::DepthGroup* group = m_DepthGroup.Get()) group->RemoveElement(this);
    m_DepthGroup = nullptr;
}

// Bounds ---------------------------------------------------------------------------------------------------------

Engine::Bounds Passenger::FullBounds() const {
    const Engine::Transform* space = m_FullBoundsTransform.Get();
    // Until a transform has been recorded there is nothing to convert by, and the stored box is
    // returned as it is.
    if (!space) return m_FullBounds;
    return Engine::Bounds(space->TransformPoint(m_FullBounds.center), m_FullBounds.Size());
}

void Passenger::UpdateFullBounds(PelkMesh::MeshAnimatorMultiplexer* mux) {
    // The mux's own transform becomes the space of the box, so the centre follows the mux. A null
    // mux leaves the earlier box in place.
    if (mux) UpdateFullBounds(Utility::AerivoExtensions::CalcFullBounds(mux), mux->GetTransform());
}

void Passenger::UpdateFullBounds(Engine::GameObject* object) {
    if (object)
        UpdateFullBounds(Utility::AerivoExtensions::CalculateRendererBounds<Engine::MeshRenderer>(object),
                         object->GetTransform());
}

void Passenger::UpdateFullBounds(const Engine::Bounds& worldBounds, Engine::Transform* space) {
    // Without a space, the earlier box and its transform stay together unchanged.
    if (!space) return;
    m_FullBoundsTransform = space;
    const Engine::Vector3 scale = space->LossyScale();
    Engine::Vector3 size = worldBounds.Size();
    // An axis squashed to nothing keeps the world size rather than becoming infinite.
    for (int axis = 0; axis < 3; ++axis)
        if (scale[axis] != 0.0f) size[axis] /= scale[axis];
    m_FullBounds = Engine::Bounds(space->InverseTransformPoint(worldBounds.center), size);
}

void Passenger::UpdateBounds() {
    // Going through TouchArea() has side effects: the first Update adds an area if the object has
    // none, and every later one refreshes its camera.
    if (PelkTouch::TouchArea* area = TouchArea()) m_Bounds = area->CalculateRendererBounds();
}

// Lifecycle ------------------------------------------------------------------------------------------------------

void Passenger::OnDisable() {
    // Released here as well as in OnDestroy, so a passenger that is switched off but not destroyed
    // does not hold on to the lock.
    ReleaseLoadLock();
}

void Passenger::Start() {
    // A state set before Start is kept; only a passenger still in Unknown begins on the ground.
    if (m_State == State::Unknown) SetState(State::GroundIdle);
}

void Passenger::OnDestroy() {
    // The group refers to this element, so the passenger must leave it before it is gone.
    LeaveDepthGroup();
    ReleaseLoadLock();
}

void Passenger::Update() {
    // Bounds come first and lean last in every state; only the step between them depends on
    // m_State.
    UpdateBounds();
    switch (m_State) {
        case State::InflightIdle:
            UpdateFlightSpeed();
            // The speed step can move the passenger to another state, so the state is read again;
            // otherwise idle behaviour would run in a state that is no longer idle.
            if (m_State == State::InflightIdle) UpdateIdle();
            break;
        case State::InflightBored: {
            PlaneController* plane = m_Seat ? m_Seat->Plane() : nullptr;
            // Boredom ends as soon as the plane is in use, or once the state has lasted more than
            // 3 seconds. Without a seat or plane only the time counts.
            if ((plane && plane->IsInUse()) || StateTime() > 3.0f) SetState(State::InflightIdle);
            break;
        }
        case State::InflightFast:
        case State::InflightVeryFast:
            UpdateFlightSpeed();
            break;
        case State::InflightBoredReaction:
            // Returns to idle by time alone; unlike InflightBored, use of the plane does not cut
            // the reaction short.
            if (StateTime() > m_BoredReactionDuration) SetState(State::InflightIdle);
            break;
        case State::GroundPickup:
            // While the touch still counts as a tap the passenger stays put; dragging begins only
            // when it no longer does. Without a touch nothing moves.
            if (m_Touch && !m_Touch->IsTap()) UpdateDrag();
            break;
        case State::GroundDropOnGround:
            UpdateReturnToButton();
            break;
        case State::GroundDropInPlane:
            UpdateDropInPlane();
            break;
        // States without a case, such as GroundIdle or InflightWee, have no step of their own here
        // and get only bounds and lean.
        default:
            break;
    }
    // Runs after the switch, so the lean already sees a state changed in this frame.
    UpdateLean();
}

} // namespace Aerivo::Flying
