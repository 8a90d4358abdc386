/*
 * Checks the AerivoExtensions helpers against small scenes whose results can be worked out by
 * hand. A test places a few game objects, calls a helper and compares the answer with literal
 * values, with ExpectBox doing this for most of the boxes. Unit triangles serve as drawable
 * content, so an expected box follows from position, scale and one unit in x and y. Visibility
 * also needs engine steps, because it depends on what a camera has drawn; the other helpers are
 * asked straight after the scene is set up.
 */
#include "EngineTest.h"

#include "MeshTestSupport.h"

#include "src/game/utility/AerivoExtensions.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace {

using Aerivo::Utility::AerivoExtensions;
using Engine::Bounds;
using Engine::GameObject;
using Engine::Vector3;

class AerivoExtensionsTest : public Support::EngineTest {
protected:
    static void ExpectBox(const Bounds& box, const Vector3& min, const Vector3& max) {
        EXPECT_EQ(box.Min(), min) << box.ToString();
        EXPECT_EQ(box.Max(), max) << box.ToString();
    }
    // A renderer drawing the unit triangle of MakeAnimation's meshes, at the position.
    static GameObject* Triangle(const char* name, const Vector3& position, GameObject* parent) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetParent(parent->GetTransform(), false);
        object->GetTransform()->SetLocalPosition(position);
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(
            Engine::Mesh::Create({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 2}, {}, {}, "Triangle"));
        object->AddComponent<Engine::MeshRenderer>();
        return object;
    }
};

TEST_F(AerivoExtensionsTest, RendererBoundsCountSizeLessRenderersAsTheirPosition) {
    GameObject* root = GameObject::Create("Root");
    root->GetTransform()->SetPosition({1, 2, 3});
    // With no renderer at all, the result falls back to a zero-size box at the object's own
    // position.
    ExpectBox(AerivoExtensions::CalculateRendererBounds<Engine::MeshRenderer>(root), {1, 2, 3}, {1, 2, 3});

    // Once there is a renderer, the root's own position no longer counts: the box starts at x = 1
    // + 1 = 2, not at the root's 1.
    Triangle("Wing", {1, 0, 0}, root);
    ExpectBox(AerivoExtensions::CalculateRendererBounds<Engine::MeshRenderer>(root), {2, 2, 3}, {3, 3, 3});

    // A renderer with nothing to draw has a zero-size box: it widens the box to its own position.
    GameObject* marker = GameObject::Create("Marker");
    marker->GetTransform()->SetParent(root->GetTransform(), false);
    // In the world this is (1 - 4, 2 + 5, 3 - 1) = (-3, 7, 2), which lowers the minimum in x and z
    // and raises the maximum in y.
    marker->GetTransform()->SetLocalPosition({-4, 5, -1});
    marker->AddComponent<Engine::MeshRenderer>();
    ExpectBox(AerivoExtensions::CalculateRendererBounds<Engine::MeshRenderer>(root), {-3, 2, 2}, {3, 7, 3});

    // Inactive children do not count.
    marker->SetActive(false);
    ExpectBox(AerivoExtensions::CalculateRendererBounds<Engine::MeshRenderer>(root), {2, 2, 3}, {3, 3, 3});
}

TEST_F(AerivoExtensionsTest, VisibleWhenACameraDrewARendererOfTheObject) {
    GameObject* eye = GameObject::Create("Camera");
    eye->GetTransform()->SetPosition({0, 0, -10});
    auto camera = eye->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    // The orthographic size is half the view height, so the camera sees y from -5 to 5 around the
    // triangle.
    camera->SetOrthographicSize(5);
    GameObject* root = GameObject::Create("Root");
    GameObject* wing = Triangle("Wing", {0, 0, 0}, root);
    // Visibility comes from drawing, so a step has to run after each change before the question is
    // asked.
    Step();
    EXPECT_TRUE(AerivoExtensions::IsVisible<Engine::MeshRenderer>(root));
    wing->GetTransform()->SetPosition({500, 0, 0});
    Step();
    EXPECT_FALSE(AerivoExtensions::IsVisible<Engine::MeshRenderer>(root));
    EXPECT_FALSE(AerivoExtensions::IsVisible<Engine::MeshRenderer>(GameObject::Create("Empty")));
}

TEST_F(AerivoExtensionsTest, AffixToResetsLocalValuesOnlyUnderAParent) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    GameObject* child = GameObject::Create("Child");
    Engine::Transform* transform = child->GetTransform();
    transform->SetLocalPosition({1, 2, 3});
    transform->SetLocalScale({2, 2, 2});
    transform->SetLocalEulerAngles({0, 0, 30});

    AerivoExtensions::AffixTo(transform, parent->GetTransform());
    EXPECT_EQ(transform->Parent(), parent->GetTransform());
    EXPECT_EQ(transform->LocalPosition(), Vector3::Zero());
    EXPECT_EQ(transform->LocalScale(), Vector3::One());
    EXPECT_EQ(transform->LocalRotation(), Engine::Quaternion::Identity());

    // The first call cleared these values, so they are set again to give the second call something
    // to keep. Detaching must leave the local position at (1, 2, 3), not turn it into the world
    // position (11, 2, 3) the child had under its parent.
    transform->SetLocalPosition({1, 2, 3});
    transform->SetLocalScale({2, 2, 2});
    AerivoExtensions::AffixTo(transform, nullptr);
    EXPECT_EQ(transform->Parent(), nullptr);
    EXPECT_EQ(transform->LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(transform->LocalScale(), Vector3(2, 2, 2));
}

TEST_F(AerivoExtensionsTest, FullBoundsHoldEveryFrameAndReachDepthOne) {
    MeshTest::Rig rig = MeshTest::MakeRig(MeshTest::MakeAnimation(3, 2, 10), "Flap");
    // Scaled by 2, the unit triangle spans x from 2 to 4 and y from 3 to 5.
    rig.object->GetTransform()->SetPosition({2, 3, 5});
    rig.object->GetTransform()->SetLocalScale({2, 2, 1});
    // Flat meshes at depth 5: the box still reaches depth 1.
    ExpectBox(AerivoExtensions::CalcFullBounds(rig.animator), {2, 3, 1}, {4, 5, 5});
    // On the other side of depth 1 the box grows the opposite way, from -2 up to 1.
    rig.object->GetTransform()->SetPosition({2, 3, -2});
    ExpectBox(AerivoExtensions::CalcFullBounds(rig.animator), {2, 3, -2}, {4, 5, 1});
}

TEST_F(AerivoExtensionsTest, AnAnimatorWithoutAnimationIsAZeroBoxAtItsPosition) {
    GameObject* bare = GameObject::Create("Bare");
    bare->GetTransform()->SetPosition({-1, 4, 0});
    auto animator = bare->AddComponent<PelkMesh::MeshAnimator>();
    ExpectBox(AerivoExtensions::CalcFullBounds(animator), {-1, 4, 0}, {-1, 4, 0});

    // A multiplexer grows its own zero box by each animator's full box, the bare one included.
    GameObject* character = GameObject::Create("Character");
    character->GetTransform()->SetPosition({0, 0, 1});
    // Kept inactive while it is put together, so the multiplexer is first enabled with both
    // animators already below it.
    character->SetActive(false);
    // Passing true keeps the world position (-1, 4, 0) although the new parent stands at depth 1;
    // the rig below passes false and moves with the parent instead.
    bare->GetTransform()->SetParent(character->GetTransform(), true);
    MeshTest::Rig rig = MeshTest::MakeRig(MeshTest::MakeAnimation(2, 1, 10), "Idle");
    rig.object->GetTransform()->SetParent(character->GetTransform(), false);
    auto multiplexer = character->AddComponent<PelkMesh::MeshAnimatorMultiplexer>();
    character->SetActive(true);
    ASSERT_EQ(multiplexer->Animators().size(), 2u);
    // The union of the character's point (0, 0, 1), the bare animator's point (-1, 4, 0) and the
    // rig's triangle from (0, 0, 1) to (1, 1, 1).
    ExpectBox(AerivoExtensions::CalcFullBounds(multiplexer), {-1, 0, 0}, {1, 4, 1});
}

TEST_F(AerivoExtensionsTest, BoundsAtZIsWhatTheCameraSeesAtThatDepth) {
    GameObject* eye = GameObject::Create("Camera");
    eye->GetTransform()->SetPosition({3, 1, -10});
    auto camera = eye->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5);
    // The 4 is a world depth, not a distance from the camera at -10: the box lies flat at z = 4,
    // and y runs from 1 - 5 to 1 + 5.
    const Bounds box = AerivoExtensions::BoundsAtZ(camera, 4);
    const float halfWidth = 5.0f * camera->Aspect();
    EXPECT_NEAR(box.Min().x, 3 - halfWidth, 1e-4);
    EXPECT_NEAR(box.Max().x, 3 + halfWidth, 1e-4);
    EXPECT_NEAR(box.Min().y, -4, 1e-4);
    EXPECT_NEAR(box.Max().y, 6, 1e-4);
    EXPECT_NEAR(box.Min().z, 4, 1e-4);
    EXPECT_NEAR(box.Max().z, 4, 1e-4);
}

} // namespace
