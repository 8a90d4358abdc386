/*
 * Pins down when a behaviour's delayed calls run, what cancels them and which requests are
 * refused. The tests schedule work on Timer components, move the engine on with Step and compare
 * the trace, whose entries carry the frame in which a call ran. Because frames have a fixed
 * length, the expected lists are exact: a delay of 0.05 asked for at frame 0 lands in frame 3.
 * Frame count and trace carry on through a test, so later phases clear the trace and count their
 * frames from the earlier steps.
 */
#include "CallTrace.h"
#include "EngineTest.h"
#include "Probe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

using Support::CallTrace;
using Strings = std::vector<std::string>;

namespace DelayedCallSample {

// A behaviour with a registered method, for the by-name forms.
class Timer : public Engine::Behaviour {
public:
    // Uses the same label@frame form as Record below, so by-name calls and callables can be
    // compared in one list.
    void Ring() { CallTrace::Record("Ring@" + std::to_string(Engine::Time::FrameCount())); }
};

} // namespace DelayedCallSample

ENGINE_TYPE(DelayedCallSample::Timer, "DelayedCallSample.Timer") {
    // Invoke("Ring", ...) finds the method through this registration; a name that is not
    // registered is refused, as "NoSuchMethod" is further down.
    type.Base<Engine::Behaviour>().Method("Ring", &Self::Ring);
}

namespace {

using DelayedCallSample::Timer;

class DelayedCallTest : public Support::EngineTest {
protected:
    // The frame is read when the returned closure runs, not when it is made, so the entry shows
    // when the call fired. The label is captured by value because the closure outlives this
    // function.
    static std::function<void()> Record(std::string label) {
        return [label] { CallTrace::Record(label + "@" + std::to_string(Engine::Time::FrameCount())); };
    }
};

// Frames of 1/60 s: frame n runs at game time n / 60.
TEST_F(DelayedCallTest, CallsFireAtTheirTimesInSchedulingOrderAndRepeat) {
    Timer* timer = Engine::GameObject::Create("Timer")->AddComponent<Timer>();
    Step();                                                      // frame 1, time 1/60
    timer->Invoke(Record("late"), 0.1f);                         // due 7/60 -> frame 7
    timer->Invoke(Record("early"), 0.05f);                       // due 4/60 -> frame 4
    timer->Invoke("Ring", 0.1f);                                 // same frame as "late", scheduled after it
    timer->InvokeRepeating(Record("tick"), 0.0f, 0.05f, "tick"); // frames 2, 4, 7, 10 ...
    timer->Invoke(Record("zero"), 0.0f);                         // never in the frame it was scheduled: frame 2
    EXPECT_TRUE(timer->IsInvoking());
    EXPECT_TRUE(timer->IsInvoking("Ring"));
    EXPECT_TRUE(timer->IsInvoking("tick"));
    EXPECT_FALSE(timer->IsInvoking("late")) << "a callable without a name answers to no name";
    CallTrace::Clear();
    Step(9); // frames 2..10
    // A repeat counts from its due time, not from the frame it ran in: tick was due at 1/60, ran
    // in frame 2, and is next due at 1/60 + 3/60, which is frame 4 and not 5. Calls that share a
    // frame, as the three in frame 7, keep the order in which they were scheduled.
    EXPECT_EQ(CallTrace::Entries(),
              (Strings{"tick@2", "zero@2", "early@4", "tick@4", "late@7", "Ring@7", "tick@7", "tick@10"}));
    EXPECT_FALSE(timer->IsInvoking("Ring")) << "a one-time call is gone once it ran";
    EXPECT_TRUE(timer->IsInvoking("tick"));
}

TEST_F(DelayedCallTest, CancellingOneByHandleByNameOrAll) {
    Timer* timer = Engine::GameObject::Create("Timer")->AddComponent<Timer>();
    Timer* other = Engine::GameObject::Create("Other")->AddComponent<Timer>();
    const Engine::DelayedCallHandle a = timer->Invoke(Record("a"), 0.05f);
    const Engine::DelayedCallHandle b = timer->Invoke(Record("b"), 0.05f);
    timer->InvokeRepeating("Ring", 0.05f, 0.05f);
    // Registers a callable under the name of a method, on another behaviour, so cancelling "Ring"
    // on timer can be seen to leave this one alone.
    other->Invoke(Record("other"), 0.05f, "Ring");
    EXPECT_TRUE(timer->IsInvoking(a));
    EXPECT_FALSE(other->IsInvoking(a)) << "a handle belongs to the behaviour that scheduled it";
    other->CancelInvoke(a);
    EXPECT_TRUE(timer->IsInvoking(a));

    timer->CancelInvoke(a);
    EXPECT_FALSE(timer->IsInvoking(a));
    EXPECT_TRUE(timer->IsInvoking(b));
    timer->CancelInvoke("Ring");
    EXPECT_FALSE(timer->IsInvoking("Ring"));
    EXPECT_TRUE(other->IsInvoking("Ring")) << "names are per behaviour";
    Step(10);
    // Both were scheduled at frame 0 with 0.05 s, hence frame 3. There is no entry for a, and none
    // for Ring, which would have appeared at 3, 6 and 9.
    EXPECT_EQ(CallTrace::Entries(), (Strings{"b@3", "other@3"}));

    CallTrace::Clear();
    // From frame 10 the repeat is due at 10, 11.2 and 12.4 frames and so runs in 11, 12 and 13.
    // The cancelling call is due at frame 13 too, but after it, which leaves three entries; the
    // next would have come in frame 14.
    timer->InvokeRepeating(Record("r"), 0.0f, 0.02f);
    // A call may cancel the others of its behaviour, itself included.
    timer->Invoke([timer] { timer->CancelInvoke(); }, 0.05f);
    Step(10);
    EXPECT_FALSE(timer->IsInvoking());
    EXPECT_EQ(CallTrace::Entries().size(), 3u) << ::testing::PrintToString(CallTrace::Entries());
}

TEST_F(DelayedCallTest, CallsGoOnWhileInactiveOrDisabledAndEndWithDestruction) {
    Engine::GameObject* object = Engine::GameObject::Create("Host");
    Timer* timer = object->AddComponent<Timer>();
    timer->InvokeRepeating(Record("tick"), 0.05f, 0.05f);
    timer->Invoke(Record("once"), 0.1f);
    timer->SetEnabled(false);
    object->SetActive(false);
    Step(7);
    EXPECT_EQ(CallTrace::Entries(), (Strings{"tick@3", "tick@6", "once@6"})) << "inactive and disabled";

    CallTrace::Clear();
    Engine::Object::Destroy(object);
    Step(1); // destroyed at the end of frame 8
    // The next tick was due in frame 9, so these steps would show a call that survived its
    // behaviour.
    Step(10);
    EXPECT_TRUE(CallTrace::Entries().empty()) << ::testing::PrintToString(CallTrace::Entries());
    // The silent trace only proves that nothing ran; the count shows that the runtime holds no
    // leftover entry either.
    EXPECT_EQ(GetRuntime().DelayedCalls().Count(), 0u);
}

TEST_F(DelayedCallTest, GameTimeDrivesThemAndBadTimingIsRefused) {
    Timer* timer = Engine::GameObject::Create("Timer")->AddComponent<Timer>();
    timer->Invoke(Record("slow"), 0.1f);
    Engine::Time::SetTimeScale(0.0f);
    Step(20);
    EXPECT_TRUE(CallTrace::Entries().empty()) << "frozen at time scale 0";
    Engine::Time::SetTimeScale(1.0f);
    // Frames 1 to 20 passed with game time at 0, so the 0.1 s take six more frames: 20 + 6 = 26.
    Step(6);
    EXPECT_EQ(CallTrace::Entries(), (Strings{"slow@26"}));

    // NaN is neither less nor greater than any number, so a simple range comparison could let it
    // through. This and the next three requests each give an invalid handle and one logged error,
    // which makes the four counted below.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(timer->Invoke(Record("nan"), nan).IsValid());
    EXPECT_FALSE(timer->InvokeRepeating(Record("zero rate"), 0.0f, 0.0f).IsValid());
    EXPECT_FALSE(timer->InvokeRepeating(Record("negative rate"), 0.0f, -1.0f).IsValid());
    EXPECT_FALSE(timer->Invoke("NoSuchMethod", 0.0f).IsValid());
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 4u);
    // A negative delay is accepted, unlike a rate of zero or less.
    EXPECT_TRUE(timer->Invoke(Record("negative delay"), -5.0f).IsValid());
    EXPECT_FALSE(timer->IsInvoking("NoSuchMethod"));

    // A call that throws is logged; the repeat goes on.
    CallTrace::Clear();
    timer->InvokeRepeating(
        [] {
            CallTrace::Record("throw");
            throw std::runtime_error("boom");
        },
        0.0f, 1.0f / 60.0f);
    Step(3);
    // Counts only the "throw" entries, since the negative-delay call above is still pending and
    // may add its own.
    EXPECT_EQ(std::count(CallTrace::Entries().begin(), CallTrace::Entries().end(), "throw"), 3);
    EXPECT_EQ(CountLogs(Engine::LogType::Exception, "boom"), 3u);
}

} // namespace
