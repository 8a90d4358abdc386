/*
 * Checks the order in which one frame runs subsystems, behaviour callbacks and routine waits,
 * which clock values callbacks see, and that overridden per-frame methods keep being called. In
 * the order test everything appends to the shared CallTrace, and Take drains it after each step,
 * so each expected list covers exactly one frame. Frame lengths are chosen so that the accumulated
 * time crosses multiples of the 0.02 s fixed step at known points.
 */
#include "EngineTest.h"
#include "Probe.h"

#include "engine/core/EngineSubsystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/routine/EndOfFrame.h"
#include "engine/routine/FixedStep.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/Seconds.h"
#include "engine/routine/Until.h"

using Support::CallTrace;
using Strings = std::vector<std::string>;

namespace {

// Stands in for the input, physics and camera subsystems.
class TraceSubsystem : public Engine::EngineSubsystem {
public:
    void OnInput() override { CallTrace::Record("input"); }
    // Runs once per fixed step, after the behaviours' FixedUpdate and before routines waiting for
    // that step resume.
    void OnFixedStep() override { CallTrace::Record("physics"); }
    void OnRender() override { CallTrace::Record("render"); }
    void OnEndOfFrame() override { CallTrace::Record("subsystems.endOfFrame"); }
};

class Waiter : public Engine::Behaviour {
public:
    // Records a label after each wait, so the label marks the point in the frame where that kind
    // of wait resumes. The waits are chained: one begins only when the previous has finished,
    // which spreads them over the four frames.
    Engine::Routine EveryKind() {
        for (;;) {
            co_await Engine::NextFrame();
            CallTrace::Record("routine.nextFrame");
            co_await Engine::FixedStep();
            CallTrace::Record("routine.fixedStep");
            co_await Engine::EndOfFrame();
            CallTrace::Record("routine.endOfFrame");
            // A zero wait begun at the end of frame 2 still does not resume at once; its label
            // appears after Update in frame 3.
            co_await Engine::Seconds(0.0f);
            CallTrace::Record("routine.seconds");
            // The condition is already true, yet the routine resumes only in the following frame.
            co_await Engine::Until([] { return true; });
            CallTrace::Record("routine.until");
        }
    }
};

class FrameOrderTest : public Support::EngineTest {};

// The order docs/engine.md gives for one frame, recorded over four frames: with 0 fixed steps, with 2,
// a deferred destroy, and each wait kind.
TEST_F(FrameOrderTest, TraceMatchesTheDocumentedOrder) {
    GetRuntime().AddSubsystem(std::make_unique<TraceSubsystem>());
    Engine::GameObject* object = Engine::GameObject::Create("Traced");
    Support::Probe* probe = Support::AddProbe(object, "p");
    probe->m_RecordFixed = true;
    Engine::GameObject* doomed = Engine::GameObject::Create("Doomed");
    Support::Probe* victim = Support::AddProbe(doomed, "d");
    // Leaves the per-frame calls of this probe out, so "d" appears only for Start, OnDisable and
    // OnDestroy.
    victim->m_RecordFrames = false;
    auto* waiter = object->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->EveryKind());
    // Drops the Awake and OnEnable entries written while the components were added.
    CallTrace::Clear();

    StepWithDelta(1.0 / 60.0); // frame 1: time 0.0167, no fixed step
    EXPECT_EQ(CallTrace::Take(), (Strings{"input", "p.Start", "d.Start", "p.Update", "routine.nextFrame",
                                          "p.LateUpdate", "render", "subsystems.endOfFrame"}));

    // Requested between frames, the destroy takes effect only at the end of frame 2, after the
    // subsystems' own end-of-frame call.
    Engine::Object::Destroy(doomed);
    StepWithDelta(0.03); // frame 2: time 0.0467, fixed steps at 0.02 and 0.04
    // The second fixed step has no routine entry because the routine is by then waiting for the
    // end of the frame.
    EXPECT_EQ(CallTrace::Take(), (Strings{"input", "p.FixedUpdate", "physics", "routine.fixedStep", "p.FixedUpdate",
                                          "physics", "p.Update", "p.LateUpdate", "render", "routine.endOfFrame",
                                          "subsystems.endOfFrame", "d.OnDisable", "d.OnDestroy"}));

    StepWithDelta(0.005); // frame 3: time 0.0517, no fixed step
    EXPECT_EQ(CallTrace::Take(),
              (Strings{"input", "p.Update", "routine.seconds", "p.LateUpdate", "render", "subsystems.endOfFrame"}));

    StepWithDelta(0.01); // frame 4: time 0.0617, one fixed step at 0.06
    EXPECT_EQ(CallTrace::Take(), (Strings{"input", "p.FixedUpdate", "physics", "p.Update", "routine.until",
                                          "p.LateUpdate", "render", "subsystems.endOfFrame"}));
    EXPECT_EQ(Engine::Time::FrameCount(), 4);
}

TEST_F(FrameOrderTest, ClocksInsideAndOutsideTheFixedStep) {
    struct ClockProbe : Engine::Behaviour {
        std::vector<float> fixedDeltas, fixedTimes, deltas;
        void FixedUpdate() override {
            // DeltaTime depends on the caller: here it must read the fixed step of 0.02, while in
            // Update it reads the scaled frame delta.
            fixedDeltas.push_back(Engine::Time::DeltaTime());
            fixedTimes.push_back(Engine::Time::Time());
        }
        void Update() override { deltas.push_back(Engine::Time::DeltaTime()); }
    };
    auto* clock = Engine::GameObject::Create("Clock")->AddComponent<ClockProbe>();
    Engine::Time::SetTimeScale(0.5f);
    StepWithDelta(0.1);  // scaled 0.05: steps at 0.02 and 0.04
    StepWithDelta(10.0); // clamped to the maximum delta 1/3, scaled to 1/6
    EXPECT_FLOAT_EQ(clock->deltas[0], 0.05f);
    EXPECT_NEAR(clock->deltas[1], 0.3333333f * 0.5f, 1e-6f);
    // The unscaled clocks ignore both the clamp and the scale: the delta stays 10 and the real
    // time is 0.1 + 10 = 10.1.
    EXPECT_FLOAT_EQ(Engine::Time::UnscaledDeltaTime(), 10.0f);
    EXPECT_NEAR(Engine::Time::RealtimeSinceStartup(), 10.1f, 1e-4f);
    // Stops the test here if too few steps ran, since the checks below index the first two
    // entries.
    ASSERT_GE(clock->fixedDeltas.size(), 2u);
    EXPECT_FLOAT_EQ(clock->fixedDeltas[0], 0.02f);
    EXPECT_FLOAT_EQ(clock->fixedTimes[0], 0.02f);
    EXPECT_FLOAT_EQ(clock->fixedTimes[1], 0.04f);
    EXPECT_EQ(clock->fixedTimes.size(), 10u) << "0.05 + 0.1667 s of game time holds ten 0.02 s steps";

    Engine::TimeSettings settings = Engine::Time::GetSettings();
    settings.fixedDeltaTime = 0.01f;
    settings.timeScale = 2.0f;
    Engine::Time::SetSettings(settings);
    EXPECT_EQ(Engine::Time::GetSettings(), settings);
    // A negative scale is refused: the earlier value of 2 stays in force and one error is logged.
    Engine::Time::SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 2.0f);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 1u);
}

} // namespace

namespace {

// Overrides that call the base body, one level down and two, and an object made from a registered type: each
// keeps being called every frame.
class CallsBase : public Engine::Behaviour {
public:
    int updates = 0, lateUpdates = 0, fixedUpdates = 0;

protected:
    void Update() override {
        // Calling the base body is the point of this class: doing so must not stop the engine from
        // calling the override in later frames.
        Behaviour::Update();
        ++updates;
    }
    void LateUpdate() override {
        Behaviour::LateUpdate();
        ++lateUpdates;
    }
    void FixedUpdate() override {
        Behaviour::FixedUpdate();
        ++fixedUpdates;
    }
};
class InheritsOverrides : public CallsBase {};
class OverridesNothing : public Engine::Behaviour {
public:
    using Behaviour::Update; // still Behaviour's own
};

} // namespace

TEST_F(FrameOrderTest, AnOverrideThatCallsTheBaseKeepsBeingCalled) {
    Engine::GameObject* object = Engine::GameObject::Create("Calls");
    auto* direct = object->AddComponent<CallsBase>();
    auto* inherited = object->AddComponent<InheritsOverrides>();
    Step(3);
    for (const CallsBase* behaviour :
         {static_cast<const CallsBase*>(direct), static_cast<const CallsBase*>(inherited)}) {
        EXPECT_EQ(behaviour->updates, 3);
        EXPECT_EQ(behaviour->lateUpdates, 3);
        // Only checked to be above zero, because the number of fixed steps depends on the frame
        // length that Step uses.
        EXPECT_GT(behaviour->fixedUpdates, 0);
    }
    // A clone keeps what its type overrides.
    auto* copy = Engine::Object::Instantiate(object)->GetComponent<CallsBase>();
    // The check compares a difference, so it holds whatever count the clone starts with.
    const int before = copy->updates;
    Step(1);
    EXPECT_EQ(copy->updates, before + 1);

    // Checked at compile time: a using declaration does not count as an override, whereas
    // overrides inherited from a base class do.
    static_assert(Engine::Behaviour::PerFrameCallsOf<OverridesNothing>() == 0);
    static_assert(
        Engine::Behaviour::PerFrameCallsOf<InheritsOverrides>() ==
        (Engine::Behaviour::CallsUpdate | Engine::Behaviour::CallsLateUpdate | Engine::Behaviour::CallsFixedUpdate));
}
