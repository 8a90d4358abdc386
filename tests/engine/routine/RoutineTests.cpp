/*
 * Runs coroutines on a host behaviour, steps the engine frame by frame and compares the recorded
 * trace with the expected one. The host's routines write labels stamped with the frame number, so
 * a trace shows both the order of the steps and the frame each ran in. Pure timing rules sit in a
 * table driven by one parameterized test; stopping, failing, deactivation and destruction have
 * tests of their own, which also look at the handle's status. Whatever is started before the first
 * step runs in frame 0. Taking the trace is the last look at it in most tests, so it covers
 * everything since the start.
 */
#include "EngineTest.h"
#include "Probe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/routine/EndOfFrame.h"
#include "engine/routine/FixedStep.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/RealSeconds.h"
#include "engine/routine/Seconds.h"
#include "engine/routine/Until.h"
#include "engine/routine/While.h"

#include <functional>
#include <stdexcept>

using Engine::GameObject;
using Engine::Routine;
using Engine::RoutineHandle;
using Engine::RoutineStatus;
using Support::CallTrace;
using Strings = std::vector<std::string>;

namespace {

// "label@frame", so that traces show when each step ran.
void Mark(const std::string& label) {
    CallTrace::Record(label + "@" + std::to_string(Engine::Time::FrameCount()));
}

// Has no base class: awaiting a shared pointer to it can rely on nothing but IsDone.
struct Request {
    bool done = false;
    bool IsDone() const { return done; }
};

// Frees its routine's frame: records when the routine's locals are destroyed.
struct FrameGuard {
    std::string label;
    ~FrameGuard() { CallTrace::Record(label + ".freed"); }
};

// Parameters are taken by value because a coroutine keeps its own copies of them in its frame; a
// reference to a caller's temporary would dangle after the first suspension.
class RoutineHost : public Engine::Behaviour {
public:
    // With 0 frames it never suspends, so begin and end are both recorded inside StartRoutine.
    Routine Marks(std::string label, int frames) {
        Mark(label + ".begin");
        for (int i = 0; i < frames; ++i)
            co_await Engine::NextFrame();
        Mark(label + ".end");
    }
    Routine WaitSeconds(float seconds) {
        Mark("begin");
        co_await Engine::Seconds(seconds);
        Mark("end");
    }
    Routine WaitRealSeconds(float seconds) {
        Mark("begin");
        co_await Engine::RealSeconds(seconds);
        Mark("end");
    }
    Routine WaitFixed() {
        Mark("begin");
        co_await Engine::FixedStep();
        Mark("fixed");
    }
    // The second wait is registered while the end-of-frame phase is running and must hold until
    // the next frame, not resume in the same phase.
    Routine WaitEndOfFrame() {
        Mark("begin");
        co_await Engine::EndOfFrame();
        Mark("eof");
        co_await Engine::EndOfFrame();
        Mark("eof");
    }
    // The child is awaited directly, without StartRoutine, so the parent continues as soon as the
    // child returns.
    Routine Nested() {
        Mark("parent.begin");
        co_await Marks("child", 1);
        Mark("parent.after");
    }
    Routine WaitHandle(RoutineHandle handle) {
        Mark("waiter.begin");
        co_await handle;
        Mark("waiter.after");
    }
    Routine WaitUntilThenWhile(std::function<bool()> until, std::function<bool()> whileTrue) {
        co_await Engine::Until(until);
        Mark("until");
        co_await Engine::While(whileTrue);
        Mark("while");
    }
    Routine WaitRequest(std::shared_ptr<Request> request) {
        co_await request;
        Mark("request");
    }
    // Suspends once first, so that the exception is thrown on a resume in frame 1 and not inside
    // StartRoutine.
    Routine Throws() {
        Mark("throws.begin");
        co_await Engine::NextFrame();
        throw std::runtime_error("routine failed");
    }
    // Never returns, so the guard's destructor can run only when the suspended frame itself is
    // destroyed.
    Routine Guarded(std::string label) {
        FrameGuard guard{label};
        for (;;)
            co_await Engine::NextFrame();
    }
    Routine Forever(std::string label) {
        for (;;) {
            Mark(label);
            co_await Engine::NextFrame();
        }
    }
};

class RoutineTest : public Support::EngineTest {
public:
    RoutineHost* MakeHost() { return GameObject::Create("Host")->AddComponent<RoutineHost>(); }
};

// A table of routine timings: `start` starts routines (before frame 1), then the test steps `frames`
// frames; `between` may run after each frame.
struct RoutineCase {
    const char* name;
    // Runs in frame 0, so the first step of each routine is marked @0.
    std::function<void(RoutineHost&)> start;
    int frames;
    Strings expected;
    // Called after the step, while the frame count still has the number of the frame just run.
    std::function<void(RoutineHost&, int frame)> between = nullptr;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the case's name instead
// of its raw bytes.
void PrintTo(const RoutineCase& c, std::ostream* os) {
    *os << c.name;
}

const RoutineCase kCases[] = {
    {"first step runs inside StartRoutine, NextFrame resumes each frame",
     [](RoutineHost& h) {
         // Marks(2) waits twice, resuming in frames 1 and 2, so the end comes at 2 although a
         // third frame is run.
         h.StartRoutine(h.Marks("r", 2));
         Mark("after-start");
     },
     3,
     {"r.begin@0", "after-start@0", "r.end@2"}},
    {"Seconds on the scaled clock: 0.11 s at 1/60 s resumes in frame 7",
     [](RoutineHost& h) { h.StartRoutine(h.WaitSeconds(0.11f)); },
     8,
     {"begin@0", "end@7"}},
    {"Seconds is frozen at time scale 0, RealSeconds is not",
     [](RoutineHost& h) {
         // Both waits need 0.04 s, which is 2.4 frames at 1/60 s. The unscaled one ends in frame
         // 3. The scaled one gains nothing through frame 7 and then needs frames 8, 9 and 10.
         Engine::Time::SetTimeScale(0.0f);
         h.StartRoutine(h.WaitSeconds(0.04f));
         h.StartRoutine(h.WaitRealSeconds(0.04f));
     },
     10,
     {"begin@0", "begin@0", "end@3", "end@10"},
     [](RoutineHost&, int frame) {
         if (frame == 7) Engine::Time::SetTimeScale(1.0f);
     }},
    {"a nested routine that ends in frame 1 resumes its parent in the same frame",
     [](RoutineHost& h) { h.StartRoutine(h.Nested()); },
     2,
     {"parent.begin@0", "child.begin@0", "child.end@1", "parent.after@1"}},
    {"waiting on an already finished handle resumes in the next frame",
     [](RoutineHost& h) {
         // Marks with 0 frames has ended by the time StartRoutine returns, so the waiter receives
         // a finished handle. It still gives up the rest of frame 0.
         RoutineHandle done = h.StartRoutine(h.Marks("instant", 0));
         h.StartRoutine(h.WaitHandle(done));
     },
     2,
     {"instant.begin@0", "instant.end@0", "waiter.begin@0", "waiter.after@1"}},
    {"a waiter on a routine that stops resumes as if it had ended",
     [](RoutineHost& h) {
         RoutineHandle target = h.StartRoutine(h.Marks("target", 100), "target");
         h.StartRoutine(h.WaitHandle(target));
     },
     3,
     {"target.begin@0", "waiter.begin@0", "waiter.after@2"},
     [](RoutineHost& h, int frame) {
         // The waiter is marked @2, so it resumes before the frame count moves on to 3.
         if (frame == 2) h.StopRoutine("target");
     }},
    {"FixedStep resumes after the first fixed step (frame 2 at 1/60 s with a 0.02 s step)",
     [](RoutineHost& h) { h.StartRoutine(h.WaitFixed()); },
     3,
     {"begin@0", "fixed@2"}},
    {"Until and While are polled from the next frame on",
     [](RoutineHost& h) {
         // The first condition holds in frame 3. The second is then polled from frame 4, where 4 <
         // 5 keeps it waiting, and lets go in frame 5.
         h.StartRoutine(h.WaitUntilThenWhile([] { return Engine::Time::FrameCount() >= 3; },
                                             [] { return Engine::Time::FrameCount() < 5; }));
     },
     6,
     {"until@3", "while@5"}},
    {"waits in one phase resume in the order they were registered",
     [](RoutineHost& h) {
         h.StartRoutine(h.Forever("a"));
         h.StartRoutine(h.Forever("b"));
         h.StartRoutine(h.Forever("c"));
     },
     1,
     {"a@0", "b@0", "c@0", "a@1", "b@1", "c@1"}},
};

class RoutineTable : public RoutineTest, public ::testing::WithParamInterface<RoutineCase> {};

// Compares the whole trace, so an extra step fails as well as a missing or late one. A routine's
// exception is logged rather than thrown to the caller, which is why the log is checked too.
TEST_P(RoutineTable, Timing) {
    const RoutineCase& c = GetParam();
    RoutineHost* host = MakeHost();
    c.start(*host);
    for (int frame = 1; frame <= c.frames; ++frame) {
        Step();
        if (c.between) c.between(*host, frame);
    }
    EXPECT_EQ(CallTrace::Take(), c.expected) << c.name;
    EXPECT_EQ(CountLogs(Engine::LogType::Exception), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoutineTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RoutineCase>& param) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names; the case names hold spaces and commas, so the index is used.
                             return "Case" + std::to_string(param.index);
                         });

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    RoutineHost* host = MakeHost();
    auto* probe = host->GetGameObject()->AddComponent<Support::Probe>("p");
    probe->m_OnUpdate = [host](Support::Probe& p) {
        // Starting from Update in frame 1 puts the first step between Update and LateUpdate of
        // that frame. The check on the frame count keeps later updates from starting more
        // routines.
        if (Engine::Time::FrameCount() == 1) host->StartRoutine(host->WaitEndOfFrame());
        (void)p;
    };
    Step(3);
    const Strings expected{"p.Awake", "p.OnEnable", "p.Start",      "p.Update", "begin@1",  "p.LateUpdate",
                           "eof@1",   "p.Update",   "p.LateUpdate", "eof@2",    "p.Update", "p.LateUpdate"};
    EXPECT_EQ(CallTrace::Take(), expected);
}

TEST_F(RoutineTest, RequestResumesInTheFrameItIsDone) {
    RoutineHost* host = MakeHost();
    auto request = std::make_shared<Request>();
    host->StartRoutine(host->WaitRequest(request));
    Step(3);
    EXPECT_TRUE(CallTrace::Take().empty());
    // Set between frames 3 and 4, so frame 4 is the first that can see it.
    request->done = true;
    Step();
    EXPECT_EQ(CallTrace::Take(), (Strings{"request@4"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    RoutineHost* host = MakeHost();
    RoutineHandle handle = host->StartRoutine(host->Forever("r"));
    Step();
    // Disabling leaves the routine running, which gives r@2. Deactivating the object stops it for
    // good: after reactivation there is no r@3.
    host->SetEnabled(false);
    Step();
    EXPECT_TRUE(handle.IsRunning());
    host->GetGameObject()->SetActive(false);
    EXPECT_EQ(handle.Status(), RoutineStatus::Stopped);
    host->GetGameObject()->SetActive(true);
    host->SetEnabled(true);
    Step();
    EXPECT_EQ(CallTrace::Take(), (Strings{"r@0", "r@1", "r@2"}));
    EXPECT_EQ(host->RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectStartsNothing) {
    RoutineHost* host = MakeHost();
    host->GetGameObject()->SetActive(false);
    // Calling Marks only creates the routine; its body waits for StartRoutine to run it. The
    // refused start therefore leaves no r.begin in the trace.
    RoutineHandle handle = host->StartRoutine(host->Marks("r", 1), "named");
    EXPECT_EQ(handle.Status(), RoutineStatus::Stopped);
    EXPECT_TRUE(handle.IsDone());
    Step(2);
    EXPECT_TRUE(CallTrace::Take().empty());
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "inactive"), 1u);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyItsRoutine) {
    RoutineHost* host = MakeHost();
    RoutineHandle failing = host->StartRoutine(host->Throws());
    RoutineHandle other = host->StartRoutine(host->Forever("other"));
    Step(3);
    // A routine that throws counts as Ended; Stopped is kept for those halted from outside.
    EXPECT_EQ(failing.Status(), RoutineStatus::Ended);
    EXPECT_TRUE(other.IsRunning());
    EXPECT_EQ(CountLogs(Engine::LogType::Exception, "routine failed"), 1u);
    const auto logs = Logs();
    // The log entry carries the host as its context, so the failure can be traced to its object.
    EXPECT_EQ(logs.back().context, host);
    EXPECT_EQ(CallTrace::Take(), (Strings{"throws.begin@0", "other@0", "other@1", "other@2", "other@3"}));
}

TEST_F(RoutineTest, StopByHandleByNameAndAll) {
    RoutineHost* host = MakeHost();
    RoutineHandle a = host->StartRoutine(host->Forever("a"), "a");
    RoutineHandle b1 = host->StartRoutine(host->Forever("b"), "b");
    // Names need not be unique: stopping "b" stops both routines that carry it.
    RoutineHandle b2 = host->StartRoutine(host->Forever("b"), "b");
    RoutineHandle c = host->StartRoutine(host->Forever("c"));
    host->StopRoutine(a);
    EXPECT_EQ(a.Status(), RoutineStatus::Stopped);
    host->StopRoutine("b");
    EXPECT_FALSE(b1.IsRunning());
    EXPECT_FALSE(b2.IsRunning());
    EXPECT_TRUE(c.IsRunning());
    // The routine started without a name is still running and is caught here.
    host->StopAllRoutines();
    EXPECT_FALSE(c.IsRunning());
    // Counts over the whole runtime, so a routine that was stopped but left registered would show.
    EXPECT_EQ(GetRuntime().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheHostFreesTheFramesAtTheEndOfTheFrame) {
    RoutineHost* host = MakeHost();
    RoutineHandle handle = host->StartRoutine(host->Guarded("g"));
    Step();
    // Destruction is deferred, so the handle still runs right after this call and the frame is
    // freed during the next step.
    Engine::Object::Destroy(host->GetGameObject());
    EXPECT_TRUE(handle.IsRunning()) << "alive until the end of the frame";
    Step();
    EXPECT_EQ(handle.Status(), RoutineStatus::Stopped);
    EXPECT_EQ(CallTrace::Take(), (Strings{"g.freed"}));
}

// The host is deactivated from inside its own routine, while that coroutine is executing. Its
// frame must not be freed at that moment: the code after SetActive still runs and records a mark.
// Only once it suspends again is the frame destroyed, which is why self.freed comes last and the
// step after the second wait never runs.
TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnHostStopsCleanly) {
    struct SelfStopper : Engine::Behaviour {
        Routine Run() {
            FrameGuard guard{"self"};
            Mark("before");
            co_await Engine::NextFrame();
            GetGameObject()->SetActive(false);
            Mark("after-deactivate");
            co_await Engine::NextFrame();
            Mark("never");
        }
    };
    auto* stopper = GameObject::Create("S")->AddComponent<SelfStopper>();
    RoutineHandle handle = stopper->StartRoutine(stopper->Run());
    Step(3);
    EXPECT_EQ(handle.Status(), RoutineStatus::Stopped);
    EXPECT_EQ(CallTrace::Take(), (Strings{"before@0", "after-deactivate@1", "self.freed"}));
}

} // namespace
