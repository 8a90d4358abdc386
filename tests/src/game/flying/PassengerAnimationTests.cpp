/*
 * Exercises how a passenger turns states into animations and how it gets the sets that hold them.
 * In the air several states consist of in, loop and out parts that follow one another as frames
 * are stepped, and one-off states fall back to idle by themselves. Ground sets are loaded one
 * passenger at a time under a single shared lock, with a proxy shown until the set arrives. The
 * tests often read the playing animator frame by frame, so they check the order of the parts as
 * well as the resulting state.
 */
#include "PassengerTest.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace {

using namespace PassengerTest;

class PassengerAnimationTest : public PassengerTest::PassengerTest {
public:
    // The animators the passenger shows, once per change, until the condition holds (empty when it never does).
    std::vector<std::string> ShownUntil(const Passenger* passenger, const std::function<bool()>& condition) {
        // Each frame the name is recorded before the condition is tested, so the animator that
        // fulfils it is the last entry. The same name over several frames gives one entry.
        std::vector<std::string> names;
        const int frames = StepUntil(
            [&] {
                const std::string name = Playing(passenger);
                if (names.empty() || names.back() != name) names.push_back(name);
                return condition();
            },
            120);
        // A negative count means the condition did not hold within 120 frames; the empty list then
        // matches no expected sequence.
        return frames < 0 ? std::vector<std::string>{} : names;
    }
};

TEST_F(PassengerAnimationTest, InPartsGoOnToTheirLoopOrTheirOutAndOutPartsToTheRest) {
    Passenger* passenger = MakeLoadedPassenger();

    passenger->SetState(State::InflightBored);
    EXPECT_EQ(Playing(passenger), "BoredIn");
    ASSERT_GE(StepUntil([&] { return Playing(passenger) == "BoredLoop"; }, 60), 0);
    EXPECT_EQ(passenger->State(), State::InflightBored) << "the loop changes no state";

    passenger->SetState(State::InflightIdle);
    EXPECT_EQ(ShownUntil(passenger, [&] { return Playing(passenger) == "FlyingIdle"; }),
              (std::vector<std::string>{"BoredOut", "FlyingIdle"}));
    EXPECT_EQ(passenger->State(), State::InflightIdle);

    // Eating has no loop: EatIn runs straight into EatOut, and the passenger then goes back to
    // InflightIdle without being told.
    passenger->SetState(State::InflightEat);
    EXPECT_EQ(ShownUntil(passenger, [&] { return passenger->State() == State::InflightIdle; }),
              (std::vector<std::string>{"EatIn", "EatOut", "FlyingIdle"}));
}

TEST_F(PassengerAnimationTest, AReactionDuringAnAnimationWithAnOutPlaysTheOutThenIdles) {
    Passenger* passenger = MakeLoadedPassenger();
    std::vector<Passenger::PassengerStateList> lists(3);
    // Only the third list holds a state, so the Happy reaction has a single one to choose from and
    // the expected result is fixed.
    lists[2].m_States = {State::InflightYay};
    passenger->SetReactionStates(lists);
    passenger->SetState(State::InflightBored);
    ASSERT_GE(StepUntil([&] { return Playing(passenger) == "BoredLoop"; }, 60), 0);

    passenger->DoReaction(PassengerReaction::Happy, false);
    // The new state counts at once while BoredOut is still to be played. The reaction's own
    // animation is never shown, and the passenger goes idle after the out part.
    EXPECT_EQ(passenger->State(), State::InflightYay);
    EXPECT_EQ(ShownUntil(passenger, [&] { return passenger->State() == State::InflightIdle; }),
              (std::vector<std::string>{"BoredOut", "FlyingIdle"}));
}

TEST_F(PassengerAnimationTest, SplatAndLegsCutStraightThroughAnOutPart) {
    for (State interrupting : {State::InflightSplat, State::InflightLegs}) {
        Passenger* passenger = MakeLoadedPassenger(true, "Pirrel");
        passenger->SetState(State::InflightBored);
        ASSERT_GE(StepUntil([&] { return Playing(passenger) == "BoredLoop"; }, 60), 0);
        passenger->SetState(interrupting);
        // Checked without a step in between: the animation changes inside SetState, with no
        // BoredOut first.
        EXPECT_EQ(Playing(passenger), Passenger::AnimationName(interrupting));
        Engine::Object::DestroyImmediate(passenger->GetGameObject());
    }
}

TEST_F(PassengerAnimationTest, FastToWarpSpeedRunsForwardIntoWarpSpeedAndBackwardIntoFast) {
    Passenger* passenger = MakeLoadedPassenger();
    passenger->SetState(State::InflightFast);
    EXPECT_EQ(Playing(passenger), "FastIn");
    ASSERT_GE(StepUntil([&] { return Playing(passenger) == "FastLoop"; }, 60), 0);

    struct Case {
        State to;
        int firstFrame;
        const char* loop;
    };
    // The indices 0 to 5 are the six frames of the transition. Towards warp speed it starts at 0
    // and ends at 5 - 0 = 5; back towards fast it starts at 5 and ends at 5 - 5 = 0.
    const Case cases[] = {{State::InflightVeryFast, 0, "WarpSpeedLoop"}, {State::InflightFast, 5, "FastLoop"}};
    for (const Case& c : cases) {
        passenger->SetState(c.to);
        PelkMesh::MeshAnimator* transition = Animator(passenger, Passenger::FastToWarpSpeed);
        ASSERT_EQ(Playing(passenger), Passenger::FastToWarpSpeed);
        EXPECT_EQ(transition->CurrentIndex(), c.firstFrame);
        // An index is stored when it changes, so a frame held over several steps counts once. Six
        // entries from one end to the other mean that no frame was skipped.
        std::vector<int> frames;
        ASSERT_GE(StepUntil(
                      [&] {
                          if (Playing(passenger) == Passenger::FastToWarpSpeed &&
                              (frames.empty() || frames.back() != transition->CurrentIndex()))
                              frames.push_back(transition->CurrentIndex());
                          return Playing(passenger) == c.loop;
                      },
                      90),
                  0);
        EXPECT_EQ(frames.size(), 6u);
        EXPECT_EQ(frames.back(), 5 - c.firstFrame);
        EXPECT_EQ(passenger->State(), c.to);
    }

    // Straight from idle there is no transition: the warp-speed in part runs into its loop.
    passenger->SetState(State::InflightIdle);
    passenger->SetState(State::InflightVeryFast);
    EXPECT_EQ(Playing(passenger), "WarpSpeedIn");
    ASSERT_GE(StepUntil([&] { return Playing(passenger) == "WarpSpeedLoop"; }, 60), 0);
}

TEST_F(PassengerAnimationTest, KickingLegsSquashInAnEighthAndTheDizzyPassengerRegrowsInAQuarter) {
    Passenger* passenger = MakeLoadedPassenger();
    passenger->SetState(State::InflightLegs);
    EXPECT_EQ(Playing(passenger), "KickLoop");
    Engine::Transform* kick = Animator(passenger, "KickLoop")->GetTransform();
    Engine::Transform* dizzy = Animator(passenger, "Dizzy")->GetTransform();
    const float start = Engine::Time::Time();

    // The kicking lasts between two and four seconds before the squash begins; 300 frames are five
    // seconds, enough for the longest wait.
    ASSERT_GE(StepUntil([&] { return kick->LocalScale().y < 1.0f; }, 300), 0);
    const float squashStart = Engine::Time::Time() - start;
    EXPECT_GE(squashStart, 2.0f - 1e-3f);
    EXPECT_LE(squashStart, 4.0f + 0.05f);
    float lowest = 1.0f;
    const int squash = StepUntil(
        [&] {
            lowest = std::min(lowest, kick->LocalScale().y);
            return Playing(passenger) == "Dizzy";
        },
        60);
    // An eighth of a second is 7.5 frames, and the tolerance of 1.5 frames absorbs where the steps
    // happen to fall. The scale is read once a frame, so its lowest value may be missed slightly,
    // hence a range from 0.25 up to 0.4.
    EXPECT_NEAR(squash / 60.0, 0.125, 1.5 / 60);
    EXPECT_GE(lowest, 0.25f);
    EXPECT_LT(lowest, 0.4f);
    // The squashed animator gets its full height back as Dizzy takes over, or the next kicking
    // would start out flat.
    EXPECT_EQ(kick->LocalScale().y, 1.0f);
    EXPECT_EQ(passenger->State(), State::InflightLegs) << "dizzy is shown while the state stays";
    EXPECT_LT(dizzy->LocalScale().y, 0.4f);

    float previous = 0.0f;
    const int regrow = StepUntil(
        [&] {
            EXPECT_GE(dizzy->LocalScale().y, previous);
            previous = dizzy->LocalScale().y;
            // Compared exactly: the regrowth has to finish on the full scale itself, not merely
            // near it.
            return previous == 1.0f;
        },
        60);
    EXPECT_NEAR(regrow / 60.0, 0.25, 1.5 / 60);
    ASSERT_GE(StepUntil([&] { return passenger->State() == State::InflightIdle; }, 60), 0);
}

TEST_F(PassengerAnimationTest, LegsCutShortStandUpAgain) {
    Passenger* passenger = MakeLoadedPassenger();
    Plane plane = MakePlane();
    passenger->SetState(State::InflightLegs);
    Engine::Transform* kick = Animator(passenger, "KickLoop")->GetTransform();
    // Below 0.9 the squash is under way, so the tornado interrupts it in the middle and not during
    // the kicking that comes before.
    ASSERT_GE(StepUntil([&] { return kick->LocalScale().y < 0.9f; }, 300), 0);
    passenger->OnPlaneDidChangeState(plane.controller, PlaneControllerState::Tornado);
    ASSERT_NE(passenger->State(), State::InflightLegs);
    EXPECT_EQ(kick->LocalScale().y, 1.0f);
    // Thirty frames are half a second, well beyond the eighth that a squash takes, so a routine
    // still running would show.
    Step(30);
    EXPECT_EQ(kick->LocalScale().y, 1.0f) << "the stopped routine squashes nothing more";
}

TEST_F(PassengerAnimationTest, ABoredReactionLastsItsInAndLoopParts) {
    Passenger* passenger = MakeLoadedPassenger();
    passenger->SetState(State::InflightBoredReaction);
    // BoredIn takes 0.5 and BoredLoop 0.4 seconds, so the return to idle is due after about 54
    // frames.
    EXPECT_FLOAT_EQ(passenger->BoredReactionDuration(), 0.5f + 0.4f);
    EXPECT_EQ(Playing(passenger), "BoredIn");
    const int frames = StepUntil([&] { return passenger->State() == State::InflightIdle; }, 120);
    EXPECT_NEAR(frames / 60.0, 0.9, 2.0 / 60);

    // A set without the parts makes it last no time at all.
    Passenger* bare = MakePassenger("Mossa");
    // The first template is the ground set and the second the one for the air; this one holds
    // nothing but FlyingIdle.
    bare->SetMuxTemplates(nullptr, Shared(MakeSet("Mossa bare", {{"FlyingIdle", 4, true}})));
    bare->SetState(State::InflightIdle);
    ASSERT_GE(StepUntil([&] { return bare->State() == State::InflightIdle; }, 10), 0);
    bare->SetState(State::InflightBoredReaction);
    EXPECT_EQ(bare->BoredReactionDuration(), 0.0f);
    EXPECT_EQ(Playing(bare), "FlyingIdle") << "a state without its animation keeps what plays";
    Step(2);
    EXPECT_EQ(bare->State(), State::InflightIdle);
}

TEST_F(PassengerAnimationTest, FivePassengersLoadTheirGroundSetsOneAfterAnotherEachOnItsProxyMeanwhile) {
    std::vector<Passenger*> passengers;
    for (const char* name : {"Tumbo", "Pirrel", "Mossa", "Quilla", "Dervy"})
        passengers.push_back(MakePassenger(name));
    std::vector<Passenger*> order;
    std::vector<Passenger*> holders;
    ASSERT_GE(StepUntil(
                  [&] {
                      // The holder is noted when it changes, so a passenger that took the lock
                      // again after another would appear twice and break the comparison below.
                      if (Passenger* holder = Passenger::ResourceLoadLock();
                          holder && (holders.empty() || holders.back() != holder))
                          holders.push_back(holder);
                      for (Passenger* passenger : passengers) {
                          const bool loaded = passenger->MuxGround() != nullptr;
                          if (loaded && std::find(order.begin(), order.end(), passenger) == order.end())
                              order.push_back(passenger);
                          // The rule is not checked while the state is still Unknown. From then on
                          // a passenger has exactly one of the two, its loaded set or its proxy.
                          if (passenger->State() != State::Unknown) {
                              EXPECT_NE(loaded, passenger->GroundProxyEnabled()) << passenger->Name();
                          }
                      }
                      return order.size() == passengers.size();
                  },
                  60),
              0);
    EXPECT_EQ(order, passengers);
    EXPECT_EQ(holders, passengers) << "one at a time, each once";
    EXPECT_EQ(Passenger::ResourceLoadLock(), nullptr);
}

TEST_F(PassengerAnimationTest, APassengerTakingOffFirstNeverLoadsItsGroundSet) {
    Passenger* first = MakePassenger("Tumbo");
    Passenger* second = MakePassenger("Pirrel");
    Step();
    ASSERT_EQ(Passenger::ResourceLoadLock(), first);
    // The one loading and the one waiting both go to the air.
    first->SetState(State::InflightIdle);
    second->SetState(State::InflightIdle);
    // The request for idle is held as InflightLoading until the set for the air is there.
    EXPECT_EQ(first->State(), State::InflightLoading);
    ASSERT_GE(StepUntil([&] { return second->State() == State::InflightIdle; }, 30), 0);
    EXPECT_EQ(first->State(), State::InflightIdle);
    Step(10);
    EXPECT_EQ(first->MuxGround(), nullptr);
    EXPECT_EQ(second->MuxGround(), nullptr);
    EXPECT_EQ(Passenger::ResourceLoadLock(), nullptr);
    EXPECT_EQ(Playing(first), "FlyingIdle");
}

TEST_F(PassengerAnimationTest, ADisabledOrDestroyedHolderFreesTheLock) {
    for (bool destroy : {false, true}) {
        Passenger* holder = MakePassenger("Tumbo");
        Passenger* waiting = MakePassenger("Pirrel");
        Step();
        ASSERT_EQ(Passenger::ResourceLoadLock(), holder);
        if (destroy)
            Engine::Object::DestroyImmediate(holder->GetGameObject());
        else
            holder->SetEnabled(false);
        // Tested against the holder rather than null, because the waiting passenger may already
        // have taken the lock.
        EXPECT_NE(Passenger::ResourceLoadLock(), holder);
        ASSERT_GE(StepUntil([&] { return waiting->MuxGround() != nullptr; }, 10), 0) << destroy;
        Engine::Object::DestroyImmediate(waiting->GetGameObject());
        // In the first round the holder is only disabled and still exists, so it is removed here
        // to stay out of the second.
        if (!destroy) Engine::Object::DestroyImmediate(holder->GetGameObject());
        Step();
    }
}

TEST_F(PassengerAnimationTest, SetsAreLoadedByResourceReferenceWhenNoTemplateIsLinked) {
    // A template that is no set is refused with an error and leaves the passenger on its proxy.
    Passenger* passenger = MakePassenger("Quilla", false);
    passenger->SetMuxTemplates(Shared(Engine::GameObject::Create("Not a set")), nullptr);
    Step(4);
    EXPECT_EQ(passenger->MuxGround(), nullptr);
    EXPECT_TRUE(passenger->GroundProxyEnabled());
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "has no animation multiplexer"), 1u);
    // A refused template still has to give up the lock, or passengers waiting behind it would
    // never load.
    EXPECT_EQ(Passenger::ResourceLoadLock(), nullptr);
}

TEST_F(PassengerAnimationTest, TheProxyShowsTheButtonTheSeatedOrTheRegularPoseUntilTheGroundSetIsThere) {
    Passenger* passenger = MakePassenger("Dervy", false);
    auto* proxy = passenger->GetComponentInChildren<PassengerProxy>(true);
    Plane plane = MakePlane();
    struct Case {
        std::function<void()> act;
        bool regular, button, seated;
    };
    // The cases run in order and build on each other. The passenger picked up in the second still
    // shows the regular pose when it is put on the seat in the third; only the change to
    // GroundInflightIdle brings the seated one.
    const Case cases[] = {
        {[] {}, false, true, false},
        {[&] { passenger->SetState(State::GroundPickup); }, true, false, false},
        {[&] { plane.seat->SetPassenger(passenger); }, true, false, false},
        {[&] { passenger->SetState(State::GroundInflightIdle); }, false, false, true},
    };
    Step();
    for (const Case& c : cases) {
        c.act();
        Step();
        EXPECT_EQ(proxy->RegularProxyEnabled(), c.regular) << static_cast<int>(passenger->State());
        EXPECT_EQ(proxy->ButtonProxyEnabled(), c.button) << static_cast<int>(passenger->State());
        EXPECT_EQ(proxy->SeatedProxyEnabled(), c.seated) << static_cast<int>(passenger->State());
    }

    Passenger* loaded = MakeLoadedPassenger(false, "Quilla");
    Step();
    // The argument true lets the lookup reach inactive objects, and the proxy object is inactive
    // once the set is loaded.
    EXPECT_FALSE(loaded->GetComponentInChildren<PassengerProxy>(true)->GetGameObject()->ActiveSelf());
}

TEST_F(PassengerAnimationTest, FullBoundsFollowTheirTransformAndSurviveAFlatAxis) {
    Passenger* passenger = MakePassenger();
    Engine::Transform* space = Engine::GameObject::Create("Space")->GetTransform();
    space->SetPosition({5, 0, 0});
    space->SetLocalScale({2, 2, 1});
    // In the transform's units the centre is ((6 - 5) / 2, 2 / 2) = (0.5, 1) and the size is (2 /
    // 2, 4 / 2) = (1, 2).
    passenger->UpdateFullBounds(Engine::Bounds({6, 2, 0}, {2, 4, 1}), space);
    EXPECT_EQ(passenger->FullBounds().center, Engine::Vector3(6, 2, 0));
    EXPECT_EQ(passenger->FullBounds().Size(), Engine::Vector3(1, 2, 1)) << "kept in the transform's units";
    space->SetPosition({7, 1, 0});
    // The stored centre (0.5, 1) is scaled by 2 and added to the new position: 7 + 1 = 8 and 1 + 2
    // = 3.
    EXPECT_EQ(passenger->FullBounds().center, Engine::Vector3(8, 3, 0));

    // A seat squashed flat: the flat axis keeps its world size instead of becoming infinite.
    space->SetLocalScale({2, 0, 1});
    passenger->UpdateFullBounds(Engine::Bounds({7, 1, 0}, {2, 4, 1}), space);
    const Engine::Bounds flat = passenger->FullBounds();
    // Only y is left undivided at 4; x is still 2 / 2 = 1.
    EXPECT_EQ(flat.Size(), Engine::Vector3(1, 4, 1));
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_TRUE(std::isfinite(flat.center[axis])) << axis;

    // The loaded ground set gives the whole character's box.
    Passenger* loaded = MakeLoadedPassenger(false, "Pirrel");
    EXPECT_EQ(loaded->FullBoundsTransform(), loaded->MuxGround()->GetTransform());
    EXPECT_GT(loaded->FullBounds().Size().y, 0.0f);
}

} // namespace
