/*
 * Exercises a helper that runs routines on a host under string keys, where a key stays taken until
 * its routine or array of routines has ended and a wrapper releases it. The small routines at the
 * top write labelled marks into the shared call trace, and the fixture advances frames with Step,
 * so the tests can compare exact orders and frame numbers. A start takes its first step at once,
 * while the release of the key happens in a later frame's routine phase or through a stop call.
 */
#include "EngineTest.h"

#include "src/utils/CoroutineHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/routine/NextFrame.h"

#include <functional>
#include <memory>
#include <stdexcept>

using Engine::GameObject;
using Engine::Routine;
using Engine::RoutineHandle;
using PelkUtils::CoroutineHelper;
using Support::CallTrace;
using Strings = std::vector<std::string>;

namespace {

// Appends the current frame number to the label, so one trace entry shows both what ran and when,
// such as "r.end@2".
void Mark(const std::string& label) {
    CallTrace::Record(label + "@" + std::to_string(Engine::Time::FrameCount()));
}

// Records when the routine's frame is freed (whether it ended or was stopped).
struct FrameGuard {
    std::string label;
    // Runs when the coroutine frame holding the guard is destroyed, so a stopped routine leaves
    // "freed" in the trace without an "end".
    ~FrameGuard() { CallTrace::Record(label + ".freed"); }
};

// Begins, waits `frames` frames, ends.
Routine Frames(std::string label, int frames) {
    // The guard is a local of the coroutine and comes into being with the first step; a routine
    // that never starts leaves no "freed" entry. The label is taken by value so that it outlives
    // the caller's string across suspensions.
    FrameGuard guard{label};
    Mark(label + ".begin");
    // With 0 frames the loop never suspends and the routine ends within its first step.
    for (int i = 0; i < frames; ++i)
        co_await Engine::NextFrame();
    Mark(label + ".end");
}

// Stops its key from inside the first step, while the StartCoroutine call that launched it has not
// yet returned.
Routine StopsOwnKey(CoroutineHelper* helper, std::string key) {
    Mark("stopper.begin");
    helper->StopCoroutine(key);
    co_await Engine::NextFrame();
    Mark("stopper.end");
}

Routine Throws() {
    // Waiting first puts the throw into a later frame's routine phase instead of inside the
    // StartCoroutine call.
    co_await Engine::NextFrame();
    throw std::runtime_error("boom");
}

Routine AwaitHandle(RoutineHandle handle) {
    co_await handle;
    Mark("waiter.after");
}

// Creates the routines without running them; their first steps come when the helper starts the
// array.
std::vector<Routine> Routines(std::vector<std::pair<std::string, int>> specs) {
    std::vector<Routine> routines;
    for (auto& [label, frames] : specs)
        routines.push_back(Frames(label, frames));
    return routines;
}

// Owners create their helper lazily with themselves as the host.
class KeyHost : public Engine::Behaviour {
public:
    CoroutineHelper& Helper() {
        if (!m_CoroutineHelper) m_CoroutineHelper = std::make_unique<CoroutineHelper>(this);
        return *m_CoroutineHelper;
    }
    // Open to the tests so that one of them can move the helper out and let it outlive the host.
    std::unique_ptr<CoroutineHelper> m_CoroutineHelper;
};

// Runs a hook in every Update (before the frame's routine phase).
class UpdateHook : public Engine::Behaviour {
public:
    // Must be set before the next frame, because Update calls it without checking and an empty
    // std::function throws.
    std::function<void()> m_Hook;

protected:
    void Update() override { m_Hook(); }
};

class CoroutineHelperTest : public Support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Object = GameObject::Create("host");
        m_Host = m_Object->AddComponent<KeyHost>();
        // The frame count need not be 0 when a test begins, so expected marks are built from this
        // base by At.
        m_Frame0 = Engine::Time::FrameCount();
    }
    CoroutineHelper& Helper() { return m_Host->Helper(); }
    // Frames are named relative to the test's start.
    std::string At(const std::string& label, int frame) { return label + "@" + std::to_string(m_Frame0 + frame); }
    // Whether the key runs after each of the next `frames` frames.
    std::vector<bool> RunningAfterEachFrame(const std::string& key, int frames) {
        std::vector<bool> running;
        for (int i = 0; i < frames; ++i) {
            // The step comes before the query, so entry 0 describes the state after the first
            // frame.
            Step();
            running.push_back(Helper().IsRunningCoroutine(key));
        }
        return running;
    }

    GameObject* m_Object = nullptr;
    KeyHost* m_Host = nullptr;
    int m_Frame0 = 0;
};

TEST_F(CoroutineHelperTest, SecondStartUnderARunningKeyIsDroppedAndWaitsForTheFirst) {
    RoutineHandle first = Helper().StartCoroutine("k", Frames("r1", 2));
    // The dropped routine is destroyed before its guard exists, which is why the trace holds no
    // "r2.freed" either.
    RoutineHandle second = Helper().StartCoroutine("k", Frames("r2", 1));
    // r2 never took a step.
    EXPECT_EQ(CallTrace::Take(), (Strings{At("r1.begin", 0)}));
    ASSERT_TRUE(first.IsRunning());
    ASSERT_TRUE(second.IsRunning());
    // The second handle belongs to a wait of its own on the key, not to the first start.
    EXPECT_FALSE(first == second);

    Step();
    EXPECT_TRUE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    Step();
    // Two waited frames from frame 0 put the end at frame 2, and both handles end in that same
    // frame.
    EXPECT_EQ(CallTrace::Take(), (Strings{At("r1.end", 2), "r1.freed"}));
    EXPECT_FALSE(Helper().IsRunningCoroutine("k"));
    EXPECT_EQ(first.Status(), Engine::RoutineStatus::Ended);
    EXPECT_EQ(second.Status(), Engine::RoutineStatus::Ended);
}

TEST_F(CoroutineHelperTest, RoutineEndingInItsFirstStepKeepsTheKeyUntilTheWrapperResumes) {
    std::vector<bool> seenInUpdate;
    // Samples the key in Update, before the routine phase, which a query after Step cannot show.
    m_Object->AddComponent<UpdateHook>()->m_Hook = [&] { seenInUpdate.push_back(Helper().IsRunningCoroutine("k")); };

    Helper().StartCoroutine("k", Frames("r", 0));
    EXPECT_EQ(CallTrace::Take(), (Strings{At("r.begin", 0), At("r.end", 0), "r.freed"}));
    // The routine is already gone here, yet its key still counts as running.
    EXPECT_TRUE(Helper().IsRunningCoroutine("k"));
    Step();
    // Still held during the next frame's Update; the wrapper releases it in that frame's routine phase.
    EXPECT_EQ(seenInUpdate, (std::vector<bool>{true}));
    EXPECT_FALSE(Helper().IsRunningCoroutine("k"));
}

TEST_F(CoroutineHelperTest, ArrayStartHoldsTheKeyUntilItsLastRoutineEnds) {
    std::vector<bool> seenInUpdate;
    m_Object->AddComponent<UpdateHook>()->m_Hook = [&] { seenInUpdate.push_back(Helper().IsRunningCoroutine("k")); };

    RoutineHandle handle = Helper().StartCoroutine("k", Routines({{"r1", 1}, {"r2", 5}}));
    EXPECT_EQ(CallTrace::Take(), (Strings{At("r1.begin", 0), At("r2.begin", 0)}));

    // r2 ends in frame 5, so the key is held after frames 1 to 4 and free after frame 5. The end
    // of r1 in frame 1 changes nothing.
    EXPECT_EQ(RunningAfterEachFrame("k", 6), (std::vector<bool>{true, true, true, true, false, false}));
    // Update precedes the release within a frame, so frame 5 still sees the key as held and frame
    // 6 is the first to see it free.
    EXPECT_EQ(seenInUpdate, (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_EQ(CallTrace::Take(), (Strings{At("r1.end", 1), "r1.freed", At("r2.end", 5), "r2.freed"}));
    EXPECT_EQ(handle.Status(), Engine::RoutineStatus::Ended);
    EXPECT_EQ(m_Host->RunningRoutineCount(), 0u);
}

TEST_F(CoroutineHelperTest, EmptyArrayHoldsTheKeyUntilTheOuterWrapperResumes) {
    // There is nothing to wait for, yet the start still returns a valid handle and takes the key
    // for one frame.
    RoutineHandle handle = Helper().StartCoroutine("k", std::vector<Routine>{});
    EXPECT_TRUE(Helper().IsRunningCoroutine("k"));
    EXPECT_TRUE(handle.IsRunning());
    Step();
    EXPECT_FALSE(Helper().IsRunningCoroutine("k"));
    EXPECT_EQ(handle.Status(), Engine::RoutineStatus::Ended);
}

TEST_F(CoroutineHelperTest, EndingKeysReleaseWhateverTheirRoutineDoes) {
    struct Case {
        const char* name;
        // A function rather than a routine, because a routine is used up by its start and each
        // case needs a fresh one.
        Routine (*make)();
        int frames; // until the key is free
    };
    const Case cases[] = {
        {"waits two frames", [] { return Frames("r", 2); }, 2},
        {"throws", [] { return Throws(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Helper().StartCoroutine("k", c.make());
        // Goes to the frame before the release. For the throwing routine this is Step(0), so the
        // key is checked before any frame has passed.
        Step(c.frames - 1);
        EXPECT_TRUE(Helper().IsRunningCoroutine("k"));
        Step();
        EXPECT_FALSE(Helper().IsRunningCoroutine("k"));
    }
}

TEST_F(CoroutineHelperTest, StopCoroutineOnAnArrayKeyStopsEveryRoutineAtOnce) {
    RoutineHandle handle = Helper().StartCoroutine("k", Routines({{"a", 10}, {"b", 10}}));
    // Drops the begin marks so that the trace below holds just what the stop causes.
    CallTrace::Clear();
    // a, its wrapper, b, its wrapper, the multiplexer, the outer wrapper, and the wait handed back.
    EXPECT_EQ(m_Host->RunningRoutineCount(), 7u);

    Helper().StopCoroutine("k");
    EXPECT_FALSE(Helper().IsRunningCoroutine("k"));
    EXPECT_EQ(CallTrace::Take(), (Strings{"a.freed", "b.freed"}));
    // Six of the seven stop at once. The wait behind the returned handle is left, and it ends in
    // the next frame when it finds the key free.
    EXPECT_EQ(m_Host->RunningRoutineCount(), 1u);
    Step();
    EXPECT_EQ(handle.Status(), Engine::RoutineStatus::Ended);
    EXPECT_EQ(m_Host->RunningRoutineCount(), 0u);
}

TEST_F(CoroutineHelperTest, WrappersOfAStoppedStartLeaveALaterStartAlone) {
    // Array starts have an extra layer of wrappers, so both forms are tried.
    for (bool array : {false, true}) {
        SCOPED_TRACE(array ? "array" : "single");
        if (array)
            Helper().StartCoroutine("k", Routines({{"old", 1}}));
        else
            Helper().StartCoroutine("k", Frames("old", 1));
        Helper().StopCoroutine("k");
        Helper().StartCoroutine("k", Frames("new", 3));
        // The old routine would have ended in frame 1. If its wrapper still released the key, the
        // first entry would be false although the new routine runs until frame 3.
        EXPECT_EQ(RunningAfterEachFrame("k", 3), (std::vector<bool>{true, true, false}));
        CallTrace::Clear();
    }
}

TEST_F(CoroutineHelperTest, FirstStepStoppingItsOwnKeyYieldsNoneAndLeavesNothingBehind) {
    // By the time the first step returns, the key has been stopped, so there is nothing to hand
    // back and the handle is invalid.
    RoutineHandle handle = Helper().StartCoroutine("k", StopsOwnKey(&Helper(), "k"));
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(Helper().IsRunningCoroutine("k"));

    // The unrecorded wrapper must not release a start made after it.
    Helper().StartCoroutine("k", Frames("next", 3));
    EXPECT_EQ(RunningAfterEachFrame("k", 3), (std::vector<bool>{true, true, false}));
}

TEST_F(CoroutineHelperTest, StopAllCoroutinesExceptLeavesThatKeyRunning) {
    Helper().StartCoroutine("a", Frames("a", 5));
    Helper().StartCoroutine("keep", Frames("keep", 2));
    Helper().StartCoroutine("b", Frames("b", 5));
    CallTrace::Clear();

    Helper().StopAllCoroutinesExcept(std::string("keep"));
    // The stopped routines are freed without end marks, in the order they were started here.
    EXPECT_EQ(CallTrace::Take(), (Strings{"a.freed", "b.freed"}));
    EXPECT_FALSE(Helper().IsRunningCoroutine("a"));
    EXPECT_FALSE(Helper().IsRunningCoroutine("b"));
    EXPECT_TRUE(Helper().IsRunningCoroutine("keep"));
    // The kept routine still ends in its own frame 2, so stopping the others did not delay it.
    Step(2);
    EXPECT_EQ(CallTrace::Take(), (Strings{At("keep.end", 2), "keep.freed"}));
    EXPECT_FALSE(Helper().IsRunningCoroutine("keep"));

    // The same keys can be used again because stopping released them.
    Helper().StartCoroutine("a", Frames("a", 5));
    Helper().StartCoroutine("b", Frames("b", 5));
    CallTrace::Clear();
    Helper().StopAllCoroutines();
    EXPECT_EQ(CallTrace::Take(), (Strings{"a.freed", "b.freed"}));
    EXPECT_FALSE(Helper().IsRunningCoroutine("a"));
    EXPECT_FALSE(Helper().IsRunningCoroutine("b"));
}

TEST_F(CoroutineHelperTest, KeysOfRoutinesTheHostStoppedStayUntilAStopOperation) {
    Helper().StartCoroutine("single", Frames("s", 10));
    Helper().StartCoroutine("array", Routines({{"a", 10}, {"b", 1}}));
    // Deactivating the host ends its routines, wrappers included, so none is left to release the
    // keys.
    m_Object->SetActive(false);
    EXPECT_EQ(m_Host->RunningRoutineCount(), 0u);
    // Frames passing while the host is inactive do not free the keys; they also put the later
    // restart at frame 3.
    Step(3);
    m_Object->SetActive(true);
    EXPECT_TRUE(Helper().IsRunningCoroutine("single"));
    EXPECT_TRUE(Helper().IsRunningCoroutine("array"));
    CallTrace::Clear();

    // Later starts under those keys are dropped until the owner stops them.
    Helper().StartCoroutine("single", Frames("dropped", 1));
    EXPECT_TRUE(CallTrace::Take().empty());
    Helper().StopAllCoroutines();
    EXPECT_FALSE(Helper().IsRunningCoroutine("single"));
    EXPECT_FALSE(Helper().IsRunningCoroutine("array"));
    Helper().StartCoroutine("single", Frames("again", 1));
    EXPECT_EQ(CallTrace::Take(), (Strings{At("again.begin", 3)}));
}

TEST_F(CoroutineHelperTest, AWaitingRoutineResumesWhenTheKeyIsReleased) {
    RoutineHandle handle = Helper().StartCoroutine("k", Frames("r", 2));
    // One routine waits on a handle asked for by key and the other on the handle from the start;
    // both go on in frame 2, after the routine is freed.
    m_Host->StartRoutine(AwaitHandle(Helper().WaitForCoroutine("k")));
    m_Host->StartRoutine(AwaitHandle(handle));
    Step(2);
    EXPECT_EQ(CallTrace::Take(),
              (Strings{At("r.begin", 0), At("r.end", 2), "r.freed", At("waiter.after", 2), At("waiter.after", 2)}));
}

TEST_F(CoroutineHelperTest, IdleKeysAndInactiveHostsGiveNone) {
    EXPECT_FALSE(Helper().WaitForCoroutine("idle").IsValid());
    // Stopping a key that was never started has no effect and needs no check by the caller.
    Helper().StopCoroutine("idle");
    Helper().StopAllCoroutinesExcept("idle");

    m_Object->SetActive(false);
    RoutineHandle handle = Helper().StartCoroutine("k", Frames("r", 1));
    EXPECT_FALSE(handle.IsValid());
    // The host's refusal is logged and the key is not left behind with nothing under it.
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "inactive"), 1u);
    EXPECT_FALSE(Helper().IsRunningCoroutine("k"));
    // The refused routine did not take even its first step.
    EXPECT_TRUE(CallTrace::Take().empty());
}

TEST_F(CoroutineHelperTest, AHelperOutlivingItsHostStartsNothing) {
    CoroutineHelper& helper = Helper();
    helper.StartCoroutine("k", Frames("r", 5));
    // Moving the pointer out of the host keeps the helper alive when the host is destroyed; the
    // helper then has a host that is gone.
    std::unique_ptr<CoroutineHelper> kept = std::move(m_Host->m_CoroutineHelper);
    GameObject::DestroyImmediate(m_Object);
    CallTrace::Clear();

    EXPECT_FALSE(kept->StartCoroutine("other", Frames("x", 1)).IsValid());
    // The key was running when the host went, but there is no host left to run a wait.
    EXPECT_FALSE(kept->WaitForCoroutine("k").IsValid());
    kept->StopAllCoroutines();
    EXPECT_FALSE(kept->IsRunningCoroutine("k"));
    // One more frame passes after the host and its routines are gone.
    Step();
}

} // namespace
