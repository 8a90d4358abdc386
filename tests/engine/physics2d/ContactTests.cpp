/*
 * Pins down when 2D contact callbacks fire, for whom and in which order. Tests build objects with
 * Make, change something, advance with Steps and compare the whole CallTrace with an expected
 * list, so a missing, extra or reordered call fails. Take hands over the entries and empties the
 * trace, which lets one test check several phases in turn. Four tables cover pair kinds, ways a
 * contact ends, changes to a pair at rest and callbacks that alter the world; single tests cover
 * timing, collision records and who receives the calls.
 */
#include "PhysicsTest.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Physics2DWorld.h"

#include <algorithm>
#include <functional>

using Engine::GameObject;
using Engine::Object;
using Engine::Vector2;
using PhysicsTests::ContactProbe;
using PhysicsTests::PhysicsTest;
using Support::CallTrace;
using Strings = std::vector<std::string>;
using Body = PhysicsTest::Body;

namespace {

class ContactTest : public PhysicsTest {
public:
    // Counts entries equal to the whole string, so stays, exits and calls about other objects
    // don't add to the result.
    static size_t Count(const Strings& trace, const std::string& entry) {
        return static_cast<size_t>(std::count(trace.begin(), trace.end(), entry));
    }
    static ContactProbe* ProbeOf(GameObject* object) { return object->GetComponent<ContactProbe>(); }
    static Engine::Collider2D* ColliderOf(GameObject* object) { return object->GetComponent<Engine::Collider2D>(); }
};

// --- which pairs make contacts ---------------------------------------------------------------------------

enum class Motion { Teleport, Velocity, MovePosition };

// One row of the pair table. A is the side that gets moved and B stays where it was made; the two
// flags say what both of them must hear.
struct PairCase {
    const char* name;
    Body bodyA;
    bool triggerA;
    Body bodyB;
    bool triggerB;
    Motion motion;
    bool trigger;   // both sides hear one trigger enter
    bool collision; // both sides hear one collision enter
    // Rows that leave these out keep both objects on layer 0, which the ignore rule for layers 8
    // and 9 doesn't touch.
    int layerA = 0, layerB = 0;
};

// GoogleTest finds this overload by argument lookup and prints the row's name in its output
// instead of the raw bytes of the struct.
void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.name;
}

// The rows follow one pattern. A trigger contact needs a trigger on at least one side and a
// kinematic or dynamic body on at least one side; a collision needs two plain colliders and a
// dynamic body among them. Static against static gives nothing, and ignored layers suppress both
// kinds.
const PairCase kPairs[] = {
    {"kinematic moved by its transform meets a static trigger", Body::Kinematic, false, Body::None, true,
     Motion::Teleport, true, false},
    {"kinematic trigger moved by its transform meets a static collider", Body::Kinematic, true, Body::None, false,
     Motion::Teleport, true, false},
    {"kinematic with a velocity meets a static trigger", Body::Kinematic, false, Body::None, true, Motion::Velocity,
     true, false},
    {"kinematic moved by MovePosition meets a static trigger", Body::Kinematic, false, Body::None, true,
     Motion::MovePosition, true, false},
    {"kinematic meets a kinematic trigger", Body::Kinematic, false, Body::Kinematic, true, Motion::Teleport, true,
     false},
    {"two kinematic triggers", Body::Kinematic, true, Body::Kinematic, true, Motion::Velocity, true, false},
    {"kinematic meets a trigger on a static body", Body::Kinematic, false, Body::Static, true, Motion::Teleport, true,
     false},
    {"dynamic meets a static trigger", Body::Dynamic, false, Body::None, true, Motion::Velocity, true, false},
    {"dynamic meets a dynamic trigger", Body::Dynamic, false, Body::Dynamic, true, Motion::Teleport, true, false},
    {"a static body meets a static trigger", Body::Static, false, Body::None, true, Motion::Teleport, false, false},
    {"a collider without a body meets a static trigger", Body::None, false, Body::None, true, Motion::Teleport, false,
     false},
    {"kinematic meets a kinematic collider: no collision", Body::Kinematic, false, Body::Kinematic, false,
     Motion::Velocity, false, false},
    {"dynamic meets a static collider", Body::Dynamic, false, Body::None, false, Motion::Velocity, false, true},
    {"dynamic meets a kinematic collider", Body::Dynamic, false, Body::Kinematic, false, Motion::Teleport, false, true},
    {"a trigger pair on layers that ignore each other", Body::Kinematic, false, Body::None, true, Motion::Teleport,
     false, false, 8, 9},
    {"a collision pair on layers that ignore each other", Body::Dynamic, false, Body::None, false, Motion::Velocity,
     false, false, 8, 9},
};

class PairTable : public ContactTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairTable, ContactsFireForThePair) {
    const PairCase& c = GetParam();
    // Set for all rows alike; it matters just to the two rows that put A on layer 8 and B on layer
    // 9.
    Engine::Physics2D::IgnoreLayerCollision(8, 9);
    GameObject* a = Make("A", c.bodyA, c.triggerA, -3.0f);
    GameObject* b = Make("B", c.bodyB, c.triggerB, 0.0f);
    a->SetLayer(c.layerA);
    b->SetLayer(c.layerB);
    // The unit boxes start 3 apart, so this step takes in both objects without a contact. The
    // enter counted below must then come from the motion.
    Steps(1);
    auto* rigidbody = a->GetComponent<Engine::Rigidbody2D>();
    switch (c.motion) {
        case Motion::Teleport:
            // At 0.2 the boxes overlap by 0.8, so the next step finds the pair although A never
            // passed through the space between.
            MoveTo(a, 0.2f);
            break;
        case Motion::Velocity:
            // This dereferences A's body, so a row that uses Velocity or MovePosition must give A
            // one. The rows with Body::None for A all use Teleport.
            rigidbody->SetVelocity(Vector2(50.0f, 0.0f)); // one unit per step
            break;
        case Motion::MovePosition:
            rigidbody->MovePosition(Vector2(0.2f, 0.0f));
            break;
    }
    // At one unit per step A needs three steps to get from -3 to 0, so four leave one to spare. A
    // may hear stays or an exit within them, which is why enters are counted below instead of
    // comparing the full trace.
    Steps(4);
    const Strings trace = CallTrace::Take();
    EXPECT_EQ(Count(trace, "A.TriggerEnter(B)"), c.trigger ? 1u : 0u);
    EXPECT_EQ(Count(trace, "B.TriggerEnter(A)"), c.trigger ? 1u : 0u);
    EXPECT_EQ(Count(trace, "A.CollisionEnter(B)"), c.collision ? 1u : 0u);
    EXPECT_EQ(Count(trace, "B.CollisionEnter(A)"), c.collision ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Contacts, PairTable, ::testing::ValuesIn(kPairs));

// The sensor has no body of its own and hangs below the plane, so both colliders belong to the
// plane's body. They overlap at the origin and one is a trigger, which would be a contact if the
// bodies differed.
TEST_F(ContactTest, CollidersOfOneBodyNeverTouchEachOther) {
    GameObject* plane = Make("plane", Body::Kinematic, false, 0.0f);
    GameObject* sensor = GameObject::Create("sensor");
    sensor->GetTransform()->SetParent(plane->GetTransform());
    sensor->AddComponent<Engine::BoxCollider2D>()->SetIsTrigger(true);
    sensor->AddComponent<ContactProbe>("sensor");
    Steps(3);
    EXPECT_TRUE(CallTrace::Take().empty());
    EXPECT_EQ(ColliderOf(sensor)->AttachedRigidbody(), plane->GetComponent<Engine::Rigidbody2D>());
}

// --- the sequence over steps -------------------------------------------------------------------------------

TEST_F(ContactTest, EnterStayExitFollowTheStepsAcrossATrigger) {
    // Starting at -2.25 and moving by 0.5 keeps the distance away from exactly 1, where touching
    // would hang on rounding: step 2 is at -1.25 and step 3 at -0.75.
    GameObject* plane = Make("plane", Body::Kinematic, false, -2.25f);
    Make("bird", Body::None, true, 0.0f);
    Steps(1);
    for (int i = 1; i <= 8; ++i) {
        MoveTo(plane, -2.25f + 0.5f * static_cast<float>(i));
        // The marker goes in before the step, so the calls listed after "step 3" are those that
        // step raised. The step that enters raises no stay, and the one that exits raises no stay
        // either.
        CallTrace::Record("step " + std::to_string(i));
        Steps(1);
    }
    // Unit boxes overlap while |x| < 1: the steps at -0.75, -0.25, 0.25 and 0.75.
    EXPECT_EQ(CallTrace::Take(),
              (Strings{"step 1", "step 2", "step 3", "plane.TriggerEnter(bird)", "bird.TriggerEnter(plane)", "step 4",
                       "plane.TriggerStay(bird)", "bird.TriggerStay(plane)", "step 5", "plane.TriggerStay(bird)",
                       "bird.TriggerStay(plane)", "step 6", "plane.TriggerStay(bird)", "bird.TriggerStay(plane)",
                       "step 7", "plane.TriggerExit(bird)", "bird.TriggerExit(plane)", "step 8"}));
}

// Separates the two kinds of answer: point queries respond without a step, while contact callbacks
// wait for one and look at positions as they are then.
TEST_F(ContactTest, ContactsWaitForTheNextStep) {
    GameObject* plane = Make("plane", Body::Kinematic, false, -10.0f);
    GameObject* bird = Make("bird", Body::None, true, 0.0f);
    Steps(1);
    MoveTo(plane, 0.0f); // a teleport
    EXPECT_TRUE(CallTrace::Take().empty());
    EXPECT_TRUE(ColliderOf(bird)->OverlapPoint(Vector2(0.0f, 0.0f)));
    Steps(1);
    EXPECT_EQ(CallTrace::Take(), (Strings{"plane.TriggerEnter(bird)", "bird.TriggerEnter(plane)"}));
    // Out and back in between two steps: the contact simply goes on.
    MoveTo(plane, 10.0f);
    // Only the place at the time of the step counts. At 0.1 the boxes overlap as before, so the
    // trip to 10 leaves no exit and no second enter.
    MoveTo(plane, 0.1f);
    // With stays muted on both sides, an empty trace means that neither an exit nor an enter came;
    // the ongoing stays would otherwise fill it.
    ProbeOf(plane)->m_RecordStay = false;
    ProbeOf(bird)->m_RecordStay = false;
    Steps(1);
    EXPECT_TRUE(CallTrace::Take().empty());
    MoveTo(plane, 10.0f);
    Steps(1);
    EXPECT_EQ(CallTrace::Take(), (Strings{"plane.TriggerExit(bird)", "bird.TriggerExit(plane)"}));
}

// --- exits when colliders go -------------------------------------------------------------------------------

struct ExitCase {
    const char* name;
    // Runs on a pair that is already in contact, between two steps, and may destroy either object.
    // The test therefore doesn't use plane or bird again after calling it.
    std::function<void(GameObject* plane, GameObject* bird)> act;
    Strings atOnce;    // the trace right after the action
    Strings nextFrame; // and after the next frame
};

void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}

// Most changes leave atOnce empty, because the exits wait for the next step. Destroying the
// plane's object immediately is the exception: the bird must hear its exit while the plane can
// still be named. An object that is destroyed as a whole doesn't hear an exit itself, whereas
// losing just its collider or body leaves its probe alive to hear one.
const ExitCase kExits[] = {
    {"disabling the trigger's collider sends the exits at the next step",
     [](GameObject*, GameObject* bird) { bird->GetComponent<Engine::Collider2D>()->SetEnabled(false); },
     {},
     {"plane.TriggerExit(bird)", "bird.TriggerExit(plane)"}},
    {"turning it off and on between two steps raises nothing",
     [](GameObject*, GameObject* bird) {
         // The contact is judged at the step, when the collider is enabled again, so the pair must
         // survive this without an exit and a fresh enter.
         bird->GetComponent<Engine::Collider2D>()->SetEnabled(false);
         bird->GetComponent<Engine::Collider2D>()->SetEnabled(true);
     },
     {},
     {}},
    {"deactivating the trigger's object sends the exits to both sides",
     [](GameObject*, GameObject* bird) { bird->SetActive(false); },
     {},
     {"plane.TriggerExit(bird)", "bird.TriggerExit(plane)"}},
    {"switching the plane's body off leaves a static collider that meets nothing",
     [](GameObject* plane, GameObject*) { plane->GetComponent<Engine::Rigidbody2D>()->SetEnabled(false); },
     {},
     {"plane.TriggerExit(bird)", "bird.TriggerExit(plane)"}},
    {"a body that is no longer simulated leaves its contacts",
     [](GameObject* plane, GameObject*) { plane->GetComponent<Engine::Rigidbody2D>()->SetSimulated(false); },
     {},
     {"plane.TriggerExit(bird)", "bird.TriggerExit(plane)"}},
    {"destroying the trigger's collider sends the exits when it goes",
     [](GameObject*, GameObject* bird) { Object::Destroy(bird->GetComponent<Engine::Collider2D>()); },
     {},
     {"plane.TriggerExit(bird)", "bird.TriggerExit(plane)"}},
    {"destroying the trigger's object sends the exit to the survivor only",
     [](GameObject*, GameObject* bird) { Object::Destroy(bird); },
     {},
     {"plane.TriggerExit(bird)"}},
    {"destroying the plane at once sends the bird its exit at once",
     [](GameObject* plane, GameObject*) { Object::DestroyImmediate(plane); },
     {"bird.TriggerExit(plane)"},
     {}},
    {"destroying the plane's body at once makes its collider static: the exits come at the next step",
     [](GameObject* plane, GameObject*) { Object::DestroyImmediate(plane->GetComponent<Engine::Rigidbody2D>()); },
     {},
     {"plane.TriggerExit(bird)", "bird.TriggerExit(plane)"}},
};

// A separate fixture type for this row type, since a parameterized suite takes its rows through a
// WithParamInterface of one parameter type.
class ExitTable : public ContactTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTable, ExitsStayPairedWithEnters) {
    const ExitCase& c = GetParam();
    GameObject* plane = Make("plane", Body::Kinematic, false, 0.0f);
    GameObject* bird = Make("bird", Body::None, true, 0.2f);
    Steps(1);
    // ASSERT stops the row here if the contact never began, because the exits checked below would
    // mean nothing without it.
    ASSERT_EQ(CallTrace::Take(), (Strings{"plane.TriggerEnter(bird)", "bird.TriggerEnter(plane)"}));
    // Muting has to come before the action: afterwards one of the probes may be gone.
    ProbeOf(plane)->m_RecordStay = false;
    ProbeOf(bird)->m_RecordStay = false;
    c.act(plane, bird);
    EXPECT_EQ(CallTrace::Take(), c.atOnce);
    Steps(1);
    EXPECT_EQ(CallTrace::Take(), c.nextFrame);
    // Two further steps catch an exit that is sent twice or a contact that starts again by itself.
    Steps(2);
    EXPECT_TRUE(CallTrace::Take().empty()) << "nothing more afterwards";
}

INSTANTIATE_TEST_SUITE_P(Contacts, ExitTable, ::testing::ValuesIn(kExits));

// The counterpart to turning a collider off and on between two steps: here a step runs while it is
// off, so the pair really ends and switching it on must raise a new enter, not a stay.
TEST_F(ContactTest, AColliderEnabledAgainEntersAtTheNextStep) {
    GameObject* plane = Make("plane", Body::Kinematic, false, 0.0f);
    GameObject* bird = Make("bird", Body::None, true, 0.2f);
    Steps(1);
    ColliderOf(bird)->SetEnabled(false);
    Steps(1);
    // Drops the first enters and the exits from the step with the collider off, leaving just what
    // follows the second enabling.
    CallTrace::Clear();
    ColliderOf(bird)->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(CallTrace::Take(), (Strings{"plane.TriggerEnter(bird)", "bird.TriggerEnter(plane)"}));
    (void)plane;
}

// Touch areas enable a collider just to test a point and restore it: the answer comes at once and no
// contact follows.
TEST_F(ContactTest, ATestThatEnablesAColliderForAMomentRaisesNothing) {
    Make("plane", Body::Kinematic, false, 0.0f);
    GameObject* button = Make("button", Body::None, true, 5.0f);
    ColliderOf(button)->SetEnabled(false);
    Steps(1);
    // The button moves onto the plane while its collider is disabled. The query below must already
    // use the new place once the collider is on, without a step in between.
    MoveTo(button, 0.1f);
    EXPECT_FALSE(ColliderOf(button)->OverlapPoint(Vector2(0.1f, 0.0f))) << "disabled colliders hold nothing";
    const bool wasEnabled = ColliderOf(button)->Enabled();
    ColliderOf(button)->SetEnabled(true);
    EXPECT_TRUE(ColliderOf(button)->OverlapPoint(Vector2(0.1f, 0.0f)));
    EXPECT_FALSE(ColliderOf(button)->OverlapPoint(Vector2(0.1f, 2.0f)));
    // Restoring the old state before the next step is what keeps the overlap with the plane from
    // becoming a contact. Left enabled, the button at 0.1 would enter the plane at 0.
    ColliderOf(button)->SetEnabled(wasEnabled);
    Steps(2);
    EXPECT_TRUE(CallTrace::Take().empty());
}

// --- pairs nothing moved -------------------------------------------------------------------------------------

// A pair is tested again only when one of its sides moved or changed, so each change below must reach the pair by
// itself while both objects stand still. Far triggers nobody hears change which side the pass starts from.
struct StillCase {
    // One row for a pair that overlaps and rests, with the single change made to it and what the
    // following step must report.
    const char* name;
    std::function<void(GameObject* plane, GameObject* bird)> act;
    Strings expected; // at the next step, stays not recorded
};

void PrintTo(const StillCase& c, std::ostream* os) {
    *os << c.name;
}

// The first row is the control: with no change the trace stays empty. The others end the pair by
// place, layer, layer matrix, trigger flag or body type, or begin a new pair beside it.
const StillCase kStill[] = {
    {"nothing: the pair goes on", [](GameObject*, GameObject*) {}, {}},
    {"the trigger moved away by its transform",
     [](GameObject*, GameObject* bird) { PhysicsTest::MoveTo(bird, 5.0f); },
     {"plane.TriggerExit(bird)", "bird.TriggerExit(plane)"}},
    {"the trigger put on a layer the plane's ignores",
     [](GameObject*, GameObject* bird) { bird->SetLayer(9); },
     {"plane.TriggerExit(bird)", "bird.TriggerExit(plane)"}},
    {"their layer set to ignore itself in the matrix",
     [](GameObject*, GameObject*) { Engine::Physics2D::IgnoreLayerCollision(0, 0); },
     {"plane.TriggerExit(bird)", "bird.TriggerExit(plane)"}},
    {"the trigger no trigger any more",
     [](GameObject*, GameObject* bird) { bird->GetComponent<Engine::Collider2D>()->SetIsTrigger(false); },
     {"plane.TriggerExit(bird)", "bird.TriggerExit(plane)"}},
    {"the plane's body made static",
     [](GameObject* plane, GameObject*) {
         // Leaves a static body against a static trigger, a combination that makes no contact in
         // kPairs either, so the running one has to end.
         plane->GetComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Static);
     },
     {"plane.TriggerExit(bird)", "bird.TriggerExit(plane)"}},
    {"a trigger made where both stand",
     [](GameObject*, GameObject*) {
         // The egg at 0.1 also overlaps the bird at 0.2, but neither has a body, so the plane
         // alone meets it. The egg's stays are muted here because the test mutes just the two
         // objects it made.
         PhysicsTest::Make("egg", Body::None, true, 0.1f)->GetComponent<ContactProbe>()->m_RecordStay = false;
     },
     {"plane.TriggerEnter(egg)", "egg.TriggerEnter(plane)"}},
};

class StillTable : public ContactTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(StillTable, AStillPairHearsWhatChangedOnOneSide) {
    const StillCase& c = GetParam();
    // Runs the row once with the pair alone and once with four more triggers in the world; the
    // expected trace is the same for both.
    for (int farTriggers : {0, 4}) {
        SCOPED_TRACE(farTriggers);
        // The layer matrix outlives a round, so the row that makes layer 0 ignore itself would
        // keep the second round's pair from ever meeting. Ignoring 0 against 9 prepares the row
        // that moves the bird to layer 9.
        Engine::Physics2D::IgnoreLayerCollision(0, 0, false);
        Engine::Physics2D::IgnoreLayerCollision(0, 9);
        GameObject* plane = Make("plane", Body::Kinematic, false, 0.0f);
        GameObject* bird = Make("bird", Body::None, true, 0.2f);
        std::vector<GameObject*> made{plane, bird};
        for (int i = 0; i < farTriggers; ++i) {
            made.push_back(GameObject::Create("far"));
            made.back()->AddComponent<Engine::BoxCollider2D>()->SetIsTrigger(true);
            // From x 50 on, 2 apart, the unit boxes touch neither the pair nor one another.
            MoveTo(made.back(), 50.0f + 2.0f * static_cast<float>(i));
        }
        // The first step raises the enters and the second the stays, which shows the pair at rest
        // and going on before the row changes anything.
        Steps(2);
        ASSERT_EQ(CallTrace::Take(), (Strings{"plane.TriggerEnter(bird)", "bird.TriggerEnter(plane)",
                                              "plane.TriggerStay(bird)", "bird.TriggerStay(plane)"}));
        ProbeOf(plane)->m_RecordStay = false;
        ProbeOf(bird)->m_RecordStay = false;
        c.act(plane, bird);
        Steps(1);
        EXPECT_EQ(CallTrace::Take(), c.expected);
        Steps(2);
        EXPECT_TRUE(CallTrace::Take().empty()) << "nothing more afterwards";
        // Newest first, so the next round's objects take the handles in the same order.
        if (GameObject* egg = GameObject::Find("egg")) made.push_back(egg);
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            Object::DestroyImmediate(*it);
        // Destroying an object at once sends an exit to a partner that is still there, for example
        // to the plane when the bird goes. Those entries must not reach the next round's first
        // comparison.
        CallTrace::Clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Contacts, StillTable, ::testing::ValuesIn(kStill));

// A pair stepped through while other pairs begin and end around it: enters, stays and exits come each at the
// step they happen, for the pair that has them, whether the moving side is the one that hears or the other.
TEST_F(ContactTest, PairsBeginAndEndIndependentlyAcrossSteps) {
    // Bird and cloud have no bodies, so they make no contact with each other; the pairs come from
    // the two kinematic objects, the plane that sweeps past and the kite that leaves halfway.
    GameObject* plane = Make("plane", Body::Kinematic, false, -2.25f);
    Make("bird", Body::None, true, 0.0f);
    Make("cloud", Body::None, true, 1.4f);
    // At 0.5 the kite is 0.5 from the bird and 0.9 from the cloud, both under the 1 at which unit
    // boxes part. Its height of 0.5 still overlaps the row at y 0.
    GameObject* kite = Make("kite", Body::Kinematic, true, 0.5f, 0.5f); // rests across bird and cloud
    for (const char* name : {"plane", "bird", "cloud", "kite"})
        ProbeOf(GameObject::Find(name))->m_RecordStay = false;
    Steps(1);
    EXPECT_EQ(CallTrace::Take(), (Strings{"bird.TriggerEnter(kite)", "kite.TriggerEnter(bird)",
                                          "cloud.TriggerEnter(kite)", "kite.TriggerEnter(cloud)"}));
    // The last step puts the plane at 2.25, which is 0.85 from the cloud at 1.4. That pair is
    // still in contact when the loop ends, so the list holds no exit for it.
    for (int i = 1; i <= 9; ++i) {
        MoveTo(plane, -2.25f + 0.5f * static_cast<float>(i));
        // Height 3 clears the boxes at y 0, so three pairs end in one step: with the plane, the
        // bird and the cloud. The plane's pair with the bird must go on undisturbed through it.
        if (i == 5) MoveTo(kite, 0.5f, 3.0f); // the kite leaves both while the plane is inside the bird
        CallTrace::Record("step " + std::to_string(i));
        Steps(1);
    }
    // The plane overlaps the bird while |x| < 1 (steps 3 to 6), the cloud while |x - 1.4| < 1 (steps 6 to 9) and
    // the kite while |x - 0.5| < 1 (step 4: it leaves them all before step 5).
    EXPECT_EQ(CallTrace::Take(), (Strings{"step 1",
                                          "step 2",
                                          "step 3",
                                          "plane.TriggerEnter(bird)",
                                          "bird.TriggerEnter(plane)",
                                          "step 4",
                                          "plane.TriggerEnter(kite)",
                                          "kite.TriggerEnter(plane)",
                                          "step 5",
                                          "plane.TriggerExit(kite)",
                                          "kite.TriggerExit(plane)",
                                          "bird.TriggerExit(kite)",
                                          "kite.TriggerExit(bird)",
                                          "cloud.TriggerExit(kite)",
                                          "kite.TriggerExit(cloud)",
                                          "step 6",
                                          "plane.TriggerEnter(cloud)",
                                          "cloud.TriggerEnter(plane)",
                                          "step 7",
                                          "plane.TriggerExit(bird)",
                                          "bird.TriggerExit(plane)",
                                          "step 8",
                                          "step 9"}));
}

// --- callbacks that change the world -----------------------------------------------------------------------

struct CallbackCase {
    const char* name;
    // Runs inside the plane's enter callback, after the plane's entry is in the trace and before
    // the bird has heard of the contact.
    std::function<void(ContactProbe& plane, Engine::Collider2D* other)> onEnter;
    Strings expected; // over the entering step and the two after it
};

void PrintTo(const CallbackCase& c, std::ostream* os) {
    *os << c.name;
}

// The rows show which calls survive a change made halfway through a contact. Deferred destruction
// and switching off still let the bird hear its enter, and the exits follow later. Destroying the
// bird at once cancels its enter and gives the plane its exit right away; destroying the plane
// itself ends the trace after its own entry. An exception in the plane's hook doesn't keep the
// bird from its call.
const CallbackCase kCallbacks[] = {
    {"destroying the other object",
     [](ContactProbe&, Engine::Collider2D* other) { Object::Destroy(other->GetGameObject()); },
     {"plane.TriggerEnter(bird)", "bird.TriggerEnter(plane)", "plane.TriggerExit(bird)"}},
    {"destroying the other object at once",
     [](ContactProbe&, Engine::Collider2D* other) { Object::DestroyImmediate(other->GetGameObject()); },
     {"plane.TriggerEnter(bird)", "plane.TriggerExit(bird)"}},
    {"destroying its own object at once",
     [](ContactProbe& self, Engine::Collider2D*) { Object::DestroyImmediate(self.GetGameObject()); },
     {"plane.TriggerEnter(bird)"}},
    {"switching the other collider off",
     [](ContactProbe&, Engine::Collider2D* other) { other->SetEnabled(false); },
     {"plane.TriggerEnter(bird)", "bird.TriggerEnter(plane)", "plane.TriggerExit(bird)", "bird.TriggerExit(plane)"}},
    {"laying an egg where it is",
     [](ContactProbe& self, Engine::Collider2D*) {
         // The egg's own contact with the plane runs this hook again. Without this check that call
         // would lay a second egg, and so on with each new contact.
         if (GameObject::Find("egg")) return;
         GameObject* egg = PhysicsTest::Make("egg", Body::None, true, 0.0f);
         PhysicsTest::MoveTo(egg, self.GetTransform()->Position().x);
         egg->GetComponent<ContactProbe>()->m_RecordStay = false;
     },
     {"plane.TriggerEnter(bird)", "bird.TriggerEnter(plane)", "plane.TriggerEnter(egg)", "egg.TriggerEnter(plane)"}},
    {"throwing",
     [](ContactProbe&, Engine::Collider2D*) { throw Engine::InvalidOperationException("boom"); },
     {"plane.TriggerEnter(bird)", "bird.TriggerEnter(plane)"}},
};

class CallbackTable : public ContactTest, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(CallbackTable, CallbacksMayChangeTheWorld) {
    const CallbackCase& c = GetParam();
    GameObject* plane = Make("plane", Body::Kinematic, false, -5.0f);
    GameObject* bird = Make("bird", Body::None, true, 0.0f);
    // Set before the objects meet, since the hook has to be there for the first enter. Make has
    // already given the plane its probe.
    ProbeOf(plane)->m_OnTriggerEnter = c.onEnter;
    for (GameObject* object : {plane, bird})
        ProbeOf(object)->m_RecordStay = false;
    Steps(1);
    MoveTo(plane, 0.1f);
    // The first step raises the enter and runs the hook; the other two show the exits or new
    // contacts that result and that nothing comes after them.
    Steps(3);
    Strings trace = CallTrace::Take();
    EXPECT_EQ(trace, c.expected);
    // Picks out the throwing row by its name, so renaming that row in kCallbacks needs the same
    // change here. The exception must be logged once there and not at all in the other rows.
    EXPECT_EQ(CountLogs(Engine::LogType::Exception, "boom"), std::string(c.name) == "throwing" ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Contacts, CallbackTable, ::testing::ValuesIn(kCallbacks));

// --- collisions ----------------------------------------------------------------------------------------------

TEST_F(ContactTest, ACrateLandsOnTheGroundAndLiftsOff) {
    Engine::Physics2D::SetGravity(Vector2(0.0f, -10.0f));
    // Centred at -0.5 with height 1, the ground has its top at y 0, which is the height the
    // contact points are compared with below.
    GameObject* ground = Make("ground", Body::None, false, 0.0f, -0.5f);
    ground->GetTransform()->SetLocalScale(Engine::Vector3(20.0f, 1.0f, 1.0f));
    // The crate's lower side starts at 1.5. Falling that far at 10 takes about 0.55 seconds and
    // ends near a speed of 5.5, the square root of 2 * 10 * 1.5, which is why the checks below ask
    // for more than 4.
    GameObject* crate = Make("crate", Body::Dynamic, false, 0.0f, 2.0f);
    ProbeOf(crate)->m_RecordStay = false;
    ProbeOf(ground)->m_RecordStay = false;
    // Stops at the first step that leaves an entry, so the trace holds the landing alone. The
    // limit of 100 keeps a crate that never lands from hanging the test.
    for (int i = 0; i < 100 && CallTrace::Entries().empty(); ++i)
        Steps(1);
    ASSERT_EQ(CallTrace::Take(), (Strings{"ground.CollisionEnter(crate)", "crate.CollisionEnter(ground)"}));
    // This reference, like felt below, points into a vector that grows with later collision
    // callbacks, so both must be read before the next call to Steps.
    const Engine::Collision2D& landing = ProbeOf(crate)->m_Collisions.front();
    // Each record is written from its receiver's side: collider is what the crate hit and
    // otherCollider is the crate's own. The ground has no body, hence the null rigidbody.
    EXPECT_EQ(landing.collider, ColliderOf(ground));
    EXPECT_EQ(landing.otherCollider, ColliderOf(crate));
    EXPECT_EQ(landing.rigidbody, nullptr);
    EXPECT_EQ(landing.otherRigidbody, crate->GetComponent<Engine::Rigidbody2D>());
    // A box lying flat on a wider one is held at the two ends of its lower side.
    EXPECT_EQ(landing.contactCount, 2);
    EXPECT_NEAR(landing.contacts[0].normal.y, 1.0f, 1e-4f) << "from the ground towards the crate";
    EXPECT_NEAR(landing.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_GT(landing.relativeVelocity.y, 4.0f) << "the ground rising at the falling crate";
    // The ground's record of the same landing has both the normal and the relative velocity turned
    // round.
    const Engine::Collision2D& felt = ProbeOf(ground)->m_Collisions.front();
    EXPECT_NEAR(felt.contacts[0].normal.y, -1.0f, 1e-4f);
    EXPECT_LT(felt.relativeVelocity.y, -4.0f);

    // Just the crate's stays are switched on, so a single entry is expected although the ground is
    // called as well.
    ProbeOf(crate)->m_RecordStay = true;
    Steps(1);
    EXPECT_EQ(CallTrace::Take(), (Strings{"crate.CollisionStay(ground)"}));
    ProbeOf(crate)->m_RecordStay = false;
    MoveTo(crate, 0.0f, 5.0f);
    Steps(1);
    EXPECT_EQ(CallTrace::Take(), (Strings{"ground.CollisionExit(crate)", "crate.CollisionExit(ground)"}));
    // The exit record carries no contact points, so a reader of contacts[0] has to look at
    // contactCount first.
    EXPECT_EQ(ProbeOf(crate)->m_Collisions.back().contactCount, 0);
}

// Several shapes of one collider touching one other: one pair, which lasts while any of them touches.
TEST_F(ContactTest, ACollisionOverSeveralShapesIsOnePair) {
    Engine::Physics2D::SetGravity(Vector2(0.0f, -10.0f));
    GameObject* ground = GameObject::Create("ground");
    // Three points give two segments that meet at x 0. The crate above them spans -0.5 to 0.5 and
    // so rests on both at once.
    ground->AddComponent<Engine::EdgeCollider2D>()->SetPoints({{-5.0f, 0.0f}, {0.0f, 0.0f}, {5.0f, 0.0f}});
    ground->AddComponent<ContactProbe>("ground");
    // The lower side starts 0.1 above the edge, so the first enter comes from a short fall and not
    // from an overlap at the start.
    GameObject* crate = Make("crate", Body::Dynamic, false, 0.0f, 0.6f); // across both segments
    for (int i = 0; i < 50; ++i)
        Steps(1);
    Strings trace = CallTrace::Take();
    // Counted instead of compared as a list, because the number of stays depends on the step at
    // which the crate lands. A contact tracked per segment would show here as a second enter.
    EXPECT_EQ(Count(trace, "crate.CollisionEnter(ground)"), 1u);
    EXPECT_EQ(Count(trace, "crate.CollisionExit(ground)"), 0u);
    ASSERT_GT(Count(trace, "crate.CollisionStay(ground)"), 10u);

    // At x 3 the crate covers 2.5 to 3.5, within the segment from 0 to 5. Keeping its height means
    // it never leaves the edge, so losing the first segment must not raise an exit.
    MoveTo(crate, 3.0f, crate->GetTransform()->Position().y); // onto the second segment alone
    // Clears the records from the old place, so the last one read below surely belongs to the new
    // one.
    ProbeOf(crate)->m_Collisions.clear();
    Steps(3);
    EXPECT_EQ(CallTrace::Take(),
              (Strings{"ground.CollisionStay(crate)", "crate.CollisionStay(ground)", "ground.CollisionStay(crate)",
                       "crate.CollisionStay(ground)", "ground.CollisionStay(crate)", "crate.CollisionStay(ground)"}));
    ASSERT_FALSE(ProbeOf(crate)->m_Collisions.empty());
    EXPECT_GT(ProbeOf(crate)->m_Collisions.back().contactCount, 0);
    // The points may lie at either end of the crate's lower side, 2.5 or 3.5, and 0.6 allows for
    // both.
    EXPECT_NEAR(ProbeOf(crate)->m_Collisions.back().contacts[0].point.x, 3.0f, 0.6f);

    MoveTo(crate, 3.0f, 5.0f);
    Steps(1);
    EXPECT_EQ(CallTrace::Take(), (Strings{"ground.CollisionExit(crate)", "crate.CollisionExit(ground)"}));
}

// Crates joining and leaving a pile one at a time: each pair has its own enter and exit, and the pairs that go on
// are not disturbed, also when the ground is switched off and on between two steps.
TEST_F(ContactTest, CollisionPairsJoinAndLeaveWithoutDisturbingTheOthers) {
    Engine::Physics2D::SetGravity(Vector2(0.0f, -10.0f));
    GameObject* ground = Make("ground", Body::None, false, 0.0f, -0.5f);
    ground->GetTransform()->SetLocalScale(Engine::Vector3(20.0f, 1.0f, 1.0f));
    // With its centre at 0.5 the crate stands on the ground's top at y 0 from the start, so five
    // steps are plenty for the enter.
    GameObject* left = Make("left", Body::Dynamic, false, -3.0f, 0.5f);
    ProbeOf(ground)->m_RecordStay = false;
    ProbeOf(left)->m_RecordStay = false;
    Steps(5);
    EXPECT_EQ(CallTrace::Take(), (Strings{"ground.CollisionEnter(left)", "left.CollisionEnter(ground)"}));

    GameObject* right = Make("right", Body::Dynamic, false, 3.0f, 0.5f);
    ProbeOf(right)->m_RecordStay = false;
    Steps(5);
    // No entry for the left crate may appear here: a new pair on the same ground must not restart
    // the one that exists.
    EXPECT_EQ(CallTrace::Take(), (Strings{"ground.CollisionEnter(right)", "right.CollisionEnter(ground)"}));

    ColliderOf(ground)->SetEnabled(false);
    ColliderOf(ground)->SetEnabled(true);
    Steps(3);
    EXPECT_TRUE(CallTrace::Take().empty()) << "off and on between two steps";

    MoveTo(left, -3.0f, 5.0f);
    Steps(1);
    EXPECT_EQ(CallTrace::Take(), (Strings{"ground.CollisionExit(left)", "left.CollisionExit(ground)"}));
    // The right crate's stays are switched on for one step to prove that its contact outlived the
    // left one's exit; silence alone would not tell.
    ProbeOf(right)->m_RecordStay = true;
    Steps(1);
    EXPECT_EQ(CallTrace::Take(), (Strings{"right.CollisionStay(ground)"}));
    ProbeOf(right)->m_RecordStay = false;

    // The ground hears the exit before another step runs, and the destroyed crate hears nothing,
    // as with triggers in kExits.
    Object::DestroyImmediate(right);
    EXPECT_EQ(CallTrace::Take(), (Strings{"ground.CollisionExit(right)"}));
    Steps(2);
    EXPECT_TRUE(CallTrace::Take().empty());
}

TEST_F(ContactTest, CallbacksReachTheColliderObjectAndItsBodyObject) {
    GameObject* plane = Make("plane", Body::Kinematic, false, -5.0f);
    // Takes away the plane's own collider, so the body's object can hear of the contact just
    // through the child's collider.
    Object::DestroyImmediate(ColliderOf(plane));
    GameObject* wing = GameObject::Create("wing");
    wing->GetTransform()->SetParent(plane->GetTransform(), false);
    wing->GetTransform()->SetLocalPosition(Engine::Vector3(1.0f, 0.0f, 0.0f));
    wing->AddComponent<Engine::CircleCollider2D>();
    wing->AddComponent<ContactProbe>("wing");
    Make("bubble", Body::None, true, 0.0f);
    Steps(1);
    // With the wing 1 to the right of the plane, this puts it at 0 on top of the bubble; before,
    // it was at -4.
    MoveTo(plane, -1.0f); // the wing reaches the bubble
    Steps(1);
    const Strings trace = CallTrace::Take();
    // The wing's object and the plane that holds its body both get the call, while the bubble gets
    // one call that names the wing, the object of the collider.
    EXPECT_EQ(trace, (Strings{"wing.TriggerEnter(bubble)", "plane.TriggerEnter(bubble)", "bubble.TriggerEnter(wing)"}));
}

// Receivers are listed again when the components of the collider's or the body's object change, not read each step.
TEST_F(ContactTest, ReceiversThatJoinOrLeaveDuringAContactHearFromTheNextStep) {
    GameObject* plane = Make("plane", Body::Kinematic, false, 0.0f);
    GameObject* bird = Make("bird", Body::None, true, 0.0f);
    Steps(1);
    EXPECT_EQ(CallTrace::Take(), (Strings{"plane.TriggerEnter(bird)", "bird.TriggerEnter(plane)"}));

    // The new probe joins a contact that already runs, so it starts with a stay and never hears
    // the enter it missed.
    bird->AddComponent<ContactProbe>("late");
    Steps(1);
    EXPECT_EQ(CallTrace::Take(),
              (Strings{"plane.TriggerStay(bird)", "bird.TriggerStay(plane)", "late.TriggerStay(plane)"}));

    // The bird holds two probes now. ProbeOf finds the one Make added, so "late" is the one that
    // remains, as the next trace confirms.
    Object::DestroyImmediate(ProbeOf(bird));
    Object::DestroyImmediate(ProbeOf(plane));
    Steps(1);
    EXPECT_EQ(CallTrace::Take(), (Strings{"late.TriggerStay(plane)"}));

    MoveTo(plane, 5.0f);
    Steps(1);
    EXPECT_EQ(CallTrace::Take(), (Strings{"late.TriggerExit(plane)"}));
}

// Here the contact begins with no receiver on either side, so it has to be kept up silently for a
// probe added later to hear it.
TEST_F(ContactTest, AReceiverJoiningTheBodyObjectOfASilentContactHearsIt) {
    GameObject* plane = Make("plane", Body::Kinematic, false, 0.0f);
    Object::DestroyImmediate(ColliderOf(plane));
    Object::DestroyImmediate(ProbeOf(plane));
    GameObject* wing = GameObject::Create("wing");
    wing->GetTransform()->SetParent(plane->GetTransform(), false);
    wing->AddComponent<Engine::BoxCollider2D>();
    GameObject* bubble = Make("bubble", Body::None, true, 0.0f);
    Object::DestroyImmediate(ProbeOf(bubble));
    Steps(2);
    EXPECT_TRUE(CallTrace::Take().empty()); // nobody listens yet

    // The probe goes on the body's object, not on the wing that holds the collider, and must still
    // be found. It hears a stay because the contact began two steps earlier.
    plane->AddComponent<ContactProbe>("pilot");
    Steps(1);
    EXPECT_EQ(CallTrace::Take(), (Strings{"pilot.TriggerStay(bubble)"}));

    Object::DestroyImmediate(ProbeOf(plane));
    Steps(1);
    EXPECT_TRUE(CallTrace::Take().empty());
}

TEST_F(ContactTest, DisabledBehavioursStillHearTheirContacts) {
    GameObject* plane = Make("plane", Body::Kinematic, false, -5.0f);
    GameObject* bird = Make("bird", Body::None, true, 0.0f);
    // The enabled flag of a behaviour doesn't hold back contact callbacks, unlike that of a
    // collider, which takes it out of contacts altogether.
    ProbeOf(bird)->SetEnabled(false);
    Steps(1);
    MoveTo(plane, 0.0f);
    Steps(1);
    EXPECT_EQ(CallTrace::Take(), (Strings{"plane.TriggerEnter(bird)", "bird.TriggerEnter(plane)"}));
}

TEST_F(ContactTest, ContactsAreComputedOnlyAtFixedSteps) {
    Engine::Time::SetFixedDeltaTime(0.05f);
    GameObject* plane = Make("plane", Body::Kinematic, false, -5.0f);
    Make("bird", Body::None, true, 0.0f);
    // Of these 0.06 seconds one step of 0.05 is used and 0.01 is left over. Adding 0.02 makes
    // 0.03, too little for a step, and the last 0.03 makes 0.06, so the teleport is noticed there.
    StepWithDelta(0.06); // one fixed step
    MoveTo(plane, 0.0f);
    StepWithDelta(0.02); // none: the clock has not reached the next step
    EXPECT_TRUE(CallTrace::Take().empty());
    StepWithDelta(0.03);
    EXPECT_EQ(CallTrace::Take(), (Strings{"plane.TriggerEnter(bird)", "bird.TriggerEnter(plane)"}));
}

} // namespace
