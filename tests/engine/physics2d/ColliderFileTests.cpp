/*
 * Checks that 2D colliders and rigidbodies described in template files come out of loading and
 * copying with the values the file gives. The tests share one path: Write stores a JSON template,
 * LoadAssetAtPath turns it into an original, Instantiate copies that, and the assertions read the
 * copy and its child. Values are confirmed through getters and also through behaviour, by point
 * tests, a raycast or a fall. The closing check for zero error logs catches fields that load but
 * raise a complaint.
 */
#include "MapTest.h"

#include "engine/core/GameObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;

class ColliderFileTest : public Support::MapTest {};

// Covers a root box that names its fields, a child circle that names just a radius and a child box
// that names nothing, so authored and default values are compared within one copy.
TEST_F(ColliderFileTest, TemplatesCarryBoxesAndCirclesWithTheirShapes) {
    Write("Shapes.template", R"({"guid": "0000000000000000000000000000c0d1", "root": {"name": "Shapes",
        "components": [{"type": "Engine.BoxCollider2D",
                        "fields": {"m_Size": [4, 2], "m_Offset": [1, 0], "m_IsTrigger": true, "m_Friction": 0.1}}],
        "children": [{"name": "Round", "transform": {"position": [10, 0, 0]},
                      "components": [{"type": "Engine.CircleCollider2D", "fields": {"m_Radius": 2}},
                                     {"type": "Engine.BoxCollider2D"}]}]}})");
    const auto original = Engine::AssetDatabase::LoadAssetAtPath<GameObject>("Assets/Shapes.template");
    ASSERT_TRUE(original);
    // The assertions run on the copy, so a value lost while reading or while copying fails the
    // test alike.
    GameObject* shapes = Engine::Object::Instantiate(original.get());
    auto* box = shapes->GetComponent<Engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Size(), Vector2(4, 2));
    EXPECT_EQ(box->Offset(), Vector2(1, 0));
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_FLOAT_EQ(box->Friction(), 0.1f);
    // Size 4 by 2 around offset (1, 0) covers x from -1 to 3 and y from -1 to 1. The first point
    // lies just inside a corner and the second just past the left side; with the offset ignored
    // the box would end at x 2 and the first check would fail.
    EXPECT_TRUE(box->OverlapPoint({2.9f, 0.9f}));
    EXPECT_FALSE(box->OverlapPoint({-1.1f, 0}));

    GameObject* round = shapes->GetTransform()->GetChild(0)->GetGameObject();
    auto* circle = round->GetComponent<Engine::CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->Radius(), 2);
    EXPECT_FALSE(circle->IsTrigger());
    // Radius 2 around the child's x of 10 reaches to 12, so this also needs the position in the
    // file to be applied.
    EXPECT_TRUE(circle->OverlapPoint({11.9f, 0}));
    EXPECT_EQ(round->GetComponent<Engine::BoxCollider2D>()->Size(), Vector2(1, 1))
        << "a missing field keeps its default";
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

// A body read from a file keeps its authored settings in every copy and falls (or not) by them.
TEST_F(ColliderFileTest, TemplatesCarryBodiesWithTheirSettings) {
    Write("Apple.template", R"({"guid": "0000000000000000000000000000c0d3", "root": {"name": "Apple",
        "components": [{"type": "Engine.Rigidbody2D", "fields": {"m_Mass": 2, "m_GravityScale": 0.5, "m_Drag": 0.1,
                        "m_Constraints": "FreezeRotation", "m_SleepingAllowed": false}},
                       {"type": "Engine.CircleCollider2D", "fields": {"m_Radius": 0.5}}],
        "children": [{"name": "Hook", "transform": {"position": [3, 0, 0]},
                      "components": [{"type": "Engine.Rigidbody2D", "fields": {"m_BodyType": "Kinematic",
                                      "m_Constraints": 5}}]}]}})");
    const auto original = Engine::AssetDatabase::LoadAssetAtPath<GameObject>("Assets/Apple.template");
    ASSERT_TRUE(original);
    GameObject* apple = Engine::Object::Instantiate(original.get());
    auto* body = apple->GetComponent<Engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->BodyType(), Engine::RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(body->Mass(), 2);
    EXPECT_FLOAT_EQ(body->GravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(body->Drag(), 0.1f);
    EXPECT_EQ(body->Constraints(), Engine::RigidbodyConstraints2D::FreezeRotation);
    EXPECT_FALSE(body->SleepingAllowed());
    auto* hook = apple->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Engine::Rigidbody2D>();
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(hook->BodyType(), Engine::RigidbodyType2D::Kinematic);
    // The file gives the number 5 here, where the root body uses a name. Both spellings must load,
    // and 5 has to come out as these two flags combined.
    EXPECT_EQ(hook->Constraints(),
              Engine::RigidbodyConstraints2D::FreezePositionX | Engine::RigidbodyConstraints2D::FreezeRotation);
    // Half a second gives a clear drop even at half gravity, and the loose bound of -0.1 leaves
    // the test independent of the exact integration.
    StepWithDelta(0.5);
    EXPECT_LT(apple->GetTransform()->Position().y, -0.1f) << "the dynamic body falls";
    EXPECT_FLOAT_EQ(hook->GetTransform()->Position().x, 3) << "the kinematic one stays";
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(ColliderFileTest, TemplatesCarryEdgesThroughTheirPoints) {
    Write("Ground.template", R"({"guid": "0000000000000000000000000000c0d2", "root": {"name": "Ground",
        "components": [{"type": "Engine.EdgeCollider2D", "fields": {"m_Points": [[-5, 0], [0, 1], [5, 0]]}}],
        "children": [{"name": "Plain", "components": [{"type": "Engine.EdgeCollider2D"}]}]}})");
    const auto original = Engine::AssetDatabase::LoadAssetAtPath<GameObject>("Assets/Ground.template");
    ASSERT_TRUE(original);
    GameObject* ground = Engine::Object::Instantiate(original.get());
    auto* edge = ground->GetComponent<Engine::EdgeCollider2D>();
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->Points(), (std::vector<Vector2>{{-5, 0}, {0, 1}, {5, 0}}));
    // Straight down from (0, 5) the ray meets the peak at (0, 1) before the child's flat default
    // edge at y 0, so the hit has to name the root's collider.
    const Engine::RaycastHit2D hit = Engine::Physics2D::Raycast({0, 5}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, edge);
    EXPECT_NEAR(hit.point.y, 1, 1e-4f);
    auto* plain = ground->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Engine::EdgeCollider2D>();
    EXPECT_EQ(plain->Points(), (std::vector<Vector2>{{-0.5f, 0}, {0.5f, 0}})) << "a missing field keeps its default";
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

} // namespace
