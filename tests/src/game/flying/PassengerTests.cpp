/*
 * Checks how a passenger picks its state, animation, parent and seat as its animation sets load,
 * its seat changes and its plane reports events. The name and family tests call plain functions,
 * while the others use the fixture, which builds clips in code and steps frames until a condition
 * holds. The in-flight set loads on demand, so tests that call MakeLoadedPassenger with false
 * begin with the ground set alone and meet the loading state first. Random choices are repeated
 * many times and compared as sets of states or as shares. Where an outcome depends on the starting
 * state, that state is set again before each try.
 */
#include "PassengerTest.h"

#include "src/audio/AudioSet.h"
#include "src/audio/AudioSetElement.h"
#include "src/game/flying/PassengerStateExtensions.h"

#include "engine/audio/AudioClip.h"

#include <map>
#include <set>

namespace {

using namespace PassengerTest;
using Reaction = PassengerReaction;
using Kind = Passenger::AnimatorKind;

// A name without one of the three endings keeps all its letters and gets the variant appended, so
// FlyingIdle becomes FlyingIdleOut. LoopIn loses just its last two letters and becomes LoopOut,
// and the bare name In is nothing but an ending, so Loop alone remains.
TEST(PassengerNames, VariantsReplaceTheEndingInOutOrLoop) {
    struct Case {
        const char* name;
        Kind kind;
        const char* variant;
    };
    const Case cases[] = {
        {"BoredIn", Kind::Loop, "BoredLoop"},
        {"BoredIn", Kind::Out, "BoredOut"},
        {"BoredLoop", Kind::In, "BoredIn"},
        {"KickLoop", Kind::Out, "KickOut"},
        {"FlyingIdle", Kind::Out, "FlyingIdleOut"},
        {"SplatOut", Kind::In, "SplatIn"},
        {"FastToWarpSpeed", Kind::Loop, "FastToWarpSpeedLoop"},
        // Only one ending goes, "In" first.
        {"LoopIn", Kind::Out, "LoopOut"},
        {"In", Kind::Loop, "Loop"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Passenger::AnimationVariant(c.name, c.kind), c.variant) << c.name;
}

// GroundInflightIdle counts as a ground state despite its name, and InflightLoading already counts
// as in flight although nothing of that set can be shown yet. Being on the button is narrower than
// being on the ground: a picked-up or seated passenger is off it.
TEST(PassengerNames, FamiliesSplitAtTheSeatedAndTheLoadingState) {
    using E = PassengerStateExtensions;
    struct Case {
        State state;
        bool ground, inflight, interrupting, onButton;
    };
    const Case cases[] = {
        {State::Unknown, false, false, false, false},
        {State::GroundIdle, true, false, false, true},
        {State::GroundWave, true, false, false, true},
        {State::GroundPickup, true, false, false, false},
        {State::GroundInflightIdle, true, false, false, false},
        {State::InflightLoading, false, true, false, false},
        {State::InflightSplat, false, true, true, false},
        {State::InflightLegs, false, true, true, false},
        {State::InflightBoredReaction, false, true, false, false},
    };
    for (const Case& c : cases) {
        const int value = static_cast<int>(c.state);
        EXPECT_EQ(E::IsGround(c.state), c.ground) << value;
        EXPECT_EQ(E::IsInflight(c.state), c.inflight) << value;
        EXPECT_EQ(E::IsInterrupting(c.state), c.interrupting) << value;
        EXPECT_EQ(E::IsOnButton(c.state), c.onButton) << value;
    }
    EXPECT_EQ(Passenger::AnimationName(State::InflightLoading), "");
    // Bored opens with its In clip, while the legs go straight to the loop, as the in-flight set
    // has a KickLoop but no KickIn.
    EXPECT_EQ(Passenger::AnimationName(State::InflightBoredReaction), "BoredIn");
    EXPECT_EQ(Passenger::AnimationName(State::InflightLegs), "KickLoop");
}

using PassengerStateTest = PassengerTest::PassengerTest;

TEST_F(PassengerStateTest, ANewPassengerStandsIdleOnItsProxyUntilItsGroundSetArrives) {
    Passenger* passenger = MakePassenger();
    // The passenger takes its first state when it starts, which happens in the first step, not
    // when the component is added.
    EXPECT_EQ(passenger->State(), State::Unknown);
    Step();
    EXPECT_EQ(passenger->State(), State::GroundIdle);
    EXPECT_TRUE(passenger->GroundProxyEnabled());
    EXPECT_EQ(passenger->MuxGround(), nullptr);
    // StepUntil gives the number of frames it took, 0 included, or -1 on giving up, so a result of
    // at least 0 means that the condition was met.
    ASSERT_GE(StepUntil([&] { return passenger->MuxGround() != nullptr; }, 10), 0);
    EXPECT_FALSE(passenger->GroundProxyEnabled());
    EXPECT_EQ(Playing(passenger), "StandIdle");
    EXPECT_EQ(passenger->MuxGround()->GetTransform()->Parent(), passenger->GetTransform());
    EXPECT_EQ(passenger->MuxInflight(), nullptr) << "the in-flight set waits until it is needed";
    // The lock is reached through the class, not through one passenger, so it has to be null again
    // once a load is over.
    EXPECT_EQ(Passenger::ResourceLoadLock(), nullptr);
}

TEST_F(PassengerStateTest, AnInflightStateBeforeTheInflightSetParksInLoadingAndThenIdles) {
    Passenger* passenger = MakeLoadedPassenger(false);
    // Neither request gets past the loading state. The later one does not replace the earlier one
    // either, since no wish is kept: the passenger goes to idle when the set arrives.
    passenger->SetState(State::InflightWee);
    EXPECT_EQ(passenger->State(), State::InflightLoading);
    passenger->SetState(State::InflightYay);
    EXPECT_EQ(passenger->State(), State::InflightLoading);
    // Taken while parked, so that a later start time shows that idle was really entered as a new
    // state.
    const float entered = passenger->StateStartTime();
    ASSERT_GE(StepUntil([&] { return passenger->MuxInflight() != nullptr; }, 10), 0);
    EXPECT_EQ(passenger->State(), State::InflightIdle) << "not the state asked for";
    EXPECT_GT(passenger->StateStartTime(), entered);
    EXPECT_EQ(Playing(passenger), "FlyingIdle");
    // The ground set has to be switched off when the in-flight set takes over, or both bodies
    // would be drawn at once.
    EXPECT_FALSE(passenger->MuxGround()->GetGameObject()->ActiveSelf());
}

TEST_F(PassengerStateTest, TakeOffSeatsAHoppingPassengerAtOnceAndFliesItOff) {
    Passenger* passenger = MakeLoadedPassenger(false);
    Plane plane = MakePlane();
    // Assigning the seat and sitting in it are two steps. During the hop the passenger already
    // knows its seat but is not yet seated.
    plane.seat->SetPassenger(passenger);
    EXPECT_EQ(passenger->State(), State::GroundDropInPlane);
    EXPECT_EQ(passenger->Seat(), plane.seat);
    EXPECT_FALSE(passenger->IsSeated());

    // No frame passes between this call and the checks on parent and position, so the rest of the
    // hop is cut short inside the call. The in-flight set is not there yet, hence loading first
    // and idle a few frames later.
    passenger->OnPlaneDidChangeState(plane.controller, PlaneControllerState::TakingOff);
    EXPECT_EQ(passenger->GetTransform()->Parent(), plane.seat->GetTransform());
    EXPECT_EQ(passenger->GetTransform()->LocalPosition(), Engine::Vector3::Zero());
    EXPECT_EQ(passenger->State(), State::InflightLoading);
    EXPECT_TRUE(passenger->IsSeated());
    ASSERT_GE(StepUntil([&] { return passenger->State() == State::InflightIdle; }, 10), 0);
}

TEST_F(PassengerStateTest, SeatsHandTheirPassengerOverAndUnseatedOnesLeaveThePlane) {
    Passenger* passenger = MakeLoadedPassenger(false);
    auto* audio = passenger->GetGameObject()->AddComponent<PelkAudio::AudioSet>();
    Engine::GameObject* place = Engine::GameObject::Create(Passenger::SoundPlace);
    place->GetTransform()->SetParent(passenger->GetTransform(), false);
    // 4800 samples on one channel at 48000 per second last 0.1 s. No frame passes between the
    // landing in the seat and the check, so the sound is still playing then.
    place->AddComponent<PelkAudio::AudioSetElement>()->SetAudioClip(
        Engine::AudioClip::Create("pop", std::vector<float>(4800, 0.1f), 1, 48000));
    // The passenger gets a parent before it is given a seat, so the checks below can tell a return
    // to that parent from merely being detached.
    Engine::Transform* home = Engine::GameObject::Create("Button")->GetTransform();
    passenger->GetTransform()->SetParent(home, true);
    Plane plane = MakePlane();
    plane.seat->SetPassenger(passenger);
    EXPECT_FALSE(audio->IsPlaying(Passenger::SoundPlace));
    // Setting the state by hand saves waiting for the hop to end. Entering it attaches the
    // passenger to the seat and starts the sound, which was silent while the seat was merely
    // assigned.
    passenger->SetState(State::GroundInflightIdle);
    ASSERT_EQ(passenger->GetTransform()->Parent(), plane.seat->GetTransform());
    EXPECT_TRUE(audio->IsPlaying(Passenger::SoundPlace));

    // A second seat is refused while it has one.
    auto* other = Engine::GameObject::Create("Other seat")->AddComponent<PassengerSeat>();
    passenger->WasAssignedSeat(other);
    EXPECT_EQ(passenger->Seat(), plane.seat);
    // A notice from a seat the passenger does not hold must be ignored, or a stranger could throw
    // it out of its own.
    passenger->WasUnseated(other);
    EXPECT_EQ(passenger->Seat(), plane.seat);

    // Here the seat lets go of the passenger. Further down the passenger leaves by itself, and the
    // seat must learn of it, so both directions of the link are covered.
    plane.seat->SetPassenger(nullptr);
    EXPECT_EQ(passenger->Seat(), nullptr);
    EXPECT_EQ(passenger->State(), State::GroundDropOnGround);
    EXPECT_EQ(passenger->GetTransform()->Parent(), home);

    // A seated passenger picked up leaves its seat empty.
    plane.seat->SetPassenger(passenger);
    passenger->SetState(State::GroundInflightIdle);
    passenger->SetState(State::GroundPickup);
    EXPECT_TRUE(plane.seat->IsEmpty());
    EXPECT_EQ(passenger->Seat(), nullptr);
    EXPECT_EQ(passenger->GetTransform()->Parent(), home);
}

TEST_F(PassengerStateTest, FlyingMakesAnIdlePassengerCelebrateAndLeavesOthersBe) {
    Passenger* passenger = MakeLoadedPassenger();
    Plane plane = MakePlane();
    // Sixty draws are ample for five outcomes: if they were equally likely, a given one would be
    // missed with a chance of 0.8 to the power of 60, about 1.5 in a million.
    std::set<State> seen;
    for (int i = 0; i < 60; ++i) {
        // Back to idle before each draw, as a passenger already celebrating would keep its state
        // and the later draws would show nothing new.
        passenger->SetState(State::InflightIdle);
        passenger->OnPlaneDidChangeState(plane.controller, PlaneControllerState::Flying);
        seen.insert(passenger->State());
    }
    EXPECT_EQ(seen, (std::set<State>{State::InflightWee, State::InflightExcited, State::InflightYay,
                                     State::InflightDizzy, State::InflightWave}));

    for (PlaneControllerState planeState : {PlaneControllerState::TakingOff, PlaneControllerState::Flying,
                                            PlaneControllerState::Landing, PlaneControllerState::Idle}) {
        passenger->SetState(State::InflightWee);
        passenger->OnPlaneDidChangeState(plane.controller, planeState);
        EXPECT_EQ(passenger->State(), State::InflightWee) << static_cast<int>(planeState);
    }
    // Idling alone is not enough to set off a celebration: the plane's landing leaves even an idle
    // passenger as it is.
    passenger->SetState(State::InflightIdle);
    passenger->OnPlaneDidChangeState(plane.controller, PlaneControllerState::Landing);
    EXPECT_EQ(passenger->State(), State::InflightIdle);
}

TEST_F(PassengerStateTest, TornadoAndRollsRerollWhateverThePassengerDoes) {
    Passenger* passenger = MakeLoadedPassenger();
    Plane plane = MakePlane();
    // Taken in turn, so each start gets 100 of the 400 trials. Eat and Splat are among them
    // because these events do not wait for the passenger to idle.
    const State starts[] = {State::InflightIdle, State::InflightEat, State::InflightSplat, State::InflightFast};
    constexpr int Trials = 400;

    std::map<State, int> tornado;
    for (int i = 0; i < Trials; ++i) {
        passenger->SetState(starts[i % 4]);
        passenger->OnPlaneDidChangeState(plane.controller, PlaneControllerState::Tornado);
        ++tornado[passenger->State()];
    }
    // Gathered before the share is looked up, since operator[] on a map adds a missing key with a
    // count of 0.
    std::set<State> tornadoStates;
    for (const auto& [state, count] : tornado)
        tornadoStates.insert(state);
    EXPECT_EQ(tornadoStates, (std::set<State>{State::InflightWee, State::InflightDizzy, State::InflightExcited,
                                              State::InflightShocked}));
    // Dizzy holds 2 of 5 shares and the other three states one each. Over 400 trials the spread of
    // a share of 0.4 is about 0.025, so the tolerance of 0.08 is a little over three times that.
    EXPECT_NEAR(tornado[State::InflightDizzy] / double(Trials), 0.4, 0.08) << "dizzy is twice as likely";

    std::map<State, int> rolls;
    for (int i = 0; i < Trials; ++i) {
        passenger->SetState(starts[i % 4]);
        passenger->OnPlaneDidRoll(plane.controller);
        ++rolls[passenger->State()];
    }
    std::set<State> rollStates;
    for (const auto& [state, count] : rolls)
        rollStates.insert(state);
    EXPECT_EQ(rollStates,
              (std::set<State>{State::InflightWee, State::InflightWave, State::InflightExcited, State::InflightYay,
                               State::InflightShocked, State::InflightDizzy, State::InflightLegs}));
    // Legs and wave have one share of 11 each, which leaves 9 for the other five states. The
    // spread here is about 0.014, so 0.05 leaves ample room.
    EXPECT_NEAR(rolls[State::InflightLegs] / double(Trials), 1.0 / 11, 0.05);
    EXPECT_NEAR(rolls[State::InflightWave] / double(Trials), 1.0 / 11, 0.05);
}

TEST_F(PassengerStateTest, ReactionsActWhenForcedOrIdlingAndPickFromTheAuthoredList) {
    Passenger* passenger = MakeLoadedPassenger();
    // One list per reaction, found at the index of its enum value. A list with a single state
    // makes the random pick predictable.
    std::vector<Passenger::PassengerStateList> lists(8);
    lists[static_cast<size_t>(Reaction::Happy)].m_States = {State::InflightYay};
    lists[static_cast<size_t>(Reaction::Scared)].m_States = {State::InflightShocked};
    lists[static_cast<size_t>(Reaction::Excited)].m_States = {State::InflightExcited};
    // Unknown is no state to enter: when it is picked the passenger stays as it was, even if the
    // reaction is forced.
    lists[static_cast<size_t>(Reaction::Eat)].m_States = {State::Unknown};
    passenger->SetReactionStates(lists); // Splat and Surprised empty, Bored beyond the list

    struct Case {
        State start;
        Reaction reaction;
        bool force;
        State expected;
        bool noSplat;
    };
    const Case cases[] = {
        {State::InflightIdle, Reaction::Happy, false, State::InflightYay, false},
        {State::InflightBored, Reaction::Scared, false, State::InflightShocked, false},
        {State::InflightFast, Reaction::Happy, false, State::InflightYay, false},
        {State::InflightVeryFast, Reaction::Excited, false, State::InflightExcited, false},
        {State::InflightWave, Reaction::Happy, false, State::InflightWave, false},
        {State::InflightDizzy, Reaction::Scared, false, State::InflightDizzy, false},
        {State::InflightWave, Reaction::Happy, true, State::InflightYay, false},
        {State::InflightIdle, Reaction::Eat, true, State::InflightIdle, false},
        {State::InflightIdle, Reaction::Surprised, true, State::InflightIdle, false},
        {State::InflightIdle, Reaction::Bored, true, State::InflightIdle, false},
        {State::InflightIdle, Reaction::Splat, true, State::InflightIdle, true},
        {State::InflightWave, Reaction::Splat, false, State::InflightWave, true},
    };
    // Idle, bored and the two fast states give way to an unforced reaction, while wave and dizzy
    // have to be forced. The logs are cleared for each case so that the count covers one reaction
    // alone. An empty splat list is reported whether or not the reaction was forced.
    for (const Case& c : cases) {
        passenger->SetState(c.start);
        ClearLogs();
        passenger->DoReaction(c.reaction, c.force);
        EXPECT_EQ(passenger->State(), c.expected) << static_cast<int>(c.start) << " " << static_cast<int>(c.reaction);
        EXPECT_EQ(CountLogs(Engine::LogType::Log, "No splat"), c.noSplat ? 1u : 0u) << static_cast<int>(c.reaction);
    }
    bool contextIsPassenger = false;
    passenger->DoReaction(Reaction::Splat, true);
    for (const Engine::LogMessage& message : Logs())
        if (message.message == "No splat") contextIsPassenger = message.context == passenger;
    EXPECT_TRUE(contextIsPassenger);

    // With a state in its list, the same forced reaction now enters it from a wave and logs no
    // message.
    lists[static_cast<size_t>(Reaction::Splat)].m_States = {State::InflightSplat};
    passenger->SetReactionStates(lists);
    passenger->SetState(State::InflightWave);
    ClearLogs();
    passenger->DoReaction(Reaction::Splat, true);
    EXPECT_EQ(passenger->State(), State::InflightSplat);
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "No splat"), 0u);

    // With no lists at all each index lies beyond the end, and even a forced reaction must do
    // nothing.
    passenger->SetReactionStates({});
    passenger->SetState(State::InflightIdle);
    passenger->DoReaction(Reaction::Happy, true);
    EXPECT_EQ(passenger->State(), State::InflightIdle);
}

TEST_F(PassengerStateTest, OnlyAnIdlePassengerOnItsButtonFidgetsAndTakesBothTurns) {
    Passenger* passenger = MakeLoadedPassenger(false);
    std::set<State> seen;
    // Two timeouts are enough to see both fidgets, so the choice takes turns instead of being
    // drawn at random. Which one comes first is left open.
    for (int i = 0; i < 2; ++i) {
        passenger->SetState(State::GroundIdle);
        passenger->DoGroundIdleTimeout();
        seen.insert(passenger->State());
    }
    EXPECT_EQ(seen, (std::set<State>{State::GroundBored, State::GroundWave}));
    // Both fidget clips are 5 frames at 10 per second, thus 0.5 s or about 30 steps, well inside
    // the limit of 120.
    ASSERT_GE(StepUntil([&] { return passenger->State() == State::GroundIdle; }, 120), 0) << "back once it ends";
    EXPECT_EQ(Playing(passenger), "StandIdle");

    passenger->SetState(State::GroundPickup);
    passenger->DoGroundIdleTimeout();
    EXPECT_EQ(passenger->State(), State::GroundPickup);
}

} // namespace
