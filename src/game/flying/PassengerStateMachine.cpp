/*
 * Drives a passenger through its ground, loading and inflight states. Seat and plane events,
 * reactions, idle timeouts and finished animations choose a state, and SetState carries out the
 * change: the old state cleans up in OnStateWillChange, m_State is replaced, then OnStateDidChange
 * releases the seat if needed and EnterState prepares the new state. Inflight states need the
 * inflight multiplexer, so until it exists a request for one becomes InflightLoading. Entering a
 * state can itself call SetState, so changes may nest.
 */
#include "src/game/flying/Passenger.h"

#include "src/audio/AudioSet.h"
#include "src/game/flying/PassengerManager.h"
#include "src/game/flying/PassengerSeat.h"
#include "src/game/flying/PassengerStateExtensions.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/utility/AerivoExtensions.h"
#include "src/game/utility/DepthGroup.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/touch/TouchArea.h"
#include "src/utils/CoroutineHelper.h"
#include "src/utils/RandomArrayIndex.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"

#include <cmath>
#include <optional>

namespace Aerivo::Flying {

namespace {

using State = Aerivo::Flying::Passenger::PassengerState;

using Extensions = PassengerStateExtensions;

// Shared by all passengers, so their idle timeouts draw from one sequence. It is built on first
// use and dropped by the static reset.
std::optional<PelkUtils::RandomArrayIndex> s_RandomGroundIdleTimeoutIndex;

void ResetStatics() {
    s_RandomGroundIdleTimeoutIndex.reset();
}
ENGINE_STATIC_RESET(ResetStatics);

const std::vector<State> GroundIdleTimeoutStates = {State::GroundBored, State::GroundWave};
const std::vector<State> TakeOffCelebrations = {State::InflightWee, State::InflightExcited, State::InflightYay,
                                                State::InflightDizzy, State::InflightWave};
// Repeated entries act as weights: InflightDizzy fills two of the five places, so it is picked
// about 40% of the time.
const std::vector<State> TornadoStates = {State::InflightWee, State::InflightDizzy, State::InflightDizzy,
                                          State::InflightExcited, State::InflightShocked};
// Weighted the same way; InflightLegs holds one place of eleven.
const std::vector<State> RollStates = {State::InflightWee,     State::InflightWee,     State::InflightWave,
                                       State::InflightExcited, State::InflightYay,     State::InflightYay,
                                       State::InflightShocked, State::InflightShocked, State::InflightDizzy,
                                       State::InflightDizzy,   State::InflightLegs};

float RandomIdleTimeout() {
    return Engine::Random::Range(4.0f, 6.0f);
}

} // namespace

// State machine --------------------------------------------------------------------------------------------------

void Passenger::SetState(PassengerState state) {
    // Replaced before the equality check, so asking for another inflight state while already
    // loading changes nothing. The state originally asked for is not kept here.
    if (Extensions::IsInflight(state) && !m_MuxInflight) state = State::InflightLoading;
    // Asking for the current state again restarts neither its animation nor its start time.
    if (state == m_State) return;
    const PassengerState old = m_State;
    OnStateWillChange(old, state);
    m_State = state;
    // Set before the new state is entered, because entering may move on to yet another state,
    // which then records its own start time.
    m_StateStartTime = Engine::Time::Time();
    OnStateDidChange(old, state);
}

void Passenger::WasAssignedSeat(PassengerSeat* seat) {
    // A passenger that already has a seat ignores a second one; it must be unseated first.
    if (HasSeat() || !seat) return;
    m_Seat = seat;
    SetState(State::GroundDropInPlane);
}

void Passenger::WasUnseated(PassengerSeat* seat) {
    // Word from a seat other than the current one is ignored.
    if (!seat || seat != m_Seat.Get()) return;
    // Cleared before the state change, so OnStateDidChange finds no seat and does not empty it a
    // second time.
    m_Seat = nullptr;
    // Only a settled passenger drops to the ground. One picked up out of the seat is already in
    // GroundPickup and stays there.
    if (m_State == State::GroundInflightIdle) SetState(State::GroundDropOnGround);
}

void Passenger::OnPlaneDidChangeState(PlaneController*, PlaneControllerState planeState) {
    switch (planeState) {
        case PlaneControllerState::TakingOff:
        case PlaneControllerState::Flying:
            // A passenger still hopping in at take-off is seated at once. Passing through
            // GroundInflightIdle affixes it to the seat before the next check, which counts that
            // state as ground, sends it on to InflightIdle.
            if (m_State == State::GroundDropInPlane && HasSeat()) SetState(State::GroundInflightIdle);
            if (Extensions::IsGround(m_State)) {
                SetState(State::InflightIdle);
                return;
            }
            // The first of these events moves a ground passenger to InflightIdle and returns
            // above. The celebration comes when a later one, such as Flying after TakingOff, finds
            // it idle there.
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
    // Unless forced, a reaction only replaces the idle, bored and speed states, so it does not cut
    // off another reaction.
    const bool acts = force || m_State == State::InflightIdle || m_State == State::InflightBored ||
                      m_State == State::InflightFast || m_State == State::InflightVeryFast;
    const auto index = static_cast<size_t>(reaction);
    if (acts && static_cast<int>(reaction) >= 0 && index < m_ReactionStates.size()) {
        const std::vector<PassengerState>& states = m_ReactionStates[index].m_States;
        if (!states.empty()) {
            const PassengerState chosen =
                states[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(states.size())))];
            // An Unknown entry leaves the state alone, so a list can make a reaction occasional:
            // two real states and one Unknown act in about two of three calls.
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
    // The list must not be empty, since the drawn number is used as an index unchecked.
    SetState(states[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(states.size())))]);
}

void Passenger::RestartIdleTimeout() {
    // Holds a point in time, not a duration: restarted at 10 s, it falls between 14 and 16 s.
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
            // The ground visuals stay up while the inflight set loads and are hidden only when an
            // inflight state takes over. Going back to a ground state keeps them.
            if (Extensions::IsInflight(newState)) {
                if (m_MuxGround) m_MuxGround->GetGameObject()->SetActive(false);
                SetGroundProxyEnabled(false);
            }
            break;
        case State::InflightLegs:
            // Stopped before the scale is restored, so the routine cannot alter it afterwards.
            Routines().StopCoroutine(UpdateLegsKey);
            RestoreLegsScale();
            break;
        default:
            break;
    }
}

void Passenger::OnStateDidChange(PassengerState oldState, PassengerState newState) {
    // Only a move from the seat to another ground state releases it; going inflight keeps both
    // seat and parent.
    if (oldState == State::GroundInflightIdle && Extensions::IsGround(newState)) {
        Transform()->SetParent(m_OriginalParent.Get(), true);
        // True when the passenger left by itself, as on a pickup. When the seat began the
        // unseating, m_Seat is already null.
        if (PassengerSeat* seat = m_Seat.Get(); seat && seat->Passenger() == this) {
            seat->OnPassengerWasUnseated(this);
            // This calls back into WasUnseated, which clears m_Seat. As m_State has already moved
            // on from GroundInflightIdle, no second state change follows.
            seat->SetPassenger(nullptr);
        }
    }
    EnterState(oldState, newState);
}

void Passenger::EnterState(PassengerState oldState, PassengerState newState) {
    // Turned off by states that must not start their regular animation on entry.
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
                // Compares squared distance, so the limit is 0.05 units: an offset of (0.03, 0.03)
                // gives 0.0018 and passes, (0.04, 0.04) gives 0.0032 and does not.
                if (manager->GetPassengerButton(this) && offset.SqrMagnitude() < 0.0025f) {
                    manager->PutBackOnButton(this);
                    SetState(State::GroundWave);
                    // The nested SetState has already entered GroundWave; going on would put the
                    // passenger into the ground depth group after it left this state.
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
            // A delayed pickup still pending is stopped first, so that only one runs, with the
            // latest old state.
            Routines().StopCoroutine(DelayedGroundPickupKey);
            Routines().StartCoroutine(DelayedGroundPickupKey, DelayedGroundPickupAsync(oldState));
            if (GroundProxyEnabled()) UpdateFullBounds(m_GroundProxy->GetGameObject());
            playAnimation = false;
            break;
        case State::GroundInflightIdle: {
            LoadMuxGround();
            if (PelkAudio::AudioSet* audio = Audio()) audio->Play(SoundPlace);
            // Recorded before the passenger is affixed to the seat; OnStateDidChange puts it back
            // under this parent when it leaves for a ground state.
            m_OriginalParent = Transform()->Parent();
            LeaveDepthGroup();
            if (PassengerSeat* seat = m_Seat.Get()) {
                Utility::AerivoExtensions::AffixTo(Transform(), seat->Transform());
                seat->OnPassengerWasSeated(this);
            }
            // Lasts only while seated on the ground; OnStateWillChange restores the default
            // priority on the way out.
            if (PelkTouch::TouchArea* area = TouchArea()) area->SetPriority(TouchPriorityInPlane);
            m_Velocity = Engine::Vector3::Zero();
            break;
        }
        case State::InflightLoading:
            LoadMuxInflight();
            break;
        case State::InflightIdle:
            // Touch stays off until GroundIdle enables the area again.
            if (PelkTouch::TouchArea* area = TouchArea()) area->SetEnabled(false);
            RestartIdleTimeout();
            break;
        case State::InflightFast:
        case State::InflightVeryFast: {
            const bool forward = newState == State::InflightVeryFast;
            // The transition plays only between the two speed states: forward from the first frame
            // when speeding up, backward from the last when slowing down. Arriving from elsewhere
            // plays the state's own animation.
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
            // The end of the hop animation is what seats the passenger; entering this state
            // affixes it to the seat and reports its arrival.
            SetState(State::GroundInflightIdle);
            break;
        default:
            if (m_State == State::InflightBored ||
                (m_State >= State::InflightDizzy && m_State <= State::InflightBoredReaction))
                SetState(State::InflightIdle);
            break;
    }
}

} // namespace Aerivo::Flying
