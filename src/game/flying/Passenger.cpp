#include "src/game/flying/Passenger.h"

#include "src/audio/AudioSet.h"
#include "src/core/resources/ResourceReference.h"
#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/game/flying/CameraController.h"
#include "src/game/flying/PassengerManager.h"
#include "src/game/flying/PassengerSeat.h"
#include "src/game/flying/PassengerStateExtensions.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/terrain/WorldController.h"
#include "src/game/ui/PassengerButton.h"
#include "src/game/utility/AerivoExtensions.h"
#include "src/game/utility/DepthGroup.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/mesh/MeshAnimatorObserver.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchArea.h"
#include "src/utils/CoroutineHelper.h"
#include "src/utils/RandomArrayIndex.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/Seconds.h"

#include <cmath>
#include <numeric>
#include <optional>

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

Engine::Ref<Passenger> s_ResourceLoadLock;
std::optional<PelkUtils::RandomArrayIndex> s_RandomGroundIdleTimeoutIndex;

const std::vector<State> GroundIdleTimeoutStates = {State::GroundBored, State::GroundWave};
const std::vector<State> TakeOffCelebrations = {State::InflightWee, State::InflightExcited, State::InflightYay,
                                                State::InflightDizzy, State::InflightWave};
const std::vector<State> TornadoStates = {State::InflightWee, State::InflightDizzy, State::InflightDizzy,
                                          State::InflightExcited, State::InflightShocked};
const std::vector<State> RollStates = {State::InflightWee,     State::InflightWee,     State::InflightWave,
                                       State::InflightExcited, State::InflightYay,     State::InflightYay,
                                       State::InflightShocked, State::InflightShocked, State::InflightDizzy,
                                       State::InflightDizzy,   State::InflightLegs};
const std::vector<State> IdleTimeoutStates = {State::InflightIdle, State::InflightWave, State::InflightWave,
                                              State::InflightBored};

constexpr float LegsSquashDuration = 0.125f;
constexpr float LegsRegrowDuration = 0.25f;
constexpr float LegsSquashedHeight = 0.25f;

void ResetStatics() {
    s_ResourceLoadLock = nullptr;
    s_RandomGroundIdleTimeoutIndex.reset();
}
ENGINE_STATIC_RESET(ResetStatics);

float RandomIdleTimeout() {
    return Engine::Random::Range(4.0f, 6.0f);
}

void SetHeight(Engine::Transform* transform, float height) {
    if (transform) transform->SetLocalScale(Engine::Vector3(1.0f, height, 1.0f));
}

} // namespace

Passenger::Passenger() = default;

Passenger::Passenger(const Passenger& other)
    : Engine::Behaviour(other),
      IPassenger(other), PelkTouch::ITouchAreaObserver(other), Utility::IDepthGroupElement(other),
      m_PassengerType(other.m_PassengerType), m_ResourceMuxInflight(other.m_ResourceMuxInflight),
      m_PrefabMuxInflight(other.m_PrefabMuxInflight), m_ResourceMuxGround(other.m_ResourceMuxGround),
      m_PrefabMuxGround(other.m_PrefabMuxGround), m_GroundProxy(other.m_GroundProxy), m_LeanScale(other.m_LeanScale),
      m_LeanDampScale(other.m_LeanDampScale), m_LeanRange(other.m_LeanRange), m_LeanAccelRange(other.m_LeanAccelRange),
      m_ReactionStates(other.m_ReactionStates) {}
Passenger::~Passenger() = default;

std::string_view Passenger::AnimationName(PassengerState state) {
    switch (state) {
        case State::GroundIdle:
            return "StandIdle";
        case State::GroundBored:
            return "StandBored";
        case State::GroundWave:
            return "StandWave";
        case State::GroundPickup:
            return "StandPickUpIn";
        case State::GroundDropOnGround:
            return "StandDropOnGround";
        case State::GroundDropInPlane:
            return "StandDropPlaneIn";
        case State::GroundInflightIdle:
            return "StandFlyingIdle";
        case State::InflightIdle:
            return "FlyingIdle";
        case State::InflightBored:
            return "BoredIn";
        case State::InflightFast:
            return "FastIn";
        case State::InflightVeryFast:
            return "WarpSpeedIn";
        case State::InflightDizzy:
            return "Dizzy";
        case State::InflightWee:
            return "Wee";
        case State::InflightYay:
            return "Yay";
        case State::InflightLaugh:
            return "Laugh";
        case State::InflightShocked:
            return "Shocked";
        case State::InflightSplat:
            return "SplatIn";
        case State::InflightLegs:
            return "KickLoop";
        case State::InflightEat:
            return "EatIn";
        case State::InflightExcited:
            return "Excited";
        case State::InflightWave:
            return "Wave";
        case State::InflightBoredReaction:
            return "BoredIn";
        case State::Unknown:
        case State::InflightLoading:
            break;
    }
    return {};
}

std::string Passenger::AnimationVariant(std::string_view name, AnimatorKind kind) {
    for (std::string_view ending : {"In", "Out", "Loop"}) {
        if (name.ends_with(ending)) {
            name.remove_suffix(ending.size());
            break;
        }
    }
    const char* suffix = kind == AnimatorKind::In ? "In" : kind == AnimatorKind::Loop ? "Loop" : "Out";
    return std::string(name) + suffix;
}

Passenger* Passenger::ResourceLoadLock() {
    return s_ResourceLoadLock.Get();
}

// Touch ----------------------------------------------------------------------------------------------------------

void Passenger::OnTouchCancelled(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) {
    OnTouchUp(touchArea, touch);
}

void Passenger::OnTouchDown(PelkTouch::TouchArea&, PelkTouch::Touch& touch) {
    if (m_Touch) return;
    switch (m_State) {
        case State::GroundIdle:
        case State::GroundBored:
        case State::GroundWave:
        case State::GroundDropOnGround:
        case State::GroundInflightIdle:
            break;
        default:
            return;
    }
    m_Touch = touch.shared_from_this();
    const Engine::Vector3 local = Transform()->InverseTransformPoint(ScreenToWorld(touch.Position()));
    m_TouchOffset = Engine::Vector2(local.x, local.y);
    SetState(State::GroundPickup);
}

void Passenger::OnTouchEnter(PelkTouch::TouchArea&, PelkTouch::Touch&) {}

void Passenger::OnTouchExit(PelkTouch::TouchArea&, PelkTouch::Touch&) {}

void Passenger::OnTouchUp(PelkTouch::TouchArea&, PelkTouch::Touch& touch) {
    if (m_Touch.get() != &touch) return;
    if (m_State == State::GroundPickup) {
        PassengerManager* manager = PassengerManager::Current();
        UI::PassengerButton* button = manager ? manager->GetPassengerButton(this) : nullptr;
        bool drop = IsBeingThrown();
        if (!drop && !touch.IsTap() && button) {
            // Where the button would stand if the passenger stood on its point where it is now.
            const Engine::Vector3 point =
                button->Transform()->InverseTransformPoint(button->PassengerPosition()->Position());
            drop = manager->ButtonHitTest(Transform()->TransformPoint(-point));
        }
        PassengerSeat* seat = drop ? nullptr : NearestEmptySeat();
        if (!seat) {
            SetState(State::GroundDropOnGround);
        } else {
            seat->SetPassenger(this);
            if (touch.IsTap())
                if (PelkAudio::AudioSet* audio = Audio()) audio->Play(SoundPickup);
        }
    }
    m_Touch.reset();
}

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
    if (!m_TouchArea) m_TouchArea = GetComponentInChildren<PelkTouch::TouchArea>(true);
    if (!m_TouchArea) {
        auto* area = GetGameObject()->AddComponent<PelkTouch::TouchArea>();
        area->SetPriority(TouchPriorityDefault);
        area->SetUseUnboundTouches(false);
        area->SetPassTouchesThrough(false);
        area->SetUseRendererBounds(true);
        m_TouchArea = area;
    }
    // Without the flight camera the area keeps whichever camera it had.
    if (Engine::Camera* camera = Camera()) m_TouchArea->SetCamera(camera);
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
    return HasSeat() && (m_State == State::GroundInflightIdle || Extensions::IsInflight(m_State));
}

Engine::Vector2 Passenger::Position() {
    const Engine::Vector3 position = Transform()->Position();
    return {position.x, position.y};
}

void Passenger::SetPosition(const Engine::Vector2& position) {
    Transform()->SetPosition(Engine::Vector3(position.x, position.y, Transform()->Position().z));
}

float Passenger::Rotation() {
    return Transform()->LocalEulerAngles().z;
}

void Passenger::SetRotation(float degrees) {
    Transform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}

Engine::Camera* Passenger::Camera() {
    CameraController* controller = CameraController::Current();
    return controller ? controller->Camera() : nullptr;
}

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
    if (!m_CoroutineHelper) m_CoroutineHelper = std::make_unique<PelkUtils::CoroutineHelper>(this);
    return *m_CoroutineHelper;
}

void Passenger::LeaveDepthGroup() {
    if (Utility::DepthGroup* group = m_DepthGroup.Get()) group->RemoveElement(this);
    m_DepthGroup = nullptr;
}

void Passenger::ReleaseLoadLock() {
    if (s_ResourceLoadLock.Get() == this) s_ResourceLoadLock = nullptr;
}

// State machine --------------------------------------------------------------------------------------------------

void Passenger::SetState(PassengerState state) {
    if (Extensions::IsInflight(state) && !m_MuxInflight) state = State::InflightLoading;
    if (state == m_State) return;
    const PassengerState old = m_State;
    OnStateWillChange(old, state);
    m_State = state;
    m_StateStartTime = Engine::Time::Time();
    OnStateDidChange(old, state);
}

void Passenger::WasAssignedSeat(PassengerSeat* seat) {
    if (HasSeat() || !seat) return;
    m_Seat = seat;
    SetState(State::GroundDropInPlane);
}

void Passenger::WasUnseated(PassengerSeat* seat) {
    if (!seat || seat != m_Seat.Get()) return;
    m_Seat = nullptr;
    if (m_State == State::GroundInflightIdle) SetState(State::GroundDropOnGround);
}

void Passenger::OnPlaneDidChangeState(PlaneController*, PlaneControllerState planeState) {
    switch (planeState) {
        case PlaneControllerState::TakingOff:
        case PlaneControllerState::Flying:
            if (m_State == State::GroundDropInPlane && HasSeat()) SetState(State::GroundInflightIdle);
            if (Extensions::IsGround(m_State)) {
                SetState(State::InflightIdle);
                return;
            }
            if (m_State == State::InflightIdle) PickRandomState(TakeOffCelebrations);
            return;
        case PlaneControllerState::Tornado:
            PickRandomState(TornadoStates);
            return;
        default:
            return;
    }
}

void Passenger::OnPlaneDidRoll(PlaneController*) {
    PickRandomState(RollStates);
}

void Passenger::DoReaction(PassengerReaction reaction, bool force) {
    const bool acts = force || m_State == State::InflightIdle || m_State == State::InflightBored ||
                      m_State == State::InflightFast || m_State == State::InflightVeryFast;
    const auto index = static_cast<size_t>(reaction);
    if (acts && static_cast<int>(reaction) >= 0 && index < m_ReactionStates.size()) {
        const std::vector<PassengerState>& states = m_ReactionStates[index].m_States;
        if (!states.empty()) {
            const PassengerState chosen =
                states[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(states.size())))];
            if (chosen != State::Unknown) SetState(chosen);
        }
    }
    if (reaction == PassengerReaction::Splat && m_State != State::InflightSplat) Engine::Log::Info("No splat", this);
}

void Passenger::DoGroundIdleTimeout() {
    if (m_State != State::GroundIdle) return;
    if (!s_RandomGroundIdleTimeoutIndex)
        s_RandomGroundIdleTimeoutIndex.emplace(static_cast<int>(GroundIdleTimeoutStates.size()));
    SetState(GroundIdleTimeoutStates[static_cast<size_t>(s_RandomGroundIdleTimeoutIndex->Next())]);
}

void Passenger::PickRandomState(const std::vector<PassengerState>& states) {
    SetState(states[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(states.size())))]);
}

void Passenger::RestartIdleTimeout() {
    m_IdleTimeoutTime = Engine::Time::Time() + RandomIdleTimeout();
}

void Passenger::OnStateWillChange(PassengerState oldState, PassengerState newState) {
    switch (oldState) {
        case State::GroundPickup: {
            // Let go below its ground line, it hops straight up onto it.
            const Engine::Vector3 position = Transform()->Position();
            const float ground = GroundLevel();
            if (position.y < ground)
                m_Velocity = GetThrowVelocity(Engine::Vector3(position.x, ground, position.z), position, 1.0f);
            if (PlaneController* plane = PlaneController::Current()) plane->OnDragPassengerStop(this);
            break;
        }
        case State::GroundDropOnGround:
            LeaveDepthGroup();
            m_Velocity = Engine::Vector3::Zero();
            break;
        case State::GroundInflightIdle:
            if (PelkTouch::TouchArea* area = TouchArea()) area->SetPriority(TouchPriorityDefault);
            break;
        case State::InflightLoading:
            if (Extensions::IsInflight(newState)) {
                if (m_MuxGround) m_MuxGround->GetGameObject()->SetActive(false);
                SetGroundProxyEnabled(false);
            }
            break;
        case State::InflightLegs:
            Routines().StopCoroutine(UpdateLegsKey);
            RestoreLegsScale();
            break;
        default:
            break;
    }
}

void Passenger::OnStateDidChange(PassengerState oldState, PassengerState newState) {
    if (oldState == State::GroundInflightIdle && Extensions::IsGround(newState)) {
        Transform()->SetParent(m_OriginalParent.Get(), true);
        if (PassengerSeat* seat = m_Seat.Get(); seat && seat->Passenger() == this) {
            seat->OnPassengerWasUnseated(this);
            seat->SetPassenger(nullptr);
        }
    }
    EnterState(oldState, newState);
}

void Passenger::EnterState(PassengerState oldState, PassengerState newState) {
    bool playAnimation = true;
    switch (newState) {
        case State::GroundIdle:
            if (PelkTouch::TouchArea* area = TouchArea()) area->SetEnabled(true);
            LoadMuxGround();
            break;
        case State::GroundBored:
        case State::GroundWave:
            LoadMuxGround();
            break;
        case State::GroundDropOnGround:
            LoadMuxGround();
            if (PassengerManager* manager = PassengerManager::Current()) {
                LeaveDepthGroup();
                // Depth groups move the passenger in z, so only x and y count.
                const Engine::Vector3 point = manager->GetPassengerButtonPosition(this);
                const Engine::Vector2 offset = Position() - Engine::Vector2(point.x, point.y);
                if (manager->GetPassengerButton(this) && offset.SqrMagnitude() < 0.0025f) {
                    manager->PutBackOnButton(this);
                    SetState(State::GroundWave);
                    return;
                }
                if (Utility::DepthGroup* group = manager->DepthGroupGround()) group->AddElement(this);
            }
            break;
        case State::GroundDropInPlane:
            LoadMuxGround();
            if (PassengerManager* manager = PassengerManager::Current())
                if (Utility::DepthGroup* group = manager->DepthGroupDrag()) group->AddElement(this);
            if (PassengerSeat* seat = m_Seat.Get()) {
                const Engine::Vector3 from = Transform()->Position();
                const Engine::Vector3 to = seat->Transform()->Position();
                const float clearance =
                    Engine::Mathf::Clamp(std::abs(to.x - from.x) - std::abs(to.y - from.y), 1.0f, 2.5f);
                m_Velocity = GetThrowVelocity(from, to, clearance);
            }
            break;
        case State::GroundPickup:
            LoadMuxGround();
            Routines().StopCoroutine(DelayedGroundPickupKey);
            Routines().StartCoroutine(DelayedGroundPickupKey, DelayedGroundPickupAsync(oldState));
            if (GroundProxyEnabled()) UpdateFullBounds(m_GroundProxy->GetGameObject());
            playAnimation = false;
            break;
        case State::GroundInflightIdle: {
            LoadMuxGround();
            if (PelkAudio::AudioSet* audio = Audio()) audio->Play(SoundPlace);
            m_OriginalParent = Transform()->Parent();
            LeaveDepthGroup();
            if (PassengerSeat* seat = m_Seat.Get()) {
                Utility::AerivoExtensions::AffixTo(Transform(), seat->Transform());
                seat->OnPassengerWasSeated(this);
            }
            if (PelkTouch::TouchArea* area = TouchArea()) area->SetPriority(TouchPriorityInPlane);
            m_Velocity = Engine::Vector3::Zero();
            break;
        }
        case State::InflightLoading:
            LoadMuxInflight();
            break;
        case State::InflightIdle:
            if (PelkTouch::TouchArea* area = TouchArea()) area->SetEnabled(false);
            RestartIdleTimeout();
            break;
        case State::InflightFast:
        case State::InflightVeryFast: {
            const bool forward = newState == State::InflightVeryFast;
            if (oldState != (forward ? State::InflightFast : State::InflightVeryFast)) break;
            PelkMesh::MeshAnimatorMultiplexer* mux = Mux();
            PelkMesh::MeshAnimator* transition = mux ? mux->GetAnimator(FastToWarpSpeed) : nullptr;
            // A set without the transition shows the state's own animation instead of nothing.
            if (!transition || !mux->GetGameObject()->ActiveInHierarchy()) break;
            if (forward)
                transition->Forward();
            else
                transition->Reverse();
            mux->Play(transition, forward ? 0 : transition->LastIndex());
            playAnimation = false;
            break;
        }
        case State::InflightLegs:
            Routines().StartCoroutine(UpdateLegsKey, UpdateLegsAsync());
            playAnimation = false;
            break;
        case State::InflightBoredReaction:
            m_BoredReactionDuration = CalcBoredReactionDuration();
            break;
        default:
            break;
    }
    if (playAnimation) PlayStateAnim(m_State);
}

void Passenger::ExitOnAnimationComplete() {
    switch (m_State) {
        case State::GroundBored:
        case State::GroundWave:
            SetState(State::GroundIdle);
            break;
        case State::GroundDropInPlane:
            SetState(State::GroundInflightIdle);
            break;
        default:
            if (m_State == State::InflightBored ||
                (m_State >= State::InflightDizzy && m_State <= State::InflightBoredReaction))
                SetState(State::InflightIdle);
            break;
    }
}

// Animation ------------------------------------------------------------------------------------------------------

PelkMesh::MeshAnimatorMultiplexer* Passenger::Mux() const {
    return Extensions::IsGround(m_State) ? m_MuxGround.Get() : m_MuxInflight.Get();
}

PelkMesh::MeshAnimatorMultiplexer* Passenger::MuxGround() const {
    return m_MuxGround.Get();
}

PelkMesh::MeshAnimatorMultiplexer* Passenger::MuxInflight() const {
    return m_MuxInflight.Get();
}

PelkMesh::MeshAnimator* Passenger::GetAnimator(std::string_view name, AnimatorKind kind) const {
    PelkMesh::MeshAnimatorMultiplexer* mux = Mux();
    return mux ? mux->GetAnimator(AnimationVariant(name, kind)) : nullptr;
}

PelkMesh::MeshAnimator* Passenger::GetInAnimator(const PelkMesh::MeshAnimator* animator) const {
    return animator ? GetAnimator(animator->GetGameObject()->Name(), AnimatorKind::In) : nullptr;
}

PelkMesh::MeshAnimator* Passenger::GetLoopAnimator(const PelkMesh::MeshAnimator* animator) const {
    return animator ? GetAnimator(animator->GetGameObject()->Name(), AnimatorKind::Loop) : nullptr;
}

PelkMesh::MeshAnimator* Passenger::GetOutAnimator(const PelkMesh::MeshAnimator* animator) const {
    return animator ? GetAnimator(animator->GetGameObject()->Name(), AnimatorKind::Out) : nullptr;
}

void Passenger::PlayAnimator(PelkMesh::MeshAnimator* animator, int frame) {
    if (PelkMesh::MeshAnimatorMultiplexer* mux = Mux(); mux && animator) mux->Play(animator, frame);
}

void Passenger::PlayStateAnim(PassengerState state) {
    PelkMesh::MeshAnimatorMultiplexer* mux = Mux();
    if (!mux || !mux->GetGameObject()->ActiveInHierarchy()) return;
    PelkMesh::MeshAnimator* current = mux->Animator();
    if (current && !Extensions::IsInterrupting(state)) {
        PelkMesh::MeshAnimator* out = GetOutAnimator(current);
        if (out && out != current) {
            mux->Play(out, 0);
            return;
        }
    }
    const std::string_view name = AnimationName(state);
    if (name.empty()) return;
    PelkMesh::MeshAnimator* animator = mux->GetAnimator(std::string(name));
    if (!animator) return;
    if (animator == current && animator->IsPlaying()) return;
    mux->Play(animator, 0);
}

void Passenger::OnMeshAnimatorStop(PelkMesh::MeshAnimator* animator) {
    if (!animator || !animator->IsComplete()) return;
    PelkMesh::MeshAnimatorMultiplexer* mux = Mux();
    if (!mux) return;
    PelkMesh::MeshAnimator* in = GetInAnimator(animator);
    PelkMesh::MeshAnimator* loop = GetLoopAnimator(animator);
    PelkMesh::MeshAnimator* out = GetOutAnimator(animator);
    if (in == animator && loop) {
        mux->Play(loop, 0);
        return;
    }
    if (in == animator && out) {
        mux->Play(out, 0);
        return;
    }
    if (out == animator) {
        const PassengerState rest = m_State == State::GroundInflightIdle ? State::GroundInflightIdle
                                    : Extensions::IsGround(m_State)      ? State::GroundIdle
                                                                         : State::InflightIdle;
        PlayStateAnim(rest);
    }
    if (animator == mux->GetAnimator(FastToWarpSpeed) &&
        (m_State == State::InflightFast || m_State == State::InflightVeryFast)) {
        PlayAnimator(GetAnimator(AnimationName(m_State), AnimatorKind::Loop), 0);
    }
    ExitOnAnimationComplete();
}

void Passenger::ObserveAnimators(PelkMesh::MeshAnimatorMultiplexer* mux) {
    Engine::Ref<Passenger> self(this);
    for (const Engine::Ref<PelkMesh::MeshAnimator>& ref : mux->Animators()) {
        PelkMesh::MeshAnimator* animator = ref.Get();
        if (!animator) continue;
        auto* observer = animator->GetComponent<PelkMesh::MeshAnimatorObserver>();
        if (!observer) observer = animator->GetGameObject()->AddComponent<PelkMesh::MeshAnimatorObserver>();
        // Jump and play need nothing; the stop runs the chain after whatever the template already listens for.
        PelkMesh::MeshAnimatorObserver::Delegate previous = observer->StopDelegate();
        observer->SetStopDelegate([self, previous](PelkMesh::MeshAnimator* stopped) {
            if (previous) previous(stopped);
            if (Passenger* passenger = self.Get()) passenger->OnMeshAnimatorStop(stopped);
        });
    }
}

float Passenger::CalcBoredReactionDuration() const {
    const std::string_view name = AnimationName(State::InflightBoredReaction);
    float duration = 0.0f;
    for (AnimatorKind kind : {AnimatorKind::In, AnimatorKind::Loop})
        if (const PelkMesh::MeshAnimator* animator = GetAnimator(name, kind))
            duration += std::max(0.0f, animator->Duration());
    return duration;
}

Engine::Routine Passenger::UpdateLegsAsync() {
    PlayStateAnim(State::InflightLegs);
    PelkMesh::MeshAnimatorMultiplexer* mux = Mux();
    Engine::Ref<Engine::Transform> kick(mux && mux->Animator() ? mux->Animator()->GetTransform() : nullptr);
    m_LegsScaled = {kick};
    SetHeight(kick.Get(), 1.0f);
    co_await Engine::Seconds(Engine::Random::Range(2.0f, 4.0f));
    for (float elapsed = 0.0f; elapsed < LegsSquashDuration; elapsed += Engine::Time::DeltaTime()) {
        SetHeight(kick.Get(), Engine::Mathf::Lerp(LegsSquashedHeight, 1.0f, 1.0f - elapsed / LegsSquashDuration));
        co_await Engine::NextFrame();
    }
    PlayStateAnim(State::InflightDizzy);
    SetHeight(kick.Get(), 1.0f);
    mux = Mux();
    Engine::Ref<Engine::Transform> dizzy(mux && mux->Animator() ? mux->Animator()->GetTransform() : nullptr);
    m_LegsScaled = {dizzy};
    SetHeight(dizzy.Get(), LegsSquashedHeight);
    for (float elapsed = 0.0f; elapsed < LegsRegrowDuration; elapsed += Engine::Time::DeltaTime()) {
        SetHeight(dizzy.Get(), Engine::Mathf::Lerp(LegsSquashedHeight, 1.0f, elapsed / LegsRegrowDuration));
        co_await Engine::NextFrame();
    }
    SetHeight(dizzy.Get(), 1.0f);
    m_LegsScaled.clear();
}

void Passenger::RestoreLegsScale() {
    for (const Engine::Ref<Engine::Transform>& transform : m_LegsScaled)
        SetHeight(transform.Get(), 1.0f);
    m_LegsScaled.clear();
}

// Loading --------------------------------------------------------------------------------------------------------

void Passenger::LoadMuxGround() {
    SetGroundProxyEnabled(!m_MuxGround);
    if (m_MuxGround || Routines().IsRunningCoroutine(LoadMuxGroundKey)) return;
    Routines().StartCoroutine(LoadMuxGroundKey, LoadMuxAsync(true));
}

void Passenger::LoadMuxInflight() {
    if (Routines().IsRunningCoroutine(LoadMuxGroundKey)) {
        Routines().StopCoroutine(LoadMuxGroundKey);
        ReleaseLoadLock();
    }
    if (m_MuxInflight || Routines().IsRunningCoroutine(LoadMuxInflightKey)) return;
    Routines().StartCoroutine(LoadMuxInflightKey, LoadMuxAsync(false));
}

PelkMesh::MeshAnimatorMultiplexer* Passenger::Instantiate(const Engine::GameObject* original) {
    Engine::GameObject* instance = Engine::Object::Instantiate(original, Transform());
    Utility::AerivoExtensions::AffixTo(instance->GetTransform(), Transform());
    auto* mux = instance->GetComponent<PelkMesh::MeshAnimatorMultiplexer>();
    if (!mux) {
        Engine::Log::ErrorFormat(this, "Animation set {0} of passenger {1} has no animation multiplexer",
                                 original->Name(), GetGameObject()->Name());
        Engine::Object::Destroy(instance);
        return nullptr;
    }
    ObserveAnimators(mux);
    return mux;
}

Engine::Routine Passenger::LoadMuxAsync(bool ground) {
    while (s_ResourceLoadLock && s_ResourceLoadLock.Get() != this)
        co_await Engine::NextFrame();
    // The ground set is of no use any more to a passenger that has left the ground meanwhile.
    if (ground && !Extensions::IsGround(m_State)) co_return;
    s_ResourceLoadLock = this;
    co_await Engine::NextFrame();

    Engine::Asset<Engine::GameObject> original = ground ? m_PrefabMuxGround : m_PrefabMuxInflight;
    const Engine::Asset<PelkCore::Resources::ResourceReference> resource =
        ground ? m_ResourceMuxGround : m_ResourceMuxInflight;
    if (!original && resource) {
        const auto request =
            PelkCore::Resources::ResourceReferenceLoader::LoadAsync<Engine::GameObject>(resource.get());
        co_await request;
        original = request->AssetAs<Engine::GameObject>();
    }
    if (PelkMesh::MeshAnimatorMultiplexer* mux = original ? Instantiate(original.get()) : nullptr) {
        if (ground)
            OnMuxGroundLoaded(mux);
        else
            OnMuxInflightLoaded(mux);
    }
    ReleaseLoadLock();
}

void Passenger::OnMuxGroundLoaded(PelkMesh::MeshAnimatorMultiplexer* mux) {
    m_MuxGround = mux;
    SetGroundProxyEnabled(false);
    if (Extensions::IsGround(m_State)) {
        if (m_MuxInflight) m_MuxInflight->GetGameObject()->SetActive(false);
        UpdateFullBounds(mux);
        PlayStateAnim(m_State);
    } else if (m_MuxInflight) {
        mux->GetGameObject()->SetActive(false);
    } else if (PelkMesh::MeshAnimator* seated = mux->GetAnimator(AnimationName(State::GroundInflightIdle).data())) {
        mux->Play(seated, 0);
    }
}

void Passenger::OnMuxInflightLoaded(PelkMesh::MeshAnimatorMultiplexer* mux) {
    m_MuxInflight = mux;
    if (m_State == State::InflightLoading)
        SetState(State::InflightIdle);
    else
        mux->GetGameObject()->SetActive(false);
}

bool Passenger::GroundProxyEnabled() const {
    return m_GroundProxy && m_GroundProxy->GetGameObject()->ActiveSelf();
}

void Passenger::SetGroundProxyEnabled(bool enabled) {
    Engine::Transform* proxy = m_GroundProxy.Get();
    if (!proxy) return;
    if (enabled == proxy->GetGameObject()->ActiveSelf() && m_FullBoundsTransform) return;
    proxy->GetGameObject()->SetActive(enabled);
    if (enabled) UpdateFullBounds(proxy->GetGameObject());
}

// Bounds ---------------------------------------------------------------------------------------------------------

Engine::Bounds Passenger::FullBounds() const {
    const Engine::Transform* space = m_FullBoundsTransform.Get();
    if (!space) return m_FullBounds;
    return Engine::Bounds(space->TransformPoint(m_FullBounds.center), m_FullBounds.Size());
}

void Passenger::UpdateFullBounds(PelkMesh::MeshAnimatorMultiplexer* mux) {
    if (mux) UpdateFullBounds(Utility::AerivoExtensions::CalcFullBounds(mux), mux->GetTransform());
}

void Passenger::UpdateFullBounds(Engine::GameObject* object) {
    if (object)
        UpdateFullBounds(Utility::AerivoExtensions::CalculateRendererBounds<Engine::MeshRenderer>(object),
                         object->GetTransform());
}

void Passenger::UpdateFullBounds(const Engine::Bounds& worldBounds, Engine::Transform* space) {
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
    if (PelkTouch::TouchArea* area = TouchArea()) m_Bounds = area->CalculateRendererBounds();
}

// Lifecycle ------------------------------------------------------------------------------------------------------

void Passenger::OnDisable() {
    ReleaseLoadLock();
}

void Passenger::Start() {
    if (m_State == State::Unknown) SetState(State::GroundIdle);
}

void Passenger::OnDestroy() {
    LeaveDepthGroup();
    ReleaseLoadLock();
}

void Passenger::Update() {
    UpdateBounds();
    switch (m_State) {
        case State::InflightIdle:
            UpdateFlightSpeed();
            if (m_State == State::InflightIdle) UpdateIdle();
            break;
        case State::InflightBored: {
            PlaneController* plane = m_Seat ? m_Seat->Plane() : nullptr;
            if ((plane && plane->IsInUse()) || StateTime() > 3.0f) SetState(State::InflightIdle);
            break;
        }
        case State::InflightFast:
        case State::InflightVeryFast:
            UpdateFlightSpeed();
            break;
        case State::InflightBoredReaction:
            if (StateTime() > m_BoredReactionDuration) SetState(State::InflightIdle);
            break;
        case State::GroundPickup:
            if (m_Touch && !m_Touch->IsTap()) UpdateDrag();
            break;
        case State::GroundDropOnGround:
            UpdateReturnToButton();
            break;
        case State::GroundDropInPlane:
            UpdateDropInPlane();
            break;
        default:
            break;
    }
    UpdateLean();
}

// Ground handling ------------------------------------------------------------------------------------------------

PelkTouch::Touch* Passenger::Touch() const {
    return m_Touch.get();
}

bool Passenger::IsBeingThrown() const {
    return m_Velocity.SqrMagnitude() > 1.0f;
}

PassengerSeat* Passenger::NearestEmptySeat() {
    PlaneController* plane = PlaneController::Current();
    if (!plane) return nullptr;
    const Engine::Vector2 position = Position();
    PassengerSeat* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const Engine::Ref<PassengerSeat>& ref : plane->Seats()) {
        PassengerSeat* seat = ref.Get();
        if (!seat || !seat->IsEmpty()) continue;
        const Engine::Vector3 at = seat->Transform()->Position();
        const float distance = (Engine::Vector2(at.x, at.y) - position).SqrMagnitude();
        if (!nearest || distance < nearestDistance) {
            nearest = seat;
            nearestDistance = distance;
        }
    }
    return nearest;
}

Engine::Vector3 Passenger::GetThrowVelocity(const Engine::Vector3& current, const Engine::Vector3& target,
                                            float clearance) {
    const float g = std::abs(Engine::Physics2D::Gravity().y);
    // Without vertical gravity there is no hop to aim: standing still beats a velocity of NaN.
    if (g == 0.0f) return Engine::Vector3::Zero();
    const Engine::Vector3 d = target - current;
    const float rise = d.y > 0.0f ? d.y + clearance : clearance;
    const float up = std::sqrt(2.0f * g * rise);
    const float fall = d.y > 0.0f ? clearance : clearance - d.y;
    const float time = up / g + std::sqrt(2.0f * fall / g);
    if (time == 0.0f) return Engine::Vector3(0.0f, up, 0.0f);
    return Engine::Vector3(d.x / time, up, d.z / time);
}

bool Passenger::IsVisible() {
    Engine::Camera* camera = Camera();
    if (!camera) return false;
    const float depth = Transform()->Position().z - camera->GetTransform()->Position().z;
    const Engine::Vector3 a = camera->ViewportToWorldPoint(Engine::Vector3(0.0f, 0.0f, depth));
    const Engine::Vector3 c = camera->ViewportToWorldPoint(Engine::Vector3(1.0f, 1.0f, depth));
    const Engine::Vector3 min = m_Bounds.Min();
    const Engine::Vector3 max = m_Bounds.Max();
    return c.x > min.x && a.x < max.x && c.y > min.y && a.y < max.y;
}

float Passenger::GroundLevel() {
    Terrain::WorldController* world = Terrain::WorldController::Current();
    const float ground = world ? world->GroundLevel() : 0.0f;
    return ground - (m_Bounds.center.y - Transform()->Position().y) + m_Bounds.extents.y;
}

float Passenger::GroundLevelFullBounds() {
    Terrain::WorldController* world = Terrain::WorldController::Current();
    const float ground = world ? world->GroundLevel() : 0.0f;
    const Engine::Bounds full = FullBounds();
    return ground - (full.center.y - Transform()->Position().y) + full.extents.y;
}

void Passenger::ReappearOnButton() {
    if (PassengerManager* manager = PassengerManager::Current()) manager->PutBackOnButton(this);
    SetState(State::GroundWave);
    Routines().StopCoroutine(ReappearKey);
    Routines().StartCoroutine(ReappearKey, ReappearAsync());
}

Engine::Routine Passenger::DelayedGroundPickupAsync(PassengerState) {
    while (m_State == State::GroundPickup && m_Touch && m_Touch->IsTap())
        co_await Engine::NextFrame();
    if (m_State != State::GroundPickup || !m_Touch) co_return;
    if (PassengerManager* manager = PassengerManager::Current())
        if (Utility::DepthGroup* group = manager->DepthGroupDrag()) group->AddElement(this);
    if (PlaneController* plane = PlaneController::Current()) plane->OnDragPassengerStart(this);
    if (PelkAudio::AudioSet* audio = Audio()) audio->Play(SoundPickup);
    PlayStateAnim(State::GroundPickup);
}

Engine::Routine Passenger::ReappearAsync() {
    const Engine::Vector3 size = Transform()->LocalScale();
    Transform()->SetLocalScale(Engine::Vector3(0.01f, 0.01f, 0.01f));
    while (std::abs(Transform()->LocalScale().x - size.x) > 0.01f) {
        co_await Engine::NextFrame();
        const Engine::Vector3 scale = Transform()->LocalScale();
        Transform()->SetLocalScale(scale + (size - scale) * Engine::Mathf::Clamp01(8.0f * Engine::Time::DeltaTime()));
    }
    Transform()->SetLocalScale(size);
}

void Passenger::UpdateDrag() {
    const float dt = Engine::Time::DeltaTime();
    const Engine::Vector3 target = ScreenToWorld(m_Touch->Position());
    const Engine::Vector3 grab = Transform()->TransformPoint(Engine::Vector3(m_TouchOffset.x, m_TouchOffset.y, 0.0f));
    m_Velocity += Engine::Vector3(target.x - grab.x, target.y - grab.y, 0.0f) * 6.0f;
    m_Velocity.z = 0.0f;
    m_Velocity = m_Velocity * Engine::Mathf::Clamp01(1.0f - 20.0f * dt);
    Engine::Vector2 position = Position() + Engine::Vector2(m_Velocity.x, m_Velocity.y) * dt;
    const float floor = GroundLevelFullBounds();
    if (position.y < floor) {
        m_Velocity = Engine::Vector3(m_Velocity.x, std::max(m_Velocity.y, 0.0f), 0.0f);
        position.y = floor;
    }
    SetPosition(position);
}

void Passenger::UpdateReturnToButton() {
    UpdatePhysics();
    if (!IsVisible()) ReappearOnButton();
}

void Passenger::UpdateDropInPlane() {
    PassengerSeat* seat = m_Seat.Get();
    if (!seat) {
        SetState(State::GroundDropOnGround);
        return;
    }
    UpdatePhysics();
    const Engine::Vector3 position = Transform()->Position();
    const Engine::Vector3 target = seat->Transform()->Position();
    if ((position - target).SqrMagnitude() < 0.0025f || (m_Velocity.y < 0.0f && position.y < target.y))
        SetState(State::GroundInflightIdle);
}

void Passenger::UpdatePhysics() {
    const float dt = Engine::Time::DeltaTime();
    Engine::Vector3 position = Transform()->Position();
    if (std::abs(position.y - GroundLevel()) <= 0.001f && m_Velocity.SqrMagnitude() <= 0.01f) return;
    const Engine::Vector2 gravity = Engine::Physics2D::Gravity();
    m_Velocity += Engine::Vector3(gravity.x * dt, gravity.y * dt, 0.0f);
    position += m_Velocity * dt;
    Transform()->SetPosition(position);
}

Engine::Vector3 Passenger::ScreenToWorld(const Engine::Vector2& screenPoint) {
    const Engine::Vector3 position = Transform()->Position();
    Engine::Camera* camera = Camera();
    if (!camera) return position;
    const float depth = position.z - camera->GetTransform()->Position().z;
    return camera->ScreenToWorldPoint(Engine::Vector3(screenPoint.x, screenPoint.y, depth));
}

// In flight ------------------------------------------------------------------------------------------------------

void Passenger::UpdateFlightSpeed() {
    PlaneController* plane = PlaneController::Current();
    if (!plane) return;
    const Engine::Vector2 velocity = plane->Velocity();
    while (m_SpeedTrackingQueue.size() > 19)
        m_SpeedTrackingQueue.pop_front();
    m_SpeedTrackingQueue.push_back(velocity.Magnitude());
    if (StateTime() <= 1.0f) return;

    const float average = std::accumulate(m_SpeedTrackingQueue.begin(), m_SpeedTrackingQueue.end(), 0.0f) /
                          static_cast<float>(m_SpeedTrackingQueue.size());
    const float a = plane->Acceleration();
    const float s = plane->ActiveFlightSpeed();
    // A standing plane has no direction: (0, 0), so it never counts as diving.
    const float dy = velocity.Normalized().y;
    const float vy = velocity.y;
    switch (m_State) {
        case State::InflightIdle:
            if (a > 0.1f && average > 2.2f * s)
                SetState(State::InflightVeryFast);
            else if (dy < -0.766f && a > 0.5f && average > 1.9f * s)
                SetState(State::InflightFast);
            break;
        case State::InflightFast:
            if (a > 0.1f && average > 2.2f * s)
                SetState(State::InflightVeryFast);
            else if (!(vy < 0.0f && (a >= 0.01f || average >= 1.7f * s)))
                SetState(State::InflightIdle);
            break;
        case State::InflightVeryFast:
            if (a < 0.0f && average < 1.7f * s)
                SetState(State::InflightIdle);
            else if (a < 0.0f && average < 2.0f * s)
                SetState(State::InflightFast);
            break;
        default:
            break;
    }
}

void Passenger::UpdateIdle() {
    PlaneController* plane = m_Seat ? m_Seat->Plane() : nullptr;
    if (!plane) return;
    if (plane->IsInUse()) {
        RestartIdleTimeout();
    } else if (Engine::Time::Time() > m_IdleTimeoutTime) {
        RestartIdleTimeout();
        PickRandomState(IdleTimeoutStates);
    }
}

void Passenger::UpdateLean() {
    float target = 0.0f;
    if (PlaneController* plane = PlaneController::Current()) {
        float a = plane->Acceleration();
        if (plane->IsThrottleOn()) a = std::max(a, 0.0f);
        if (a > 0.0f)
            target = Engine::Mathf::Lerp(0.0f, m_LeanRange.y, Engine::Mathf::InverseLerp(0.0f, m_LeanAccelRange.y, a));
        else
            target = Engine::Mathf::Lerp(m_LeanRange.x, 0.0f, Engine::Mathf::InverseLerp(m_LeanAccelRange.x, 0.0f, a));
    }
    const float dt = Engine::Time::DeltaTime();
    m_LeanVelocity =
        (target - m_LeanAngle) * m_LeanScale + m_LeanVelocity * Engine::Mathf::Clamp01(1.0f - m_LeanDampScale * dt);
    m_LeanAngle = Engine::Mathf::Clamp(m_LeanAngle + m_LeanVelocity * dt, m_LeanRange.x, m_LeanRange.y);
    SetRotation(m_LeanAngle);
}

} // namespace Aerivo::Flying
