/*
 * Runs the dispatcher inside a stepped engine and checks how raw finger and mouse input turns into
 * phased touch records and observer calls. The fixture registers one single-touch and one
 * multi-touch recorder, feeds a script to the host and steps frames; both recorders write into one
 * trace, so the order across the two handlers can be compared. Within a frame the phases run one
 * after another, and for each phase the single-touch handler goes before the multi-touch handler.
 * Other tests cover the singleton's lifetime, disabling and clearing, including from inside a
 * callback. Script frames count from the engine's start here.
 */
#include "EngineTest.h"
#include "TouchTestSupport.h"

#include "src/touch/MultiTouchHandler.h"
#include "src/touch/SingleTouchHandler.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSubsystem.h"

#include <cmath>

using Engine::Behaviour;
using Engine::GameObject;
using Engine::InputSubsystem;
using Engine::InvalidOperationException;
using Engine::Object;
using Engine::Vector2;
namespace Time = Engine::Time;
using namespace TouchTests;
using PelkTouch::TouchDispatcher;
using PelkTouch::TouchPhase;
using PelkTouch::TouchPtr;
using Support::CallTrace;

namespace {

using Trace = std::vector<std::string>;

class TouchDispatcherTest : public Support::EngineTest {
protected:
    // Members outlive the engine, so the dispatcher never calls an observer that is gone.
    RecordingObserver m_Single;
    MultiRecorder m_Multi;

    TouchDispatcher& Dispatcher() { return *TouchDispatcher::Instance(); }
    // Register after the engine has been set up, since this creates the dispatcher on first use.
    // The single-touch recorder does not swallow by default, so the multi-touch recorder hears the
    // same touches. With swallowing on, a claimed touch would not reach it.
    void Listen(bool swallow = false) {
        Dispatcher().Add(&m_Single, 0, swallow);
        Dispatcher().Add(&m_Multi, 0);
    }
    // Steps a single frame and returns its calls alone, so successive calls compare successive
    // frames.
    Trace Frame() {
        CallTrace::Clear();
        Step(1);
        return CallTrace::Take();
    }
};

// Instance creates the dispatcher on demand, while Existing just reports what is there and returns
// null after destruction. A second component gives way: it marks its own game object for
// destruction and leaves its handlers null, so code must not assume that a dispatcher component
// has handlers.
TEST_F(TouchDispatcherTest, TheSingletonIsOneObjectKeptAcrossSceneLoads) {
    TouchDispatcher* dispatcher = TouchDispatcher::Instance();
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_EQ(dispatcher->GetGameObject()->Name(), "TouchDispatcher");
    EXPECT_EQ(dispatcher->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_EQ(TouchDispatcher::Instance(), dispatcher);
    EXPECT_NE(dispatcher->GetSingleTouchHandler(), nullptr);
    EXPECT_NE(dispatcher->GetMultiTouchHandler(), nullptr);

    // A second one removes itself and builds nothing.
    GameObject* other = GameObject::Create("Another");
    auto* second = other->AddComponent<TouchDispatcher>();
    EXPECT_EQ(second->GetSingleTouchHandler(), nullptr);
    EXPECT_TRUE(other->IsDestroyPending());
    Step(1);
    EXPECT_EQ(TouchDispatcher::Instance(), dispatcher);

    // A destroyed instance is absent: the next use makes a new one.
    Object::DestroyImmediate(dispatcher->GetGameObject());
    EXPECT_EQ(TouchDispatcher::Existing(), nullptr);
    TouchDispatcher* replacement = TouchDispatcher::Instance();
    ASSERT_NE(replacement, nullptr);
    EXPECT_NE(replacement->GetSingleTouchHandler(), nullptr);
}

TEST_F(TouchDispatcherTest, AnInstanceInALoadedSceneIsFoundBeforeOneIsMade) {
    GameObject* placed = GameObject::Create("Placed");
    auto* dispatcher = placed->AddComponent<TouchDispatcher>();
    EXPECT_EQ(TouchDispatcher::Instance(), dispatcher);
    // An automatically made dispatcher lives on an object of this name, so finding none proves
    // that the placed component was adopted.
    EXPECT_EQ(GameObject::Find("TouchDispatcher"), nullptr);
}

// Quitting stops creation, not access. The held instance is still returned after shutdown, but
// once it has been destroyed Instance gives null, so callers running during teardown have to check
// the result.
TEST_F(TouchDispatcherTest, AfterQuittingTheHeldInstanceIsKeptAndNothingIsCreated) {
    TouchDispatcher* dispatcher = TouchDispatcher::Instance();
    Host().Shutdown();
    EXPECT_EQ(TouchDispatcher::State(), TouchDispatcher::TouchDispatcherState::Quit);
    EXPECT_EQ(TouchDispatcher::Instance(), dispatcher);
    Object::DestroyImmediate(dispatcher->GetGameObject());
    EXPECT_EQ(TouchDispatcher::Instance(), nullptr);
    EXPECT_EQ(GameObject::Find("TouchDispatcher"), nullptr);
}

// Frame 2 puts one finger into each phase. Finger 0 has no entry there and becomes stationary,
// which the multi-touch side reports as TouchesMoved. Its two TouchesMoved calls stay separate
// because stationary and moved are dispatched as separate phases.
TEST_F(TouchDispatcherTest, PhasesAreDispatchedCancelledEndedStationaryMovedBegan) {
    Listen();
    Host().SetTouchScript(Script(R"(
{"frame": 1, "finger": 0, "phase": "began", "x": 10, "y": 10}
{"frame": 1, "finger": 1, "phase": "began", "x": 20, "y": 10}
{"frame": 1, "finger": 2, "phase": "began", "x": 30, "y": 10}
{"frame": 1, "finger": 3, "phase": "began", "x": 40, "y": 10}
{"frame": 2, "finger": 1, "phase": "moved", "x": 25, "y": 15}
{"frame": 2, "finger": 2, "phase": "ended", "x": 30, "y": 10}
{"frame": 2, "finger": 3, "phase": "cancelled"}
{"frame": 2, "finger": 4, "phase": "began", "x": 50, "y": 10}
)"));
    EXPECT_EQ(Frame(), (Trace{"observer.Began:0", "observer.Began:1", "observer.Began:2", "observer.Began:3",
                              "multi.TouchesBegan[0,1,2,3]"}));
    EXPECT_EQ(Frame(),
              (Trace{"observer.Cancelled:3", "multi.TouchesCancelled[3]", "observer.Ended:2", "multi.TouchesEnded[2]",
                     "observer.Stationary:0", "multi.TouchesMoved[0]", "observer.Moved:1", "multi.TouchesMoved[1]",
                     "observer.Began:4", "multi.TouchesBegan[4]"}));
    // The ended and cancelled records go in the frame after.
    EXPECT_EQ(Dispatcher().TouchCount(), 5);
    // Five records are still present after frame 2. This frame drops fingers 2 and 3, leaving 0, 1
    // and 4.
    Frame();
    EXPECT_EQ(Dispatcher().TouchCount(), 3);
}

TEST_F(TouchDispatcherTest, NoTouchesMeansEmptyListsAndNoCalls) {
    Listen();
    EXPECT_TRUE(Frame().empty());
    for (const auto& list : Dispatcher().Phases())
        EXPECT_TRUE(list.empty());
}

// The mouse appears as a touch with identifier -1. Frames 2 and 4 have no mouse entry but still
// report Moved, since a held button is treated as moving even when it rests; Stationary does not
// occur here.
TEST_F(TouchDispatcherTest, TheMouseBeginsOnPressMovesEveryHeldFrameAndEndsOnRelease) {
    Listen();
    Host().SetTouchScript(Script(R"(
{"frame": 1, "mouse": 0, "phase": "down", "x": 100, "y": 50}
{"frame": 3, "mouse": 0, "phase": "move", "x": 120, "y": 60}
{"frame": 5, "mouse": 0, "phase": "up", "x": 130, "y": 70}
)"));
    // One entry per frame, and the empty string stands for a frame without calls. Comparing the
    // first trace entry is enough, because the single-touch recorder is called before the
    // multi-touch one.
    const char* expected[] = {"Began", "Moved", "Moved", "Moved", "Ended", ""};
    for (const char* phase : expected) {
        const Trace trace = Frame();
        if (!*phase) {
            EXPECT_TRUE(trace.empty()) << trace.front();
            continue;
        }
        ASSERT_FALSE(trace.empty()) << "frame " << Time::FrameCount();
        EXPECT_EQ(trace.front(), std::string("observer.") + phase + ":-1") << "frame " << Time::FrameCount();
        if (std::string(phase) == "Ended") {
            EXPECT_EQ(Dispatcher().Touches()[0]->Position(), Vector2(130, 70));
        }
    }
    EXPECT_EQ(Dispatcher().TouchCount(), 0);
}

// The press in frame 2 is dropped because finger 0 is down, and no record appears for it later.
// The press in frame 6 comes with no finger down and makes a record. Finger 1 then arrives in
// frame 7 without removing it, so the mouse record stays first and moved while the finger's record
// begins.
TEST_F(TouchDispatcherTest, TheMouseIsIgnoredWhileAFingerIsDownButAPresentMouseRecordStays) {
    Listen();
    Host().SetTouchScript(Script(R"(
{"frame": 1, "finger": 0, "phase": "began", "x": 10, "y": 10}
{"frame": 2, "mouse": 0, "phase": "down", "x": 100, "y": 50}
{"frame": 4, "mouse": 0, "phase": "up", "x": 100, "y": 50}
{"frame": 4, "finger": 0, "phase": "ended", "x": 10, "y": 10}
{"frame": 6, "mouse": 0, "phase": "down", "x": 100, "y": 50}
{"frame": 7, "finger": 1, "phase": "began", "x": 10, "y": 10}
)"));
    Step(5);
    EXPECT_EQ(Dispatcher().TouchCount(), 0) << "the press came while a finger was down";
    Step(1);
    ASSERT_EQ(Dispatcher().TouchCount(), 1);
    EXPECT_EQ(Dispatcher().Touches()[0]->Identifier(), -1);
    Step(1);
    ASSERT_EQ(Dispatcher().TouchCount(), 2);
    EXPECT_TRUE(Dispatcher().Touches()[0]->IsMoved());
    EXPECT_TRUE(Dispatcher().Touches()[1]->IsBegan());
}

TEST_F(TouchDispatcherTest, AFingerThatVanishesWithoutAnEndIsCancelledOnce) {
    Listen();
    InputSubsystem& input = InputSubsystem::Current();
    input.FingerDown(7, {10, 10});
    Step(1);
    // The lift is taken in a snapshot the dispatcher never sees: the finger is simply gone.
    input.FingerUp(7, {10, 10});
    // This extra snapshot consumes the lift. At the next step the input lists no finger 7 and no
    // end for it, so the dispatcher has to close its record itself, or it would stay down for
    // good.
    input.OnInput();
    EXPECT_EQ(Frame(), (Trace{"observer.Cancelled:7", "multi.TouchesCancelled[7]"}));
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(Dispatcher().TouchCount(), 0);
}

// Finger 0 ends in frame 3, and its record would be dropped in frame 4. The same id begins again
// in that very frame, so the record is found and continued: phase and position are new, while the
// initial position (10, 10) and the timestamp remain from the first contact. Observers cannot rely
// on a Began record being a new object.
TEST_F(TouchDispatcherTest, AFingerIdReusedInTheNextFrameContinuesTheOldRecord) {
    Listen();
    Host().SetTouchScript(Script(R"(
{"frame": 1, "finger": 0, "phase": "began", "x": 10, "y": 10}
{"frame": 2, "finger": 0, "phase": "moved", "x": 60, "y": 10}
{"frame": 3, "finger": 0, "phase": "ended", "x": 60, "y": 10}
{"frame": 4, "finger": 0, "phase": "began", "x": 300, "y": 300}
)"));
    Step(1);
    const TouchPtr first = Dispatcher().Touches()[0];
    const float timestamp = first->Timestamp();
    Step(3);
    ASSERT_EQ(Dispatcher().TouchCount(), 1);
    const TouchPtr reused = Dispatcher().Touches()[0];
    EXPECT_EQ(reused, first);
    EXPECT_TRUE(reused->IsBegan());
    EXPECT_EQ(reused->InitialPosition(), Vector2(10, 10));
    EXPECT_EQ(reused->Timestamp(), timestamp);
    EXPECT_TRUE(reused->HasEverBeenBound());
    // The first drag from x 10 to x 60 covered exactly 50 pixels, so a larger value shows that the
    // jump to (300, 300) counts too.
    EXPECT_GT(reused->DistanceMovedInPixels(), 50.0f);
}

// A move of (10, 6) pixels in one step of a sixtieth of a second gives (600, 360) pixels per
// second. With the time scale at 0 the position still follows the finger, but there is no elapsed
// time to divide by, so the previous velocity is kept and stays finite.
TEST_F(TouchDispatcherTest, VelocityIsTheLastFramesMotionAndSurvivesAStoppedClock) {
    Listen();
    Host().SetTouchScript(Script(R"(
{"frame": 1, "finger": 0, "phase": "began", "x": 10, "y": 10}
{"frame": 2, "finger": 0, "phase": "moved", "x": 20, "y": 16}
{"frame": 3, "finger": 0, "phase": "moved", "x": 40, "y": 16}
)"));
    Step(1);
    const TouchPtr touch = Dispatcher().Touches()[0];
    EXPECT_EQ(touch->Velocity(), Vector2(0, 0));
    Step(1);
    EXPECT_NEAR(touch->Velocity().x, 600.0f, 0.1f);
    EXPECT_NEAR(touch->Velocity().y, 360.0f, 0.1f);
    Time::SetTimeScale(0);
    Step(1);
    EXPECT_EQ(touch->Position(), Vector2(40, 16));
    EXPECT_NEAR(touch->Velocity().x, 600.0f, 0.1f) << "no time step: the last velocity stands";
    EXPECT_TRUE(std::isfinite(touch->Velocity().y));
}

// Disabling delivers the cancellations at once, inside SetEnabled, without waiting for a frame.
// The fingers are still down in the input, so after enabling they are reported as Began again,
// with new records in place of the cancelled ones.
TEST_F(TouchDispatcherTest, DisablingCancelsEveryTouchInOneBatchAndEnablingPicksFingersUpAsNew) {
    Listen();
    Host().SetTouchScript(Script(R"(
{"frame": 1, "finger": 0, "phase": "began", "x": 10, "y": 10}
{"frame": 1, "finger": 1, "phase": "began", "x": 20, "y": 10}
)"));
    Step(2);
    const TouchPtr before = Dispatcher().Touches()[0];
    CallTrace::Clear();
    Dispatcher().SetEnabled(false);
    EXPECT_EQ(CallTrace::Take(),
              (Trace{"observer.Cancelled:0", "observer.Cancelled:1", "multi.TouchesCancelled[0,1]"}));
    EXPECT_EQ(Dispatcher().TouchCount(), 0);
    EXPECT_TRUE(before->IsCancelled());
    EXPECT_TRUE(Frame().empty()) << "no dispatch while disabled";

    Dispatcher().SetEnabled(true);
    EXPECT_EQ(Frame(), (Trace{"observer.Began:0", "observer.Began:1", "multi.TouchesBegan[0,1]"}));
    EXPECT_NE(Dispatcher().Touches()[0], before);
}

TEST_F(TouchDispatcherTest, DisablingInsideACallbackStopsTheRestOfTheFrame) {
    Listen();
    Host().SetTouchScript(Script(R"(
{"frame": 1, "finger": 0, "phase": "began", "x": 10, "y": 10}
{"frame": 2, "finger": 0, "phase": "moved", "x": 20, "y": 10}
{"frame": 2, "finger": 1, "phase": "began", "x": 30, "y": 10}
)"));
    Step(1);
    // Moved is dispatched before Began, so this fires while finger 1 has a record but has not been
    // offered. The cancellation runs nested inside the Moved callback. Afterwards the interrupted
    // Moved phase still finishes with the multi-touch call, which therefore comes after the
    // cancel, and the Began phase is not run.
    m_Single.hook = [this](const char* callback, PelkTouch::Touch&) {
        if (std::string(callback) == "Moved") Dispatcher().SetEnabled(false);
    };
    // Finger 1 was never offered at Began: only the unbound question reaches the observer.
    EXPECT_EQ(Frame(), (Trace{"observer.Moved:0", "observer.Cancelled:0", "observer.UnboundCancelled:1",
                              "multi.TouchesCancelled[0,1]", "multi.TouchesMoved[0]"}));
}

// Clear goes multi-touch handler, phase lists, single-touch handler, records; a handler that is dispatching
// refuses, so what comes before it is already cleared.
struct ClearCase {
    const char* name;
    bool fromSingle; // clear from a single-touch callback, else from a multi-touch one
    const char* error;
    // Bindings expected to remain after the refused Clear. From a single-touch callback the
    // multi-touch handler has already been emptied, giving 1 and 0; from a multi-touch callback
    // that handler refuses first and nothing is lost, giving 1 and 1.
    size_t singleBindings, multiBindings;
};

class TouchDispatcherClearTest : public TouchDispatcherTest, public testing::WithParamInterface<ClearCase> {};

TEST_P(TouchDispatcherClearTest, ClearingDuringADispatchFailsAtTheDispatchingHandler) {
    const ClearCase& c = GetParam();
    Listen();
    Host().SetTouchScript(Script(R"({"frame": 1, "finger": 0, "phase": "began", "x": 10, "y": 10})"));
    std::vector<std::string> errors;
    // The exception is caught inside the callback because the handler catches what an observer
    // throws and logs it, so it would not travel up to the test body.
    auto tryClear = [&] {
        try {
            Dispatcher().Clear();
        } catch (const InvalidOperationException& e) {
            errors.push_back(e.what());
        }
    };
    m_Single.hook = [&](const char*, PelkTouch::Touch&) {
        if (c.fromSingle) tryClear();
    };
    m_Multi.hook = [&](const char*) {
        if (!c.fromSingle) tryClear();
    };
    Step(1);
    EXPECT_EQ(errors, (std::vector<std::string>{c.error}));
    EXPECT_EQ(Dispatcher().TouchCount(), 1);
    EXPECT_EQ(Dispatcher().GetSingleTouchHandler()->Bindings().size(), c.singleBindings);
    EXPECT_EQ(Dispatcher().GetMultiTouchHandler()->Bindings().size(), c.multiBindings);

    // Both hooks refer to local variables of this body, while the recorders belong to the fixture
    // and live longer. Dropping the hooks ends that dependence. With no dispatch running, Clear
    // now gets through all its steps.
    m_Single.hook = nullptr;
    m_Multi.hook = nullptr;
    Dispatcher().Clear();
    EXPECT_EQ(Dispatcher().TouchCount(), 0);
    EXPECT_TRUE(Dispatcher().GetSingleTouchHandler()->Bindings().empty());
    EXPECT_TRUE(Dispatcher().GetMultiTouchHandler()->Bindings().empty());
    for (const auto& phase : Dispatcher().Phases())
        EXPECT_TRUE(phase.empty());
}

// The case name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Handlers, TouchDispatcherClearTest,
                         testing::Values(ClearCase{"FromSingle", true, "Dispatcher is locked.", 1, 0},
                                         ClearCase{"FromMulti", false, "Handler is locked.", 1, 1}),
                         [](const testing::TestParamInfo<ClearCase>& param) { return std::string(param.param.name); });

// Reads the dispatcher's records in its own Update.
class RecordReader : public Behaviour {
public:
    std::vector<std::string> seen;

protected:
    void Update() override {
        for (const TouchPtr& touch : TouchDispatcher::Instance()->Touches())
            seen.push_back(PhaseName(touch->Phase()));
    }
};

// The reader is started first and would see an empty list in frame 3 if components ran in order of
// creation. Seeing Began exactly once shows that the dispatcher had already built that frame's
// records when the reader's Update ran.
TEST_F(TouchDispatcherTest, RunsBeforeEveryOtherComponentOfTheFrame) {
    auto* reader = GameObject::Create("Reader")->AddComponent<RecordReader>();
    Step(1); // the reader starts before the dispatcher exists
    Listen();
    Host().SetTouchScript(Script(R"({"frame": 3, "finger": 0, "phase": "began", "x": 10, "y": 10})"));
    Step(2);
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"Began"}));
}

} // namespace
