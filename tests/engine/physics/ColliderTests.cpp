/*
 * Checks 3D colliders one at a time: a table of rays with the expected distance, normal and
 * triangle, then world bounds, refused input and the global physics settings. Each row builds its
 * collider on a new object, and the ray is cast at that collider directly instead of through the
 * whole scene. Expected numbers follow from default shapes one unit across, so an unscaled box or
 * sphere reaches 0.5 from its centre.
 */
#include "EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <functional>

using Engine::Collider;
using Engine::GameObject;
using Engine::RaycastHit;
using Engine::Vector3;

namespace {

class ColliderTest : public Support::EngineTest {};

// A unit quad in the xy plane as two triangles, as a mesh would give it.
Engine::MeshCollider* AddQuad(GameObject* object) {
    auto* mesh = object->AddComponent<Engine::MeshCollider>();
    // The diagonal runs from lower left to upper right. Triangle 0 is the half below it and
    // triangle 1 the half above, so a ray at (0.2, 0.3) hits 1 and one at (0.2, -0.3) hits 0.
    mesh->SetMesh({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}, {0, 1, 2, 0, 2, 3});
    return mesh;
}

struct RayCase {
    const char* name;
    // A function and not a ready collider, because the table is built during static
    // initialization, before a test has set up an engine to own objects.
    std::function<Collider*(GameObject*)> make;
    Vector3 origin, direction;
    float maxDistance;
    bool hits;
    // The fields from here on describe the hit; rows that expect a miss leave them at their
    // defaults and they are not compared.
    float distance = 0;
    Vector3 normal = {};
    // Stays -1 for boxes and spheres, which have no triangles to report.
    int triangle = -1;
};

// Lets the test framework print a failing row by its name instead of dumping its bytes.
void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

const Vector3 Camera(0.0f, 0.0f, -10.0f);
const Vector3 Ahead(0.0f, 0.0f, 1.0f);

// From z -10 the near face of a unit box at z -0.5 is 9.5 away, so a reach of 100 hits and 9
// misses. A ray that starts inside the box counts as a miss.
const RayCase kRays[] = {
    {"a box from the front",
     [](GameObject* o) { return o->AddComponent<Engine::BoxCollider>(); },
     Camera,
     Ahead,
     100,
     true,
     9.5f,
     {0, 0, -1}},
    {"a box out of reach", [](GameObject* o) { return o->AddComponent<Engine::BoxCollider>(); }, Camera, Ahead, 9.0f,
     false},
    {"a box passed beside", [](GameObject* o) { return o->AddComponent<Engine::BoxCollider>(); }, Vector3(0.6f, 0, -10),
     Ahead, 100, false},
    {"a box from inside", [](GameObject* o) { return o->AddComponent<Engine::BoxCollider>(); }, Vector3::Zero(), Ahead,
     100, false},
    {"a stretched and offset box",
     [](GameObject* o) {
         // The scale makes the box 4 wide, so x 1.9 is still inside the half width of 2. Its
         // centre moves to z 1 * 2 = 2 and its half depth is 1, which puts the front at z 1, 11
         // units from the origin of the ray.
         o->GetTransform()->SetLocalScale(Vector3(4.0f, 1.0f, 2.0f));
         auto* box = o->AddComponent<Engine::BoxCollider>();
         box->SetCenter(Vector3(0.0f, 0.0f, 1.0f));
         return box;
     },
     Vector3(1.9f, 0, -10),
     Ahead,
     100,
     true,
     11.0f,
     {0, 0, -1}},
    {"a turned box hit on its side",
     [](GameObject* o) {
         // The quarter turn lays the side of length 4 along x, so the near face is at x -2, 8
         // units from -10.
         o->GetTransform()->SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
         auto* box = o->AddComponent<Engine::BoxCollider>();
         box->SetSize(Vector3(1.0f, 1.0f, 4.0f));
         return box;
     },
     Vector3(-10, 0, 0),
     Vector3(1, 0, 0),
     100,
     true,
     8.0f,
     {-1, 0, 0}},
    {"a sphere",
     [](GameObject* o) { return o->AddComponent<Engine::SphereCollider>(); },
     Camera,
     Ahead * 3.0f,
     100,
     true,
     9.5f,
     {0, 0, -1}},
    {"a sphere takes the largest scale",
     [](GameObject* o) {
         // The shape stays round and grows by its largest axis: 0.5 * 4 gives radius 2, and 10 - 2
         // = 8.
         o->GetTransform()->SetLocalScale(Vector3(1.0f, 4.0f, 1.0f));
         return o->AddComponent<Engine::SphereCollider>();
     },
     Camera,
     Ahead,
     100,
     true,
     8.0f,
     {0, 0, -1}},
    {"a sphere pointed away", [](GameObject* o) { return o->AddComponent<Engine::SphereCollider>(); }, Camera, -Ahead,
     100, false},
    {"a mesh from the front",
     [](GameObject* o) { return AddQuad(o); },
     Vector3(0.2f, 0.3f, -10),
     Ahead,
     100,
     true,
     10.0f,
     {0, 0, -1},
     1},
    {"a mesh from behind",
     [](GameObject* o) { return AddQuad(o); },
     Vector3(0.2f, -0.3f, 10),
     -Ahead,
     100,
     true,
     10.0f,
     {0, 0, 1},
     0},
    {"a mesh missed", [](GameObject* o) { return AddQuad(o); }, Vector3(0.6f, 0, -10), Ahead, 100, false},
    {"a scaled and moved mesh",
     [](GameObject* o) {
         // The quad now spans x 3 to 7 at z 2, so x 6.9 just hits, at distance 12. In local terms
         // that is x 0.475 and y 0, below the diagonal, hence triangle 0.
         o->GetTransform()->SetPosition(Vector3(5.0f, 0.0f, 2.0f));
         o->GetTransform()->SetLocalScale(Vector3(4.0f, 4.0f, 1.0f));
         return AddQuad(o);
     },
     Vector3(6.9f, 0, -10),
     Ahead,
     100,
     true,
     12.0f,
     {0, 0, -1},
     0},
    {"a disabled collider",
     [](GameObject* o) {
         auto* box = o->AddComponent<Engine::BoxCollider>();
         box->SetEnabled(false);
         return box;
     },
     Camera, Ahead, 100, false},
    {"a zero direction", [](GameObject* o) { return o->AddComponent<Engine::BoxCollider>(); }, Camera, Vector3::Zero(),
     100, false},
    {"a collider scaled to nothing",
     [](GameObject* o) {
         // With all corners on one point the triangles have no area left to hit.
         o->GetTransform()->SetLocalScale(Vector3::Zero());
         return AddQuad(o);
     },
     Camera, Ahead, 100, false},
};

class RayTable : public ColliderTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayTable, ARayAgainstOneCollider) {
    const RayCase& c = GetParam();
    Collider* collider = c.make(GameObject::Create("target"));
    RaycastHit hit;
    ASSERT_EQ(collider->Raycast(c.origin, c.direction, hit, c.maxDistance), c.hits);
    // After a correct miss there is no hit record to compare.
    if (!c.hits) return;
    EXPECT_EQ(hit.collider, collider);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_EQ(hit.normal, c.normal);
    // The direction is normalized because distances are in world units whatever its length; one
    // sphere row passes a direction of length 3 and still expects 9.5.
    EXPECT_EQ(hit.point, c.origin + c.direction.Normalized() * c.distance);
    EXPECT_EQ(hit.triangleIndex, c.triangle);
}

INSTANTIATE_TEST_SUITE_P(Colliders, RayTable, ::testing::ValuesIn(kRays));

TEST_F(ColliderTest, BoundsCoverTheShapeInTheWorld) {
    GameObject* object = GameObject::Create("quad");
    object->GetTransform()->SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    object->GetTransform()->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    // The quad is flat, so its bounds have no depth even under a scale of 2.
    EXPECT_EQ(AddQuad(object)->GetBounds(), Engine::Bounds(Vector3(1, 2, 3), Vector3(2, 2, 0)));
    EXPECT_EQ(object->AddComponent<Engine::SphereCollider>()->GetBounds(),
              Engine::Bounds(Vector3(1, 2, 3), Vector3(2, 2, 2)));
    object->GetTransform()->SetEulerAngles(Vector3(0.0f, 0.0f, 90.0f));
    auto* box = object->AddComponent<Engine::BoxCollider>();
    // Scaled by 2 the box is 4 by 2 by 2, and the quarter turn about z swaps width and height to
    // give 2 by 4 by 2.
    box->SetSize(Vector3(2.0f, 1.0f, 1.0f));
    const Engine::Bounds bounds = box->GetBounds();
    EXPECT_EQ(bounds.Size(), Vector3(2.0f, 4.0f, 2.0f));
}

TEST_F(ColliderTest, BadMeshesAndSizesAreRefused) {
    GameObject* object = GameObject::Create("mesh");
    Engine::MeshCollider* mesh = AddQuad(object);
    // Two indices don't make a triangle, and in the next call index 3 points past the three
    // vertices. Both calls are refused whole, so the quad's six indices remain.
    mesh->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1});
    mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 3});
    EXPECT_EQ(mesh->Triangles().size(), 6u) << "the old mesh is kept";
    object->AddComponent<Engine::BoxCollider>()->SetSize(Vector3(-1, 1, 1));
    object->AddComponent<Engine::SphereCollider>()->SetRadius(-1.0f);
    // Two from the meshes and one each from the negative box size and the negative radius.
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 4u);
    mesh->Clear();
    RaycastHit hit;
    EXPECT_FALSE(mesh->Raycast(Camera, Ahead, hit, 100.0f));
}

TEST_F(ColliderTest, TheSettingsRecordRoundTrips) {
    const Engine::PhysicsSettings defaults = Engine::Physics::GetSettings();
    EXPECT_EQ(defaults, Engine::PhysicsSettings{});
    Engine::PhysicsSettings s;
    s.gravity = {0.0f, -4.0f, 1.0f};
    s.bounceThreshold = 3.0f;
    s.sleepThreshold = 0.01f;
    s.defaultContactOffset = 0.02f;
    s.defaultSolverIterations = 10;
    s.queriesHitTriggers = false;
    // The matrix is symmetric: a pair is switched off by clearing bit 7 in row 3 and bit 3 in row
    // 7. Both are cleared here, and the query below asks with the layers in reverse order.
    s.layerCollisionMatrix[3] &= ~(1u << 7);
    s.layerCollisionMatrix[7] &= ~(1u << 3);
    Engine::Physics::SetSettings(s);
    EXPECT_EQ(Engine::Physics::GetSettings(), s);
    EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(7, 3));
    Engine::Physics::IgnoreLayerCollision(3, 7, false);
    EXPECT_FALSE(Engine::Physics::GetIgnoreLayerCollision(3, 7));
    Engine::Physics::SetSettings(defaults);
    EXPECT_EQ(Engine::Physics::Gravity(), Vector3(0.0f, -9.81f, 0.0f));

    Engine::PhysicsSettings bad;
    // Two bad fields in one record. The record is refused as a whole, so the settings still equal
    // the defaults afterwards.
    bad.defaultSolverIterations = 0;
    bad.gravity.x = std::nanf("");
    Engine::Physics::SetSettings(bad);
    EXPECT_EQ(Engine::Physics::GetSettings(), defaults);
    // A matrix row is a 32-bit mask, so layer 40 has no bit in it and the call is refused with an
    // error.
    Engine::Physics::IgnoreLayerCollision(0, 40);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 3u);
}

TEST_F(ColliderTest, EveryEngineStartsWithDefaultSettings) {
    // Leaves gravity changed on purpose and doesn't restore it; the next test then expects the
    // default again, so settings may not carry over from one engine to the next.
    Engine::Physics::SetGravity(Vector3(1, 2, 3));
    EXPECT_EQ(Engine::Physics::Gravity(), Vector3(1, 2, 3));
}

TEST_F(ColliderTest, AndTheNextOneToo) {
    EXPECT_EQ(Engine::Physics::Gravity(), Vector3(0.0f, -9.81f, 0.0f));
}

} // namespace
