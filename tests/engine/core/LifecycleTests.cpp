/*
 * Checks when behaviours receive Awake, OnEnable, Start, the per-frame calls, OnDisable and
 * OnDestroy as objects are activated, reparented, cloned and destroyed. Probes write
 * "name.Callback" entries to the shared CallTrace. Most checks are rows of kCases: CallOrder runs
 * a row's build step, clears the trace, runs its act step and compares what was recorded. The
 * file-level pointers carry objects from build to act. The tests after the table cover execution
 * order, exceptions, pausing and quitting, and Start running only once.
 */
#include "EngineTest.h"
#include "Probe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <functional>

using Engine::GameObject;
using Engine::Object;
using Support::AddProbe;
using Support::CallTrace;
using Support::Probe;
using Strings = std::vector<std::string>;

namespace {

class LifecycleTest : public Support::EngineTest {};

// Each case builds objects, then runs `act` (which may step frames); the trace from `act` on must match.
struct LifecycleCase {
    const char* name;
    std::function<void(LifecycleTest&)> build;
    std::function<void(LifecycleTest&)> act;
    // A "--" entry is written by the case itself, to separate what happened inside a call from
    // what happened in the next frame.
    Strings expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.name;
}

// Probes on frames stay quiet unless a case wants them.
Probe* Quiet(Probe* probe) {
    // Leaves out Update and LateUpdate entries; one-off callbacks such as Awake, OnEnable and
    // Start are still recorded.
    probe->m_RecordFrames = false;
    return probe;
}

// The lambdas of the table are created before any test runs and capture nothing, so build and act
// share objects through these. Each build must assign what its act reads, as a pointer left by
// another case may name an object that no longer exists.
GameObject* g_A = nullptr;
GameObject* g_B = nullptr;
Probe* g_P = nullptr;
Engine::Ref<GameObject> g_Victim;

const LifecycleCase kCases[] = {
    {"wake order is pre-order, Awake then OnEnable per component",
     [](LifecycleTest&) {
         g_A = GameObject::Create("A");
         // Deactivated before any probe is added, so nothing wakes during the build and the whole
         // tree wakes in one call later.
         g_A->SetActive(false);
         AddProbe(g_A, "a1");
         AddProbe(g_A, "a2");
         GameObject* b = GameObject::Create("B");
         b->GetTransform()->SetParent(g_A->GetTransform());
         AddProbe(b, "b");
         // The child of B is expected before its sibling C, which tells a depth-first walk from a
         // level-by-level one.
         GameObject* d = GameObject::Create("D");
         d->GetTransform()->SetParent(b->GetTransform());
         AddProbe(d, "d");
         GameObject* c = GameObject::Create("C");
         c->GetTransform()->SetParent(g_A->GetTransform());
         AddProbe(c, "c");
     },
     [](LifecycleTest& t) {
         g_A->SetActive(true);
         CallTrace::Record("--");
         t.Step();
     },
     {"a1.Awake",      "a1.OnEnable",   "a2.Awake",     "a2.OnEnable",  "b.Awake",     "b.OnEnable", "d.Awake",
      "d.OnEnable",    "c.Awake",       "c.OnEnable",   "--",           "a1.Start",    "a2.Start",   "b.Start",
      "d.Start",       "c.Start",       "a1.Update",    "a2.Update",    "b.Update",    "d.Update",   "c.Update",
      "a1.LateUpdate", "a2.LateUpdate", "b.LateUpdate", "d.LateUpdate", "c.LateUpdate"}},

    {"an Awake that deactivates its object stops the subtree until activated again",
     [](LifecycleTest&) {
         g_A = GameObject::Create("A");
         g_A->SetActive(false);
         Probe* first = Quiet(AddProbe(g_A, "a1"));
         // Turns the object off in the middle of waking: the probe's own OnEnable, the second
         // component and the child must all wait.
         first->m_OnAwake = [](Probe& p) { p.GetGameObject()->SetActive(false); };
         Quiet(AddProbe(g_A, "a2"));
         GameObject* b = GameObject::Create("B");
         b->GetTransform()->SetParent(g_A->GetTransform());
         Quiet(AddProbe(b, "b"));
     },
     [](LifecycleTest& t) {
         g_A->SetActive(true);
         CallTrace::Record("--");
         t.Step();
         CallTrace::Record("--");
         // The second activation resumes where the first stopped. Awake is not repeated for a1, so
         // its hook does not fire again and the rest of the subtree can wake.
         g_A->SetActive(true);
     },
     {"a1.Awake", "--", "--", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b.Awake", "b.OnEnable"}},

    {"AddComponent on an active object wakes at once; Start waits for the next frame",
     [](LifecycleTest&) { g_A = GameObject::Create("A"); },
     [](LifecycleTest& t) {
         AddProbe(g_A, "p");
         CallTrace::Record("--");
         t.Step();
     },
     {"p.Awake", "p.OnEnable", "--", "p.Start", "p.Update", "p.LateUpdate"}},

    {"AddComponent on an inactive object waits for activation; a disabled one wakes without OnEnable",
     [](LifecycleTest&) {
         g_A = GameObject::Create("A");
         g_A->SetActive(false);
         g_P = Quiet(AddProbe(g_A, "p"));
         // With the component disabled before activation, Awake still runs, but OnEnable and Start
         // are held back until it is enabled.
         g_P->SetEnabled(false);
     },
     [](LifecycleTest& t) {
         t.Step();
         CallTrace::Record("--");
         g_A->SetActive(true);
         t.Step();
         CallTrace::Record("--");
         g_P->SetEnabled(true);
         t.Step();
     },
     {"--", "p.Awake", "--", "p.OnEnable", "p.Start"}},

    {"Instantiate wakes the clone inside the call and starts it in the next frame",
     [](LifecycleTest& t) {
         g_A = GameObject::Create("Template");
         Quiet(AddProbe(g_A, "t"));
         GameObject* child = GameObject::Create("Child");
         child->GetTransform()->SetParent(g_A->GetTransform());
         Quiet(AddProbe(child, "c"));
         // Lets the template start first, so the entries recorded later belong to the clone, whose
         // probes carry the same names.
         t.Step();
         CallTrace::Clear();
     },
     [](LifecycleTest& t) {
         Object::Instantiate(g_A);
         CallTrace::Record("--");
         t.Step();
     },
     {"t.Awake", "t.OnEnable", "c.Awake", "c.OnEnable", "--", "t.Start", "c.Start"}},

    {"enable and disable: no per-frame calls while disabled",
     [](LifecycleTest& t) {
         g_A = GameObject::Create("A");
         g_P = AddProbe(g_A, "p");
         t.Step();
         CallTrace::Clear();
     },
     [](LifecycleTest& t) {
         g_P->SetEnabled(false);
         t.Step();
         // Disabling what is already disabled must not record a second OnDisable.
         g_P->SetEnabled(false);
         g_P->SetEnabled(true);
         t.Step();
     },
     {"p.OnDisable", "p.OnEnable", "p.Update", "p.LateUpdate"}},

    {"reparenting under an inactive parent disables, moving out enables",
     [](LifecycleTest& t) {
         g_A = GameObject::Create("Inactive");
         g_A->SetActive(false);
         g_B = GameObject::Create("Child");
         Quiet(AddProbe(g_B, "c"));
         t.Step();
         CallTrace::Clear();
     },
     [](LifecycleTest& t) {
         // The child's own active flag is untouched; it goes quiet only because an ancestor is
         // inactive, and moving it to the root brings it back.
         g_B->GetTransform()->SetParent(g_A->GetTransform());
         t.Step();
         g_B->GetTransform()->SetParent(nullptr);
     },
     {"c.OnDisable", "c.OnEnable"}},

    {"deactivating a parent disables the subtree in pre-order; inactive children stay silent",
     [](LifecycleTest& t) {
         g_A = GameObject::Create("A");
         Quiet(AddProbe(g_A, "a"));
         GameObject* b = GameObject::Create("B");
         b->GetTransform()->SetParent(g_A->GetTransform());
         Quiet(AddProbe(b, "b"));
         GameObject* off = GameObject::Create("Off");
         off->GetTransform()->SetParent(g_A->GetTransform());
         Quiet(AddProbe(off, "off"));
         // Turned off through its own flag, so this child stays silent when the parent is switched
         // off and also when it is switched on again.
         off->SetActive(false);
         t.Step();
         CallTrace::Clear();
     },
     [](LifecycleTest& t) {
         g_A->SetActive(false);
         t.Step();
         g_A->SetActive(true);
     },
     {"a.OnDisable", "b.OnDisable", "a.OnEnable", "b.OnEnable"}},

    {"Destroy during Update is deferred to the end of the frame",
     [](LifecycleTest& t) {
         g_A = GameObject::Create("Killer");
         g_B = GameObject::Create("Victim");
         Probe* killer = AddProbe(g_A, "k");
         AddProbe(g_B, "v");
         t.Step();
         CallTrace::Clear();
         g_Victim = g_B;
         // The hook runs again in the second frame, when the victim is gone. The Ref notices that,
         // where a raw pointer would dangle.
         killer->m_OnUpdate = [](Probe&) { Object::Destroy(g_Victim.Get()); };
     },
     [](LifecycleTest& t) {
         t.Step();
         t.Step();
     },
     {"k.Update", "v.Update", "k.LateUpdate", "v.LateUpdate", "v.OnDisable", "v.OnDestroy", "k.Update",
      "k.LateUpdate"}},

    {"destroying a parent disables, then destroys, the whole subtree",
     [](LifecycleTest& t) {
         g_A = GameObject::Create("Parent");
         Quiet(AddProbe(g_A, "p"));
         GameObject* child = GameObject::Create("Child");
         child->GetTransform()->SetParent(g_A->GetTransform());
         Quiet(AddProbe(child, "c"));
         t.Step();
         CallTrace::Clear();
     },
     [](LifecycleTest& t) {
         // The expected trace shows two passes at the end of the frame: every OnDisable in the
         // subtree comes before the first OnDestroy.
         Object::Destroy(g_A);
         CallTrace::Record("--");
         t.Step();
     },
     {"--", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},

    {"a pass skips what an earlier call of it disabled or destroyed, and calls what one enabled",
     [](LifecycleTest& t) {
         g_A = GameObject::Create("A");
         Probe* first = AddProbe(g_A, "first");
         g_P = AddProbe(g_A, "second");
         g_B = GameObject::Create("B");
         AddProbe(g_B, "gone");
         t.Step();
         CallTrace::Clear();
         g_Victim = g_B;
         // Runs first in the Update pass, so both changes hit behaviours whose turn is still to
         // come. Unlike Destroy, DestroyImmediate removes the object inside the call, so "gone"
         // never gets its Update.
         first->m_OnUpdate = [](Probe&) {
             g_P->SetEnabled(false);
             Object::DestroyImmediate(g_Victim.Get());
         };
         // The behaviour enabled here comes later in the same pass, so it still receives
         // LateUpdate in this frame.
         first->m_OnLateUpdate = [](Probe&) { g_P->SetEnabled(true); };
     },
     [](LifecycleTest& t) { t.Step(); },
     {"first.Update", "second.OnDisable", "gone.OnDisable", "gone.OnDestroy", "first.LateUpdate", "second.OnEnable",
      "second.LateUpdate"}},

    {"a Start that disables a behaviour started just before it keeps it out of that frame's calls",
     [](LifecycleTest&) {
         g_A = GameObject::Create("A");
         g_P = AddProbe(g_A, "early");
         Probe* late = AddProbe(g_A, "late");
         // By now "early" has had its Start but not its Update. It must miss this frame's calls
         // and, once enabled again, go on without a second Start.
         late->m_OnStart = [](Probe&) { g_P->SetEnabled(false); };
         CallTrace::Clear();
     },
     [](LifecycleTest& t) {
         t.Step();
         CallTrace::Record("--");
         g_P->SetEnabled(true);
         t.Step();
     },
     {"early.Start", "late.Start", "early.OnDisable", "late.Update", "late.LateUpdate", "--", "early.OnEnable",
      "early.Update", "late.Update", "early.LateUpdate", "late.LateUpdate"}},
};

// Derives from LifecycleTest so that the test body can pass itself to the build and act functions.
class LifecycleTable : public LifecycleTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleTable, CallOrder) {
    const LifecycleCase& c = GetParam();
    c.build(*this);
    // Drops what the build step recorded, so the expected lists begin with the act step.
    CallTrace::Clear();
    c.act(*this);
    EXPECT_EQ(CallTrace::Take(), c.expected) << c.name;
    // The engine logs exceptions thrown by callbacks instead of passing them on, so a matching
    // trace alone would not reveal one.
    EXPECT_EQ(CountLogs(Engine::LogType::Exception), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, LifecycleTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LifecycleCase>& param) {
                             // GoogleTest allows only letters, digits and underscores in a test
                             // name, and the case names contain spaces and punctuation, so the
                             // index is used.
                             return "Case" + std::to_string(param.index);
                         });

TEST_F(LifecycleTest, ExecutionOrderRunsLowerFirstThenCreationOrder) {
    struct Late : Probe {
        using Probe::Probe;
        int ExecutionOrder() const override { return 100; }
    };
    struct Early : Probe {
        using Probe::Probe;
        int ExecutionOrder() const override { return -100; }
    };
    GameObject* object = GameObject::Create("A");
    // Added in an order that differs from the expected one: -100 must run first and 100 last, with
    // the two plain probes between them in creation order.
    object->AddComponent<Late>("late");
    AddProbe(object, "plain1");
    object->AddComponent<Early>("early");
    AddProbe(object, "plain2");
    // The first frame takes care of the Start calls; the trace is then cleared so that only
    // per-frame entries are compared.
    Step();
    CallTrace::Clear();
    Step();
    EXPECT_EQ(CallTrace::Take(),
              (Strings{"early.Update", "plain1.Update", "plain2.Update", "late.Update", "early.LateUpdate",
                       "plain1.LateUpdate", "plain2.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    GameObject* object = GameObject::Create("A");
    Probe* thrower = AddProbe(object, "thrower");
    // The exception must neither stop the next behaviour in the pass nor take the thrower out of
    // later passes of the same frame.
    thrower->m_OnUpdate = [](Probe&) { throw std::runtime_error("boom"); };
    AddProbe(object, "next");
    Step();
    EXPECT_EQ(CountLogs(Engine::LogType::Exception, "boom"), 1u);
    const Strings trace = CallTrace::Take();
    EXPECT_NE(std::find(trace.begin(), trace.end(), "next.Update"), trace.end());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "thrower.LateUpdate"), trace.end());
    const auto logs = Logs();
    // Guards the call to back(), which is undefined on an empty container.
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back().context, thrower);
}

TEST_F(LifecycleTest, PauseAndQuitReachWokenBehaviours) {
    GameObject* object = GameObject::Create("A");
    Quiet(AddProbe(object, "p"));
    GameObject* off = GameObject::Create("Off");
    // Deactivated before its probe is added, so that probe never wakes and must hear nothing of
    // pausing or quitting.
    off->SetActive(false);
    Quiet(AddProbe(off, "off"));
    CallTrace::Clear();
    GetRuntime().SetPaused(true);
    // Repeating the current state must not send a second Pause.
    GetRuntime().SetPaused(true);
    GetRuntime().SetPaused(false);
    GetRuntime().Quit();
    EXPECT_EQ(CallTrace::Take(), (Strings{"p.Pause", "p.Resume", "p.Quit"}));
    EXPECT_TRUE(GetRuntime().QuitRequested());
}

TEST_F(LifecycleTest, StartRunsOnceEvenAfterReenabling) {
    GameObject* object = GameObject::Create("A");
    Probe* probe = Quiet(AddProbe(object, "p"));
    Step();
    object->SetActive(false);
    object->SetActive(true);
    probe->SetEnabled(false);
    probe->SetEnabled(true);
    // Steps frames after the toggling because Start is delivered by a frame, so a wrongly repeated
    // one would not show before then.
    Step(2);
    const Strings trace = CallTrace::Take();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "p.Start"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "p.Awake"), 1);
}

} // namespace
