/*
 * Exercises the single-touch and multi-touch handlers directly, without the dispatcher or scripted
 * input. The tests make touch records by hand, set their phase themselves and pass them to
 * Dispatch, then compare the calls that the recorders wrote into the trace. In the single-touch
 * handler a touch is offered at Began in priority order, and those who claim it receive its later
 * phases; a touch nobody has ever bound is offered through a second, unbound pass. The multi-touch
 * handler hands the whole list to its observers without claims. Both postpone changes made during
 * a dispatch and refuse Clear until it ends.
 */
#include "EngineTest.h"
#include "TouchTestSupport.h"

#include "src/touch/MultiTouchHandler.h"
#include "src/touch/SingleTouchHandler.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"

#include <stdexcept>

using namespace TouchTests;
using Engine::GameObject;
using PelkTouch::MultiTouchHandler;
using PelkTouch::SingleTouchHandler;
using PelkTouch::TouchPhase;
using PelkTouch::TouchPtr;
using Support::CallTrace;

namespace {

using Trace = std::vector<std::string>;

class TouchHandlerTest : public Support::EngineTest {
public:
    SingleTouchHandler m_Handler;
    RecordingObserver m_A, m_B, m_C;

    // The one-letter names prefix the trace entries. The priority test cuts entries after two
    // characters, so a name and its dot must stay exactly that long.
    void SetUp() override {
        Support::EngineTest::SetUp();
        m_A.name = "a";
        m_B.name = "b";
        m_C.name = "c";
    }
    // Dispatches a list of one touch. The optional result is the number of touches left over for
    // the multi-touch pass: 0 when a claimer swallowed it, otherwise 1. The phase argument does
    // not change the record, so callers set the touch's own phase to match first.
    Trace Run(TouchPhase phase, const TouchPtr& touch, size_t* left = nullptr) {
        CallTrace::Clear();
        const std::vector<TouchPtr> touches{touch};
        const size_t count = m_Handler.Dispatch(phase, touches).size();
        if (left) *left = count;
        return CallTrace::Take();
    }
};

TEST_F(TouchHandlerTest, PriorityAndSwallowingDecideWhoHearsATouch) {
    struct Case {
        const char* name;
        int priorityA, priorityB;
        bool swallowA, swallowB;
        Trace began;
        size_t left; // touches handed on to the multi-touch pass
    };
    const Case cases[] = {
        {"higher priority swallows", 5, 10, true, true, {"b.Began:0"}, 0},
        {"equal priority: first registered first", 3, 3, true, true, {"a.Began:0"}, 0},
        {"pass-through lets the next claim too", 10, 5, false, true, {"a.Began:0", "b.Began:0"}, 0},
        {"nobody swallows", 10, 5, false, false, {"a.Began:0", "b.Began:0"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Handler.Clear();
        m_Handler.Add(&m_A, c.priorityA, c.swallowA);
        m_Handler.Add(&m_B, c.priorityB, c.swallowB);
        const TouchPtr touch = MakeTouch(0);
        // 99 cannot come out of a list of one touch, so a forgotten write would show up as a
        // failure.
        size_t left = 99;
        EXPECT_EQ(Run(TouchPhase::Began, touch, &left), c.began);
        EXPECT_EQ(left, c.left);
        EXPECT_TRUE(touch->IsBound());
        EXPECT_TRUE(touch->HasEverBeenBound());
        // Whoever claimed it hears its moves and its end, in the same order.
        Trace moved, ended;
        // Taking the two-character prefix turns "b.Began:0" into "b.Moved:0" and "b.Ended:0". The
        // expected later calls thus follow from whoever claimed the touch at Began.
        for (const std::string& entry : c.began) {
            moved.push_back(entry.substr(0, 2) + "Moved:0");
            ended.push_back(entry.substr(0, 2) + "Ended:0");
        }
        touch->SetPhase(TouchPhase::Moved);
        EXPECT_EQ(Run(TouchPhase::Moved, touch), moved);
        touch->SetPhase(TouchPhase::Ended);
        EXPECT_EQ(Run(TouchPhase::Ended, touch), ended);
        // Delivering the end releases the touch in both directions: it no longer counts as bound,
        // and the bindings no longer list it. A leftover on either side would carry over to later
        // dispatches.
        EXPECT_FALSE(touch->IsBound());
        EXPECT_TRUE(m_Handler.GetBinding(&m_A)->Touches().empty());
        EXPECT_TRUE(m_Handler.GetBinding(&m_B)->Touches().empty());
    }
}

// Both observers decline, so each dispatch shows the full order twice, once for the offer and once
// for the unbound question. Adding an observer that is already registered changes its priority in
// place; back at priority 1 it stands ahead of b again, because equal priorities are ordered by
// identifier. Removing and adding it gives a higher identifier and so a place behind b.
TEST_F(TouchHandlerTest, ChangingPriorityKeepsTheBindingButReRegisteringMovesItBehind) {
    m_A.claims = m_B.claims = false;
    m_Handler.Add(&m_A, 1, true);
    m_Handler.Add(&m_B, 1, true);
    m_Handler.Add(&m_A, 7, true);
    m_Handler.Add(&m_A, 1, true);
    EXPECT_EQ(Run(TouchPhase::Began, MakeTouch(0)),
              (Trace{"a.Began:0", "b.Began:0", "a.UnboundBegan:0", "b.UnboundBegan:0"}));

    const int identifier = m_Handler.GetBinding(&m_A)->Identifier();
    m_Handler.Remove(&m_A);
    m_Handler.Add(&m_A, 1, true);
    EXPECT_GT(m_Handler.GetBinding(&m_A)->Identifier(), identifier);
    EXPECT_EQ(Run(TouchPhase::Began, MakeTouch(1)),
              (Trace{"b.Began:1", "a.Began:1", "b.UnboundBegan:1", "a.UnboundBegan:1"}));
}

TEST_F(TouchHandlerTest, ADeclinedTouchOnlyComesBackThroughTheUnboundPassWhileNeverBound) {
    m_A.claims = false;
    m_Handler.Add(&m_A, 10, true);
    const TouchPtr touch = MakeTouch(0);
    // Declining at Began is final for the normal pass: the Moved dispatch below contains just the
    // unbound question.
    Run(TouchPhase::Began, touch);
    touch->SetPhase(TouchPhase::Moved);
    EXPECT_EQ(Run(TouchPhase::Moved, touch), (Trace{"a.UnboundMoved:0"}));

    // Once anybody binds it, the decliner never hears of it again, even after that binding goes.
    m_Handler.Add(&m_B, 0, true);
    m_B.unboundClaims = true;
    EXPECT_EQ(Run(TouchPhase::Moved, touch), (Trace{"a.UnboundMoved:0", "b.UnboundMoved:0"}));
    // Removing the binding leaves the marks on the touch as they were. Having once been bound, it
    // is shut out of the unbound pass, and no binding holds it any more, so its remaining phases
    // reach nobody. The bound state is lifted by delivering the end, which does not happen here.
    m_Handler.Remove(&m_B);
    EXPECT_TRUE(Run(TouchPhase::Moved, touch).empty());
    touch->SetPhase(TouchPhase::Ended);
    EXPECT_TRUE(Run(TouchPhase::Ended, touch).empty());
    EXPECT_TRUE(touch->IsBound()) << "the removed binding never delivered the end";
}

TEST_F(TouchHandlerTest, AnUnboundAcceptBindsTheTouchForItsLaterPhases) {
    m_A.claims = false;
    m_A.unboundClaims = true;
    m_Handler.Add(&m_A, 0, true);
    m_Handler.Add(&m_B, 5, true);
    m_B.claims = false;
    const TouchPtr touch = MakeTouch(0);
    // At Began the unbound question is declined by b and accepted by a.
    m_A.unboundClaims = false;
    Run(TouchPhase::Began, touch);
    m_A.unboundClaims = true;
    touch->SetPhase(TouchPhase::Moved);
    size_t left = 99;
    EXPECT_EQ(Run(TouchPhase::Moved, touch, &left), (Trace{"b.UnboundMoved:0", "a.UnboundMoved:0"}));
    // The accept counts like a claim at Began: a swallows, so nothing is left for the multi-touch
    // pass, and later phases go to a alone through the normal callbacks.
    EXPECT_EQ(left, 0u);
    EXPECT_TRUE(touch->IsBound());
    touch->SetPhase(TouchPhase::Stationary);
    EXPECT_EQ(Run(TouchPhase::Stationary, touch), (Trace{"a.Stationary:0"}));
    touch->SetPhase(TouchPhase::Ended);
    EXPECT_EQ(Run(TouchPhase::Ended, touch), (Trace{"a.Ended:0"}));
}

// A touch that arrives already cancelled has no later phases, so accepting it creates no lasting
// link. It is marked as once bound, but it is not held and does not enter the binding's list.
TEST_F(TouchHandlerTest, AnUnboundAnswerAtTheEndOnlyMarksTheTouchTaken) {
    m_A.claims = false;
    m_A.unboundClaims = true;
    m_Handler.Add(&m_A, 0, false);
    m_Handler.Add(&m_B, 0, true);
    m_B.claims = false;
    const TouchPtr touch = MakeTouch(0, TouchPhase::Cancelled);
    size_t left = 99;
    // a does not swallow, so b is asked as well, and the touch goes on to the multi-touch pass.
    EXPECT_EQ(Run(TouchPhase::Cancelled, touch, &left), (Trace{"a.UnboundCancelled:0", "b.UnboundCancelled:0"}));
    EXPECT_EQ(left, 1u);
    EXPECT_TRUE(touch->HasEverBeenBound());
    EXPECT_FALSE(touch->IsBound());
    EXPECT_TRUE(m_Handler.GetBinding(&m_A)->Touches().empty());
}

// Activity is checked when a new touch is offered, not when a held one is delivered. An observer
// that goes inactive in the middle of a touch therefore still receives its end and can finish what
// it began.
TEST_F(TouchHandlerTest, AnInactiveObserverIsNotOfferedNewTouchesButHearsTheOnesItHolds) {
    GameObject* object = GameObject::Create("observer");
    auto* component = object->AddComponent<RecordingComponent>();
    component->name = "component";
    m_Handler.Add(component, 0, true);
    const TouchPtr held = MakeTouch(0);
    Run(TouchPhase::Began, held);
    object->SetActive(false);
    EXPECT_TRUE(Run(TouchPhase::Began, MakeTouch(1)).empty());
    held->SetPhase(TouchPhase::Moved);
    EXPECT_EQ(Run(TouchPhase::Moved, held), (Trace{"component.Moved:0"}));
    held->SetPhase(TouchPhase::Ended);
    EXPECT_EQ(Run(TouchPhase::Ended, held), (Trace{"component.Ended:0"}));

    // A destroyed observer that never unregistered is skipped, not called.
    object->SetActive(true);
    Run(TouchPhase::Began, MakeTouch(2));
    // The observer still has a binding and holds touch 2 at this point, which is what makes the
    // next dispatch a test of the skipping.
    Engine::Object::DestroyImmediate(object);
    EXPECT_TRUE(Run(TouchPhase::Began, MakeTouch(3)).empty());
}

TEST_F(TouchHandlerTest, ChangesInsideCallbacksWaitForTheEndOfTheDispatch) {
    struct Case {
        const char* name;
        // Runs once, from within the first Began callback, while the handler is locked. The trace
        // of that dispatch is compared with "during", and the trace of a second touch after
        // unlocking with "next".
        std::function<void(TouchHandlerTest&)> insideBegan; // run inside a's OnTouchBegan
        Trace during;
        Trace next;
    };
    const Case cases[] = {
        {"removing itself still claims the touch it answers",
         [](TouchHandlerTest& t) { t.m_Handler.Remove(&t.m_A); },
         {"a.Began:0"},
         {"b.Began:1"}},
        {"an observer added now is asked from the next dispatch on",
         [](TouchHandlerTest& t) { t.m_Handler.Add(&t.m_C, 100, true); },
         {"a.Began:0"},
         {"c.Began:1"}},
        {"remove and add again keeps it, with the new values",
         [](TouchHandlerTest& t) {
             // The add cancels the pending removal and brings its own values along. Priority 20
             // keeps a in front, and since it does not swallow, b hears the next touch as well.
             t.m_Handler.Remove(&t.m_A);
             t.m_Handler.Add(&t.m_A, 20, false);
         },
         {"a.Began:0"},
         {"a.Began:1", "b.Began:1"}},
        {"removing another during the pass skips it now",
         [](TouchHandlerTest& t) { t.m_Handler.Remove(&t.m_B); },
         {"a.Began:0"},
         {"a.Began:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Handler.Clear();
        // The previous round's hook refers to variables that no longer exist, so it is dropped
        // before the handler is set up again.
        m_A.hook = nullptr;
        m_Handler.Add(&m_A, 10, false);
        m_Handler.Add(&m_B, 5, true);
        bool fired = false;
        m_A.hook = [&](const char* callback, PelkTouch::Touch&) {
            // The hook runs on every callback, including those of the second dispatch. Without
            // this guard the change would be applied again and alter the result being checked.
            if (fired || std::string(callback) != "Began") return;
            fired = true;
            c.insideBegan(*this);
            EXPECT_TRUE(m_Handler.IsLocked());
        };
        Trace during = Run(TouchPhase::Began, MakeTouch(0));
        // b swallows what it gets, and only shows up when it was still there.
        std::erase(during, "b.Began:0");
        EXPECT_EQ(during, c.during);
        EXPECT_FALSE(m_Handler.IsLocked());
        // Both waiting lists must have been worked off when the lock is released. An entry left
        // behind would take effect at some later dispatch.
        EXPECT_TRUE(m_Handler.BindingsToAdd().empty());
        EXPECT_TRUE(m_Handler.BindingsToRemove().empty());
        EXPECT_EQ(Run(TouchPhase::Began, MakeTouch(1)), c.next);
    }
}

// Takes the lock by hand, so the refusal can be seen without a callback. A refused Clear leaves
// the bindings untouched, and every increase needs its matching decrease before clearing works
// again.
TEST_F(TouchHandlerTest, ClearFailsWhileLocked) {
    m_Handler.Add(&m_A, 0, true);
    m_Handler.IncreaseDispatchLock();
    try {
        m_Handler.Clear();
        ADD_FAILURE() << "no exception";
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Dispatcher is locked.");
    }
    EXPECT_EQ(m_Handler.Bindings().size(), 1u);
    m_Handler.DecreaseDispatchLock();
    m_Handler.Clear();
    EXPECT_TRUE(m_Handler.Bindings().empty());
}

// The recorder writes its entry before the hook throws, so a still appears in the trace. Its
// answer is lost and counts as a refusal, which is why b is asked although a is set to swallow.
// The lock must be released despite the exception, or later changes would wait forever.
TEST_F(TouchHandlerTest, AThrowingObserverIsLoggedAndCountsAsDeclining) {
    m_A.hook = [](const char*, PelkTouch::Touch&) { throw std::runtime_error("observer fault"); };
    m_Handler.Add(&m_A, 10, true);
    m_Handler.Add(&m_B, 0, true);
    EXPECT_EQ(Run(TouchPhase::Began, MakeTouch(0)), (Trace{"a.Began:0", "b.Began:0"}));
    EXPECT_EQ(CountLogs(Engine::LogType::Exception, "observer fault"), 1u);
    EXPECT_FALSE(m_Handler.IsLocked());
}

// The inner dispatch starts while the outer one is still working through its first touch. If both
// collected their leftovers in the same place, the cancelled touch 9 would show up in the outer
// result or push out touches 0 and 1.
TEST_F(TouchHandlerTest, ANestedDispatchLeavesTheOuterOnesTouchesAlone) {
    m_A.claims = false;
    m_Handler.Add(&m_A, 0, false);
    const TouchPtr inner = MakeTouch(9, TouchPhase::Cancelled);
    size_t innerLeft = 99;
    bool fired = false;
    m_A.hook = [&](const char* callback, PelkTouch::Touch&) {
        // The inner dispatch calls this hook too, so without the guard it would recurse.
        if (fired || std::string(callback) != "Began") return;
        fired = true;
        const std::vector<TouchPtr> touches{inner};
        innerLeft = m_Handler.Dispatch(TouchPhase::Cancelled, touches).size();
    };
    const std::vector<TouchPtr> outer{MakeTouch(0), MakeTouch(1)};
    const PelkTouch::TouchSpan left = m_Handler.Dispatch(TouchPhase::Began, outer);
    EXPECT_EQ(innerLeft, 1u);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0]->Identifier(), 0);
    EXPECT_EQ(left[1]->Identifier(), 1);
}

class MultiTouchHandlerTest : public Support::EngineTest {
protected:
    MultiTouchHandler m_Handler;
    MultiRecorder m_A, m_B;

    void SetUp() override {
        Support::EngineTest::SetUp();
        m_A.name = "a";
        m_B.name = "b";
    }
    Trace Run(TouchPhase phase, const std::vector<TouchPtr>& touches) {
        CallTrace::Clear();
        m_Handler.Dispatch(phase, touches);
        return CallTrace::Take();
    }
};

// Priority 2 puts b ahead of a. The repeated add with 50 would reverse that order if it were
// taken, unlike in the single-touch handler, where adding again changes the priority. Stationary
// has no callback of its own and arrives as TouchesMoved.
TEST_F(MultiTouchHandlerTest, EveryObserverGetsEveryTouchByPriority) {
    m_Handler.Add(&m_A, 1);
    m_Handler.Add(&m_B, 2);
    m_Handler.Add(&m_A, 50); // already registered: the priority stays
    const std::vector<TouchPtr> touches{MakeTouch(0), MakeTouch(1)};
    struct Case {
        TouchPhase phase;
        const char* call;
    };
    const Case cases[] = {{TouchPhase::Began, "Began"},
                          {TouchPhase::Moved, "Moved"},
                          {TouchPhase::Stationary, "Moved"},
                          {TouchPhase::Ended, "Ended"},
                          {TouchPhase::Cancelled, "Cancelled"}};
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.phase, touches),
                  (Trace{std::string("b.Touches") + c.call + "[0,1]", std::string("a.Touches") + c.call + "[0,1]"}))
            << PhaseName(c.phase);
}

TEST_F(MultiTouchHandlerTest, AnEmptyListCallsNobodyAndLocksNothing) {
    m_Handler.Add(&m_A, 0);
    EXPECT_TRUE(Run(TouchPhase::Began, {}).empty());
    EXPECT_FALSE(m_Handler.Locked());
}

// A skipped component keeps its registration: after being activated again it hears the next
// dispatch without a new Add.
TEST_F(MultiTouchHandlerTest, InactiveComponentsAreSkipped) {
    GameObject* object = GameObject::Create("multi");
    auto* component = object->AddComponent<MultiRecorderComponent>();
    component->name = "component";
    m_Handler.Add(component, 0);
    object->SetActive(false);
    EXPECT_TRUE(Run(TouchPhase::Began, {MakeTouch(0)}).empty());
    object->SetActive(true);
    EXPECT_EQ(Run(TouchPhase::Began, {MakeTouch(0)}), (Trace{"component.TouchesBegan[0]"}));
}

// Removing b takes effect after the dispatch, so b is still called in this one. Adding a again
// cancels its removal but does not bring the new value 3 along, so its priority stays 10. Clear is
// refused during the callback, and its message is caught there for the check afterwards.
TEST_F(MultiTouchHandlerTest, ChangesInsideCallbacksWaitAndClearFails) {
    m_Handler.Add(&m_A, 10);
    m_Handler.Add(&m_B, 0);
    std::string error;
    bool fired = false;
    m_A.hook = [&](const char*) {
        if (fired) return;
        fired = true;
        m_Handler.Remove(&m_B);
        m_Handler.Remove(&m_A);
        m_Handler.Add(&m_A, 3); // withdraws its own removal
        try {
            m_Handler.Clear();
        } catch (const Engine::InvalidOperationException& e) {
            error = e.what();
        }
    };
    // Removals wait: b still hears this dispatch.
    EXPECT_EQ(Run(TouchPhase::Began, {MakeTouch(0)}), (Trace{"a.TouchesBegan[0]", "b.TouchesBegan[0]"}));
    EXPECT_EQ(error, "Handler is locked.");
    EXPECT_EQ(Run(TouchPhase::Began, {MakeTouch(1)}), (Trace{"a.TouchesBegan[1]"}));
    EXPECT_EQ(m_Handler.GetBinding(&m_A)->Priority(), 10);
}

} // namespace
