#include "PhysicsTest.h"
#include "Probe.h"

#include "engine/core/Log.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>

using Engine::Collider2D;
using Engine::GameObject;
using Engine::Physics2D;
using Engine::RaycastHit2D;
using Engine::Vector2;
using Engine::Vector3;
using PhysicsTests::PhysicsTest;
using Strings = std::vector<std::string>;

namespace {

// A row of colliders along the x axis: a box at 0, a ball on layer 8 at depth 2 at x 4, a 2 x 2 trigger
// zone at 8, a box on the "Ignore Raycast" layer at 12, and the ground, an edge at y -2.
class QueryTest : public PhysicsTest {
public:
    // The creation order matters: OverlapCircle is expected to answer box, ball, ground in the
    // order they are made here. The closing step leaves the colliders placed by a step, which the
    // test that turns auto sync off relies on for its first cast.
    void SetUp() override {
        PhysicsTest::SetUp();
        Place("box", 0.0f, 0.0f)->AddComponent<Engine::BoxCollider2D>();
        GameObject* ball = Place("ball", 4.0f, 2.0f);
        ball->AddComponent<Engine::CircleCollider2D>();
        // Layer 8 and depth 2 set the ball apart from the others, so a mask or a depth range can
        // pick it out alone.
        ball->SetLayer(8);
        auto* zone = Place("zone", 8.0f, 0.0f)->AddComponent<Engine::BoxCollider2D>();
        // Centred on x 8, the zone spans x 7 to 9, so a ray from x -5 meets it after 12.
        zone->SetSize(Vector2(2.0f, 2.0f));
        zone->SetIsTrigger(true);
        GameObject* hidden = Place("hidden", 12.0f, 0.0f);
        hidden->AddComponent<Engine::BoxCollider2D>();
        // Layer 2 keeps this box out of casts that use the default raycast layers. With AllLayers
        // its left face at x 11.5 is hit after 16.5.
        hidden->SetLayer(2);
        // The edge runs level at y -2, so rays along y 0 pass above it. It takes a downward ray or
        // a shape that reaches y -2 to find it.
        Place("ground", 0.0f, 0.0f)->AddComponent<Engine::EdgeCollider2D>()->SetPoints({{-20, -2}, {20, -2}});
        Steps(1);
    }

    // The z given here is what the depth filters of the queries compare; y stays 0 so that one
    // horizontal ray can meet the whole row.
    static GameObject* Place(const char* name, float x, float z) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(Vector3(x, 0.0f, z));
        return object;
    }
    // The miss is handled first because the text below reads the collider. One decimal hides the
    // small tolerances of shape casts, and a name too long for the buffer is cut short by
    // snprintf.
    static std::string Describe(const RaycastHit2D& hit) {
        if (!hit) return "none";
        char text[64];
        std::snprintf(text, sizeof text, "%s@%.1f", hit.collider->GetGameObject()->Name().c_str(), hit.distance);
        return text;
    }
    // Keeps the order of the hits, so a comparison also checks the sorting. No hits give an empty
    // list, unlike the single form, which gives "none".
    static Strings Describe(const std::vector<RaycastHit2D>& hits) {
        Strings out;
        for (const auto& hit : hits)
            out.push_back(Describe(hit));
        return out;
    }
    // A null collider becomes "none", so the single-result overlaps can be wrapped in a
    // one-element list and compared like the others.
    static Strings Names(const std::vector<Collider2D*>& colliders) {
        Strings out;
        for (const Collider2D* c : colliders)
            out.push_back(c ? c->GetGameObject()->Name() : "none");
        return out;
    }
};

// A mask has one bit per layer; this one, 256, lets through the ball's layer alone.
constexpr int Layer8 = 1 << 8;
// The usual start of a cast. The unit box at 0 has its left face at x -0.5, hence the 4.5 in so
// many expectations.
const Vector2 Left(-5.0f, 0.0f);
const Vector2 Right(1.0f, 0.0f);

// The query is stored as a function because the table is built before any fixture has made its
// scene; it must run inside the test body.
struct QueryCase {
    const char* name;
    std::function<Strings()> run;
    Strings expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// QueryCase. It makes a failure show the case name.
void PrintTo(const QueryCase& c, std::ostream* os) {
    *os << c.name;
}

// Expected distances follow from the row. A circle of radius 0.5 touches the box half a unit
// sooner than a ray, 4.0 against 4.5. At y 1.2 its lowest point is y 0.7, above the box and the
// ball (top 0.5) but below the zone's top at 1, whose corner it meets after about 11.54. The
// direction's length does not count: Right * 3 with distance 6 still misses the ball at 8.5. The
// overlap circle at x 2 with radius 2.1 just reaches the ground, 2 below it.
const QueryCase kQueries[] = {
    {"Raycast answers the nearest hit",
     [] { return Strings{QueryTest::Describe(Physics2D::Raycast(Left, Right))}; },
     {"box@4.5"}},
    {"RaycastAll goes nearest first and leaves out the Ignore Raycast layer",
     [] { return QueryTest::Describe(Physics2D::RaycastAll(Left, Right)); },
     {"box@4.5", "ball@8.5", "zone@12.0"}},
    {"RaycastAll over every layer",
     [] { return QueryTest::Describe(Physics2D::RaycastAll(Left, Right, Physics2D::NoDepth, Physics2D::AllLayers)); },
     {"box@4.5", "ball@8.5", "zone@12.0", "hidden@16.5"}},
    {"a layer mask",
     [] { return QueryTest::Describe(Physics2D::RaycastAll(Left, Right, Physics2D::NoDepth, Layer8)); },
     {"ball@8.5"}},
    {"a depth range",
     [] {
         // The range 1 to 3 holds the ball's depth of 2 and shuts out the colliders at depth 0.
         return QueryTest::Describe(
             Physics2D::RaycastAll(Left, Right, Physics2D::NoDepth, Physics2D::AllLayers, 1.0f, 3.0f));
     },
     {"ball@8.5"}},
    {"a depth range of one depth",
     [] {
         // Both ends of the range are inclusive, so 0 to 0 still finds colliders at exactly depth
         // 0. The hidden box is at that depth too, but the default layers leave it out.
         return QueryTest::Describe(
             Physics2D::RaycastAll(Left, Right, Physics2D::NoDepth, Physics2D::DefaultRaycastLayers, 0.0f, 0.0f));
     },
     {"box@4.5", "zone@12.0"}},
    {"a distance", [] { return QueryTest::Describe(Physics2D::RaycastAll(Left, Right * 3.0f, 6.0f)); }, {"box@4.5"}},
    {"queries that do not hit triggers",
     [] {
         // Set inside the function so that it takes effect when this case runs, not while the
         // table is being built. The zone, a trigger, then drops out.
         Physics2D::SetQueriesHitTriggers(false);
         return QueryTest::Describe(Physics2D::RaycastAll(Left, Right));
     },
     {"box@4.5", "ball@8.5"}},
    {"a ray that starts inside a collider hits it at 0",
     [] { return QueryTest::Describe(Physics2D::RaycastAll(Vector2(0.0f, 0.0f), Right, 5.0f)); },
     {"box@0.0", "ball@3.5"}},
    {"unless queries start outside colliders",
     [] {
         // The origin lies in the box, which is now skipped instead of being reported at 0. The
         // ball's near side at x 3.5 is the first hit, and the zone at x 7 is beyond the distance
         // of 5.
         Physics2D::SetQueriesStartInColliders(false);
         return QueryTest::Describe(Physics2D::RaycastAll(Vector2(0.0f, 0.0f), Right, 5.0f));
     },
     {"ball@3.5"}},
    {"a zero direction finds what holds the origin",
     [] { return QueryTest::Describe(Physics2D::RaycastAll(Vector2(0.0f, 0.0f), Vector2::Zero())); },
     {"box@0.0"}},
    {"Linecast stops at its end",
     [] { return QueryTest::Describe(Physics2D::LinecastAll(Left, Vector2(5.0f, 0.0f))); },
     {"box@4.5", "ball@8.5"}},
    {"Linecast at one depth only",
     [] {
         // The filter applies before the nearest hit is chosen: the box is closer, but at depth 0,
         // so the single answer is the ball.
         return Strings{
             QueryTest::Describe(Physics2D::Linecast(Left, Vector2(5.0f, 0.0f), Physics2D::AllLayers, 2.0f, 2.0f))};
     },
     {"ball@8.5"}},
    {"a ray down meets the box and then the edge",
     [] { return QueryTest::Describe(Physics2D::RaycastAll(Vector2(0.0f, 5.0f), Vector2(0.0f, -1.0f))); },
     {"box@4.5", "ground@7.0"}},
    {"CircleCast",
     [] { return QueryTest::Describe(Physics2D::CircleCastAll(Left, 0.5f, Right)); },
     {"box@4.0", "ball@8.0", "zone@11.5"}},
    {"CircleCast passing above the box and the ball",
     [] { return QueryTest::Describe(Physics2D::CircleCastAll(Vector2(-5.0f, 1.2f), 0.5f, Right)); },
     {"zone@11.5"}},
    {"CircleCast with a layer mask and a distance",
     [] { return QueryTest::Describe(Physics2D::CircleCastAll(Left, 0.5f, Right, 9.0f, Layer8)); },
     {"ball@8.0"}},
    {"BoxCast",
     [] { return QueryTest::Describe(Physics2D::BoxCastAll(Left, Vector2(1.0f, 1.0f), 0.0f, Right)); },
     {"box@4.0", "ball@8.0", "zone@11.5"}},
    {"BoxCast turned on its side",
     [] {
         // Turned by 90 degrees, the 0.2 x 4 box is 4 wide. Its front starts at x -3 and meets the
         // ball at x 3.5 after 6.5; unturned it would need 8.4.
         return Strings{
             QueryTest::Describe(Physics2D::BoxCast(Left, Vector2(0.2f, 4.0f), 90.0f, Right, 20.0f, Layer8))};
     },
     {"ball@6.5"}},
    {"BoxCast at a depth with nothing",
     [] {
         // A filter that nothing passes gives an empty list, so the expectation is empty braces
         // and not "none".
         return QueryTest::Describe(
             Physics2D::BoxCastAll(Left, Vector2(1.0f, 1.0f), 0.0f, Right, 30.0f, Physics2D::AllLayers, 5.0f, 9.0f));
     },
     {}},
    {"OverlapPoint", [] { return QueryTest::Names({Physics2D::OverlapPoint(Vector2(8.9f, 0.9f))}); }, {"zone"}},
    {"OverlapPoint with a mask",
     [] { return QueryTest::Names(Physics2D::OverlapPointAll(Vector2(4.0f, 0.0f), 1)); },
     {}},
    {"OverlapPoint at a depth",
     [] { return QueryTest::Names(Physics2D::OverlapPointAll(Vector2(4.0f, 0.0f), Physics2D::AllLayers, 2.0f, 2.0f)); },
     {"ball"}},
    {"OverlapCircle, in creation order",
     [] { return QueryTest::Names(Physics2D::OverlapCircleAll(Vector2(2.0f, 0.0f), 2.1f, Physics2D::AllLayers)); },
     {"box", "ball", "ground"}},
    {"OverlapBox",
     [] { return QueryTest::Names(Physics2D::OverlapBoxAll(Vector2(6.0f, 0.0f), Vector2(4.0f, 1.0f), 0)); },
     {"ball", "zone"}},
    {"OverlapBox turned",
     [] { return QueryTest::Names(Physics2D::OverlapBoxAll(Vector2(2.0f, 0.0f), Vector2(0.2f, 5.0f), 90.0f)); },
     {"box", "ball"}},
    {"OverlapBox that reaches the ground",
     [] { return QueryTest::Names(Physics2D::OverlapBoxAll(Vector2(0.0f, -1.5f), Vector2(1.0f, 2.2f), 0.0f)); },
     {"box", "ground"}},
    {"nothing there",
     [] { return QueryTest::Names({Physics2D::OverlapCircle(Vector2(0.0f, 10.0f), 1.0f)}); },
     {"none"}},
};

// Joins the scene to the table. SetUp runs again for each case, so a case starts with newly made
// colliders.
class QueryTable : public QueryTest, public ::testing::WithParamInterface<QueryCase> {};

// The whole list is compared, so an extra, missing or misplaced hit fails the case.
TEST_P(QueryTable, FindsWhatTheFiltersLetThrough) {
    EXPECT_EQ(GetParam().run(), GetParam().expected);
}

// Without an instantiation the cases of a TEST_P do not run. The prefix is shared with the shape
// table below, and the suite name keeps the two apart.
INSTANTIATE_TEST_SUITE_P(Queries, QueryTable, ::testing::ValuesIn(kQueries));

TEST_F(QueryTest, HitsCarryPointNormalAndFraction) {
    // The line is 10 long and meets the box after 4.5, so the fraction is 0.45. The normal points
    // back towards the start, and a line has no width, so its centroid is the hit point itself.
    const RaycastHit2D line = Physics2D::Linecast(Left, Vector2(5.0f, 0.0f));
    EXPECT_NEAR(line.point.x, -0.5f, 1e-4f);
    EXPECT_NEAR(line.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(line.fraction, 0.45f, 1e-4f);
    EXPECT_EQ(line.centroid, line.point);

    // For a circle the two differ: the centre stops at x -1.0, one radius short of the contact at
    // x -0.5. It has moved 4 of 10, a fraction of 0.4.
    const RaycastHit2D circle = Physics2D::CircleCast(Left, 0.5f, Right, 10.0f);
    EXPECT_NEAR(circle.centroid.x, -1.0f, 1e-2f);
    EXPECT_NEAR(circle.point.x, -0.5f, 1e-2f);
    EXPECT_NEAR(circle.normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(circle.fraction, 0.4f, 1e-3f);

    // The cast box starts with its underside at y 4.5 and lands on the top face at y 0.5, so it
    // travels 4.
    const RaycastHit2D down = Physics2D::BoxCast(Vector2(0.0f, 5.0f), Vector2(1.0f, 1.0f), 0.0f, Vector2(0, -1), 10);
    EXPECT_NEAR(down.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(down.distance, 4.0f, 2e-2f);

    // A ray that starts inside has no surface to report, so the point is the origin of the ray and
    // the normal is the reversed direction.
    const RaycastHit2D inside = Physics2D::Raycast(Vector2(0.0f, 0.0f), Right);
    EXPECT_EQ(inside.point, Vector2(0.0f, 0.0f));
    EXPECT_EQ(inside.normal, Vector2(-1.0f, 0.0f));
}

TEST_F(QueryTest, NonAllocFormsFillTheCallersBuffer) {
    // The ray would meet three colliders. With room for two, the nearest two are kept, and the
    // return value counts what was written, not what was there.
    std::array<RaycastHit2D, 2> hits;
    EXPECT_EQ(Physics2D::RaycastNonAlloc(Left, Right, hits), 2);
    EXPECT_EQ(Describe(std::vector<RaycastHit2D>(hits.begin(), hits.end())), (Strings{"box@4.5", "ball@8.5"}));
    // One slot more than needed: the result is the four colliders on the row, with the hidden box
    // let in by AllLayers.
    std::array<RaycastHit2D, 5> lineHits;
    EXPECT_EQ(Physics2D::LinecastNonAlloc(Left, Vector2(20.0f, 0.0f), lineHits, Physics2D::AllLayers), 4);
    EXPECT_EQ(Physics2D::CircleCastNonAlloc(Left, 0.5f, Right, hits), 2);
    // An empty buffer is valid input and gives 0.
    EXPECT_EQ(Physics2D::BoxCastNonAlloc(Left, Vector2(1, 1), 0.0f, Right, std::span<RaycastHit2D>()), 0);

    // Box, ball and ground all overlap this circle; the single slot goes to the first one created.
    std::array<Collider2D*, 1> one{};
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc(Vector2(2.0f, 0.0f), 2.1f, one, Physics2D::AllLayers), 1);
    EXPECT_EQ(Names({one[0]}), (Strings{"box"}));
    EXPECT_EQ(Physics2D::OverlapPointNonAlloc(Vector2(8.0f, 0.0f), one), 1);
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc(Vector2(0.0f, 30.0f), Vector2(1, 1), 0.0f, one), 0);
}

// NaN in an origin, direction, radius or size has to end in a miss, because a comparison with NaN
// is false and could otherwise slip through range checks.
TEST_F(QueryTest, BadInputFindsNothingAndCrashesNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Physics2D::Raycast(Vector2(nan, 0.0f), Right));
    EXPECT_FALSE(Physics2D::Raycast(Left, Vector2(nan, 1.0f)));
    EXPECT_FALSE(Physics2D::CircleCast(Left, nan, Right));
    EXPECT_FALSE(Physics2D::BoxCast(Left, Vector2(nan, 1.0f), 0.0f, Right));
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(nan, nan)), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(0, 3), -1.0f), nullptr) << "a negative radius is a point";
    // The origin is inside the box, so this compares two real answers and not two nulls.
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(0, 0), -1.0f), Physics2D::OverlapPoint(Vector2(0, 0)));
    // A negative distance is a miss, whereas an infinite one on the next line is a legal,
    // unlimited cast.
    EXPECT_FALSE(Physics2D::Raycast(Left, Right, -3.0f));
    EXPECT_EQ(Describe(Physics2D::Raycast(Left, Right, Engine::Mathf::Infinity)), "box@4.5");
}

// With the setting off, three things bring queries up to date here: an explicit sync, a step, and
// disabling the collider. The setting must go off before the first move, or the cast after it
// would see the new place.
TEST_F(QueryTest, WithoutAutoSyncQueriesSeeCollidersWhereTheLastStepPutThem) {
    Physics2D::SetAutoSyncTransforms(false);
    GameObject* box = GameObject::Find("box");
    box->GetTransform()->SetPosition(Vector3(0.0f, 10.0f, 0.0f));
    // The transform is already at y 10, yet the ray still meets the box at its stepped position.
    EXPECT_EQ(Describe(Physics2D::Raycast(Left, Right)), "box@4.5");
    Physics2D::SyncTransforms();
    // Now the box is out of the way, and the next collider on the ray answers.
    EXPECT_EQ(Describe(Physics2D::Raycast(Left, Right)), "ball@8.5");
    box->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    Steps(1);
    EXPECT_EQ(Describe(Physics2D::Raycast(Left, Right)), "box@4.5");
    box->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(Describe(Physics2D::Raycast(Left, Right)), "ball@8.5") << "a disabled collider leaves at once";
}

// A body moved in Update is where its transform says for a cast later in the same frame (the default), and
// where the last step left it with the setting off. Contacts still wait for the next fixed step.
TEST_F(QueryTest, CastsAndOverlapsSeeTransformsMovedThisFrameWhileAutoSyncIsOn) {
    // Pins down the default, since the first half of the test never turns the setting on itself.
    EXPECT_TRUE(Physics2D::AutoSyncTransforms());
    GameObject* mover = PhysicsTest::Make("mover", Body::Kinematic, false, 0.0f, 10.0f);
    // On the "Ignore Raycast" layer, so only contacts see it.
    PhysicsTest::Make("sensor", Body::None, true, 0.0f, 6.0f)->SetLayer(2);
    // Gives the mover a stepped position at y 10, away from the sensor, before anything is
    // measured.
    Steps(1);
    // The ray starts at x -3, so the mover's left face at x -0.5 is 2.5 away whenever the mover is
    // at y 6.
    const Vector2 left(-3.0f, 6.0f);
    // Filled in during Update and checked after the frame, so the values show what a script would
    // see at that moment and not the state once the frame has ended.
    struct Seen {
        std::string cast, overlap;
        bool entered = false;
    };
    // Searches the recorded calls for the sensor's contact with the mover. A found entry says that
    // it has happened at some time, so the false answer has to be checked before the step that
    // produces it.
    auto entered = [] {
        const auto& calls = Support::CallTrace::Entries();
        return std::find(calls.begin(), calls.end(), "sensor.TriggerEnter(mover)") != calls.end();
    };
    // Runs one frame in which a temporary object moves the mover and queries straight away, in the
    // same Update. The callback holds references to locals of this function, so it must not
    // outlive the call; that is why the step happens before the return.
    auto moveAndCast = [&](float y) {
        Seen seen;
        Support::Probe* probe = Support::AddProbe(GameObject::Create("Caster"), "caster");
        probe->m_RecordFrames = false;
        probe->m_OnUpdate = [&, y](Support::Probe& self) {
            MoveTo(mover, 0.0f, y);
            seen.cast = Describe(Physics2D::Raycast(left, Vector2(1, 0), 10.0f));
            // Asks at the mover's new centre: a hit means that the query saw the move.
            Collider2D* found = Physics2D::OverlapPoint(Vector2(0.0f, y));
            seen.overlap = found ? found->GetGameObject()->Name() : "none";
            seen.entered = entered();
            // Destroying the object and clearing the callback keep it from running in a later
            // frame, when the result it writes to no longer exists. Clearing comes last, so that
            // no captured variable is used afterwards.
            Engine::Object::Destroy(self.GetGameObject());
            self.m_OnUpdate = nullptr;
        };
        Steps(1);
        return seen;
    };
    // In the frame of the move the ray along y 6 meets the mover's box (its left face at x -0.5).
    const Seen on = moveAndCast(6.0f);
    EXPECT_EQ(on.cast, "mover@2.5");
    EXPECT_EQ(on.overlap, "mover");
    EXPECT_FALSE(on.entered) << "contacts come from fixed steps only";
    // The mover now shares the sensor's place, and this fixed step is what reports the contact.
    Steps(1);
    EXPECT_TRUE(entered());

    Physics2D::SetAutoSyncTransforms(false);
    // The mover's transform goes to y 14, but the ray along y 6 still finds it there, and the
    // point at y 14 finds nothing.
    const Seen off = moveAndCast(14.0f);
    EXPECT_EQ(off.cast, "mover@2.5") << "still where the last step put it";
    EXPECT_EQ(off.overlap, "none");
    Steps(1);
    // The sensor still stands on this ray, but its layer keeps it out of the default cast, so the
    // answer is "none".
    EXPECT_EQ(Describe(Physics2D::Raycast(left, Vector2(1, 0), 10.0f)), "none") << "the next step synced it";
    // Moving back without a sync changes nothing for the query until the explicit call below.
    MoveTo(mover, 0.0f, 6.0f);
    EXPECT_EQ(Describe(Physics2D::Raycast(left, Vector2(1, 0), 10.0f)), "none");
    Physics2D::SyncTransforms();
    EXPECT_EQ(Describe(Physics2D::Raycast(left, Vector2(1, 0), 10.0f)), "mover@2.5") << "the explicit sync";
}

// --- shapes ------------------------------------------------------------------------------------------------

struct ShapeCase {
    // The inside and outside points are in world space, and the last field is the expected shape
    // count. An inside x of 9 marks a collider that should hold no point at all.
    const char* name;
    // Adds the collider to the object it is given, changing the transform first where the case
    // needs it, and returns that collider for the checks.
    std::function<Collider2D*(GameObject*)> make;
    Vector2 inside, outside;
    int shapes;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

// The outside points are chosen close to the shape, often within its bounding rectangle, so that a
// wrong outline fails and not just a wrong size.
const ShapeCase kShapes[] = {
    {"an offset box",
     [](GameObject* o) {
         auto* box = o->AddComponent<Engine::BoxCollider2D>();
         box->SetSize(Vector2(2.0f, 1.0f));
         // Shifted by 1, the box covers x 0 to 2. The outside point at x -0.1 would be held if the
         // offset were ignored.
         box->SetOffset(Vector2(1.0f, 0.0f));
         return box;
     },
     {1.9f, 0.4f},
     {-0.1f, 0.0f},
     1},
    {"a box turned by its object",
     [](GameObject* o) {
         // The thin bar lies along the rising diagonal. (0.6, 0.6) is about 0.85 along it, within
         // the half length of 1, while (0.6, -0.6) is as far across it, where the half width is
         // 0.1.
         o->GetTransform()->SetEulerAngles(Vector3(0.0f, 0.0f, 45.0f));
         auto* box = o->AddComponent<Engine::BoxCollider2D>();
         box->SetSize(Vector2(2.0f, 0.2f));
         return box;
     },
     {0.6f, 0.6f},
     {0.6f, -0.6f},
     1},
    {"a circle under a non-uniform scale takes the larger scale",
     [](GameObject* o) {
         // The radius becomes 2 in both directions, so the point at y 1.9 is held although the y
         // scale is 1.
         o->GetTransform()->SetLocalScale(Vector3(2.0f, 1.0f, 1.0f));
         auto* circle = o->AddComponent<Engine::CircleCollider2D>();
         circle->SetRadius(1.0f);
         return circle;
     },
     {0.0f, 1.9f},
     {0.0f, 2.1f},
     1},
    {"a vertical capsule",
     [](GameObject* o) {
         auto* capsule = o->AddComponent<Engine::CapsuleCollider2D>();
         // The upper cap is centred at y 1 with radius 0.5. (0.45, 1.45) is about 0.64 from that
         // centre, so it falls in the corner that the rounding cuts off.
         capsule->SetSize(Vector2(1.0f, 3.0f));
         return capsule;
     },
     {0.0f, 1.45f},
     {0.45f, 1.45f},
     3},
    {"a horizontal capsule",
     [](GameObject* o) {
         auto* capsule = o->AddComponent<Engine::CapsuleCollider2D>();
         capsule->SetSize(Vector2(3.0f, 1.0f));
         // Needed because the default is vertical, as the case before shows.
         capsule->SetDirection(Engine::CapsuleDirection2D::Horizontal);
         return capsule;
     },
     {1.45f, 0.0f},
     {1.45f, 0.45f},
     3},
    {"a convex polygon is one shape",
     [](GameObject* o) {
         auto* polygon = o->AddComponent<Engine::PolygonCollider2D>();
         polygon->SetPoints({{0, 0}, {2, 0}, {3, 1}, {2, 2}, {0, 2}});
         return polygon;
     },
     {2.5f, 1.0f},
     {2.9f, 0.2f},
     1},
    {"a concave polygon is split into triangles",
     [](GameObject* o) {
         auto* polygon = o->AddComponent<Engine::PolygonCollider2D>();
         // Six points give four triangles. The outside point (2, 2) lies in the notch of the L.
         polygon->SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}); // an L
         return polygon;
     },
     {0.5f, 2.5f},
     {2.0f, 2.0f},
     4},
    {"a clockwise polygon of ten points",
     [](GameObject* o) {
         std::vector<Vector2> points;
         for (int i = 0; i < 10; ++i) {
             // The negative angle makes the points run clockwise. Ten points are expected as eight
             // triangles even though the outline is convex, unlike the five-point polygon above.
             // The side at the top is about 0.95 from the centre, so 0.9 is inside.
             const float a = -static_cast<float>(i) * 36.0f * Engine::Mathf::Deg2Rad;
             points.emplace_back(std::cos(a), std::sin(a));
         }
         auto* polygon = o->AddComponent<Engine::PolygonCollider2D>();
         polygon->SetPoints(points);
         return polygon;
     },
     {0.0f, 0.9f},
     {0.0f, 1.1f},
     8},
    {"an edge holds no points",
     [](GameObject* o) {
         auto* edge = o->AddComponent<Engine::EdgeCollider2D>();
         // The third point is 0.001 from the second, and that tiny segment is not counted: four
         // points give two shapes instead of three. Even a point lying on the edge is not held.
         edge->SetPoints({{0, 0}, {1, 0}, {1.001f, 0}, {2, 1}});
         return edge;
     },
     {9.0f, 9.0f},
     {0.5f, 0.0f},
     2},
    {"a collider scaled to nothing has no shape",
     [](GameObject* o) {
         // With no width or height left there is nothing to build, so the count is 0 and the
         // collider's own centre is not held.
         o->GetTransform()->SetLocalScale(Vector3(0.0f, 0.0f, 1.0f));
         return o->AddComponent<Engine::BoxCollider2D>();
     },
     {9.0f, 9.0f},
     {0.0f, 0.0f},
     0},
};

class ShapeTable : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

// Count and points are read straight after the collider is made, so its shapes must be ready
// without a step. The step at the end then runs the simulation with the collider in it.
TEST_P(ShapeTable, ShapesHoldTheirPoints) {
    const ShapeCase& c = GetParam();
    Collider2D* collider = c.make(GameObject::Create("shape"));
    EXPECT_EQ(collider->ShapeCount(), c.shapes);
    // For the marker the expected value turns to false, so one line serves both kinds of case.
    EXPECT_EQ(collider->OverlapPoint(c.inside), c.inside.x != 9.0f) << "(9, 9) marks a shape that holds nothing";
    EXPECT_FALSE(collider->OverlapPoint(c.outside));
    Steps(1);
}

INSTANTIATE_TEST_SUITE_P(Queries, ShapeTable, ::testing::ValuesIn(kShapes));

// Each refused call leaves the earlier shape in place and logs one error: two for the polygon and
// one each for the edge, the box and the circle, five in total.
TEST_F(PhysicsTest, CollidersRefuseBadShapesAndKeepTheirOwn) {
    GameObject* object = GameObject::Create("shapes");
    auto* polygon = object->AddComponent<Engine::PolygonCollider2D>();
    polygon->SetPoints({{0, 0}, {1, 0}});
    polygon->SetPoints({{0, 0}, {1, 0}, {std::numeric_limits<float>::infinity(), 1}});
    // Four is the size of the polygon's default outline, which both refused calls left alone.
    EXPECT_EQ(polygon->Points().size(), 4u);
    auto* edge = object->AddComponent<Engine::EdgeCollider2D>();
    edge->SetPoints({{0, 0}});
    EXPECT_EQ(edge->PointCount(), 2);
    auto* box = object->AddComponent<Engine::BoxCollider2D>();
    box->SetSize(Vector2(-1.0f, 1.0f));
    EXPECT_EQ(box->Size(), Vector2(1.0f, 1.0f));
    object->AddComponent<Engine::CircleCollider2D>()->SetRadius(-2.0f);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 5u);
}

// Bounds are world-space extents, half the size: a unit box scaled by 2 in x gives 1 and 0.5. They
// are flat in z, though the centre keeps the object's depth.
TEST_F(PhysicsTest, BoundsFollowTheShapeAndItsTransform) {
    GameObject* object = GameObject::Create("box");
    object->GetTransform()->SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    object->GetTransform()->SetLocalScale(Vector3(2.0f, 1.0f, 1.0f));
    auto* box = object->AddComponent<Engine::BoxCollider2D>();
    const Engine::Bounds bounds = box->GetBounds();
    EXPECT_EQ(bounds.center, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(bounds.extents, Vector3(1.0f, 0.5f, 0.0f));
    // A quarter turn swaps the x and y extents.
    object->GetTransform()->SetEulerAngles(Vector3(0.0f, 0.0f, 90.0f));
    Steps(1);
    EXPECT_EQ(box->GetBounds().extents, Vector3(0.5f, 1.0f, 0.0f));
    // A disabled collider reports empty bounds at once, with no step in between.
    box->SetEnabled(false);
    EXPECT_EQ(box->GetBounds().extents, Vector3::Zero());
}

} // namespace
