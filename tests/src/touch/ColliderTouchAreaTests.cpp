/*
 * Checks that touch areas hit the shape of the colliders or meshes on and below them, not just
 * their rectangle, and that testing leaves the scene as it was. The fixture sets up an
 * orthographic view in which world points convert to pixels by simple sums, and the tests feed
 * those pixels to HitTest. Colliders that are disabled still count, so their flags and the
 * contacts they could raise are watched as well. The last test covers finding a camera by tag and
 * mapping screen points to a transform's depth.
 */
#include "EngineTest.h"
#include "TouchTestSupport.h"

#include "src/touch/CameraUtils.h"
#include "src/touch/ColliderTouchArea.h"
#include "src/touch/MeshTouchArea.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

using Engine::Camera;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using PelkTouch::CameraUtils;
using PelkTouch::ColliderTouchArea;
using PelkTouch::MeshTouchArea;

namespace {

// The same view as the touch-area tests: 200 x 100 pixels, ten per unit, the origin at the centre.
class ColliderTouchAreaTest : public Support::EngineTest {
protected:
    Camera* m_Camera = nullptr;

    void SetUp() override {
        Support::EngineTest::SetUp();
        Engine::Screen::SetResolution(200, 100);
        GameObject* object = GameObject::Create("Camera");
        object->GetTransform()->SetPosition({0, 0, -10});
        m_Camera = object->AddComponent<Camera>();
        m_Camera->SetOrthographic(true);
    }

    template <class Area> Area* MakeArea() {
        auto* area = GameObject::Create("area")->AddComponent<Area>();
        area->SetCamera(m_Camera);
        // With renderer bounds off, the rectangle follows from the extents set below.
        area->SetUseRendererBounds(false);
        area->SetExtents({8, 4});
        return area;
    }
    GameObject* Child(Engine::Component* parent, Vector3 position) {
        GameObject* child = GameObject::Create("child");
        child->GetTransform()->SetParent(parent->GetTransform());
        // Set after parenting, so this is a place in the world and not relative to the parent.
        child->GetTransform()->SetPosition(position);
        return child;
    }
    // The centre of the screen is (100, 50), so (3.2, 0.3) in the world becomes pixel (132, 53).
    static Vector3 Pixel(float worldX, float worldY) { return {100 + worldX * 10, 50 + worldY * 10, 0}; }
};

TEST_F(ColliderTouchAreaTest, The3DTestCastsThroughEachColliderAndPutsItsFlagBack) {
    auto* area = MakeArea<ColliderTouchArea>();
    auto* box = Child(area, {3, 0, 0})->AddComponent<Engine::BoxCollider>();
    auto* sphere = Child(area, {-3, 0, 5})->AddComponent<Engine::SphereCollider>();
    box->SetEnabled(false);
    // The list includes the disabled box. Once gathered it is kept until the area is marked dirty,
    // which the end of this test relies on.
    ASSERT_EQ(area->Colliders().size(), 2u);

    struct Case {
        const char* name;
        Vector3 point;
        bool hit;
    };
    const Case cases[] = {{"on the disabled box", Pixel(3.2f, 0.3f), true},
                          {"on the sphere", Pixel(-3, 0.4f), true},
                          {"in the rectangle, on no collider", Pixel(0, 0), false},
                          {"on a collider outside the rectangle", Pixel(3, 4.5f), false}};
    for (const Case& c : cases) {
        EXPECT_EQ(area->HitTest(c.point), c.hit) << c.name;
        EXPECT_FALSE(box->Enabled()) << c.name;
        EXPECT_TRUE(sphere->Enabled()) << c.name;
    }
    Child(area, {3, 4.5f, 0})->AddComponent<Engine::BoxCollider>();
    EXPECT_FALSE(area->ColliderTest(Pixel(3, 4.5f))) << "the lists are gathered once";
    area->SetIsDirty(true);
    // ColliderTest is called directly because HitTest refuses this point for lying outside the
    // rectangle.
    EXPECT_TRUE(area->ColliderTest(Pixel(3, 4.5f)));
    EXPECT_EQ(area->Colliders().size(), 3u);
}

// Counts the trigger contacts its object hears.
class TriggerCounter : public Engine::Behaviour {
public:
    int enters = 0;

protected:
    void OnTriggerEnter2D(Engine::Collider2D*) override { ++enters; }
};

TEST_F(ColliderTouchAreaTest, The2DTestOverlapsThePointWithoutRaisingContacts) {
    auto* area = MakeArea<ColliderTouchArea>();
    GameObject* sensorObject = Child(area, {3, 0, 0});
    auto* sensor = sensorObject->AddComponent<Engine::BoxCollider2D>();
    sensor->SetIsTrigger(true);
    sensor->SetEnabled(false);
    // Sits on the sensor's own object, where the trigger message arrives.
    auto* counter = sensorObject->AddComponent<TriggerCounter>();
    Child(area, {-3, 0, 0})->AddComponent<Engine::CircleCollider2D>();
    // A moving body sits on the disabled sensor: enabling the sensor for real would make a contact.
    GameObject* body = GameObject::Create("body");
    body->GetTransform()->SetPosition({3, 0, 0});
    // Kinematic, so gravity does not pull the body off the sensor between the steps.
    body->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    body->AddComponent<Engine::BoxCollider2D>();
    Step(2);

    EXPECT_TRUE(area->HitTest(Pixel(3.2f, -0.2f)));
    EXPECT_TRUE(area->HitTest(Pixel(-3.1f, 0.2f)));
    EXPECT_FALSE(area->HitTest(Pixel(0, 0)));
    EXPECT_FALSE(sensor->Enabled());
    // Contacts are reported during physics steps, so these give one caused by the hit tests the
    // time to show up.
    Step(3);
    EXPECT_EQ(counter->enters, 0);

    // The zero above means something only if the counter can count, so the same scene is run with
    // the sensor on.
    sensor->SetEnabled(true);
    Step(3);
    EXPECT_EQ(counter->enters, 1) << "the scene does make a contact when the sensor is really on";
}

TEST_F(ColliderTouchAreaTest, TheMeshTestHitsTrianglesThroughTemporaryColliders) {
    auto* area = MakeArea<MeshTouchArea>();
    // One triangle in the area's own space: the lower left half of a 4 x 4 square.
    area->GetGameObject()->AddComponent<Engine::MeshFilter>()->SetSharedMesh(
        Engine::Mesh::Create({{-2, -2, 0}, {2, -2, 0}, {-2, 2, 0}}, {0, 1, 2}));
    ASSERT_EQ(area->MeshFilters().size(), 1u);
    // The slanted edge runs along x + y = 0: (-1, -1) sums to -2 and lies in the triangle, while
    // (1.5, 1.5) sums to 3 and lies beyond it.
    EXPECT_TRUE(area->HitTest(Pixel(-1, -1)));
    EXPECT_FALSE(area->HitTest(Pixel(1.5f, 1.5f))) << "inside the square, outside the triangle";
    EXPECT_FALSE(area->HitTest(Pixel(0, 0) + Vector3(0, 45, 0))) << "outside the rectangle";
    EXPECT_EQ(area->GetGameObject()->GetComponent<Engine::MeshCollider>(), nullptr) << "the colliders are gone";

    // Even with touch-anywhere on, a point that hit before now misses, because the test depends on
    // a ray from the camera.
    area->SetCamera(nullptr);
    area->SetTouchAnywhere(true);
    EXPECT_FALSE(area->HitTest(Pixel(-1, -1))) << "no camera, no ray";
}

TEST_F(ColliderTouchAreaTest, CameraUtilsFindTheTaggedCameraBelowTheRootAndMapAtTheTransformsDepth) {
    GameObject* root = GameObject::Create("root");
    GameObject* untagged = Child(root->GetTransform(), {0, 0, -5});
    untagged->AddComponent<Camera>();
    GameObject* tagged = Child(root->GetTransform(), {0, 0, -20});
    tagged->SetTag("MainCamera");
    auto* main = tagged->AddComponent<Camera>();
    main->SetOrthographic(true);
    // A second camera with the right tag, closer to the target but inactive, which the search must
    // not return.
    GameObject* hidden = Child(root->GetTransform(), {0, 0, -1});
    hidden->SetTag("MainCamera");
    hidden->AddComponent<Camera>();
    hidden->SetActive(false);
    // Hangs below the untagged camera while the match is on another branch, so looking along the
    // ancestors alone would not find it.
    GameObject* target = Child(untagged->GetTransform(), {1, 2, 4});

    EXPECT_EQ(CameraUtils::FindRootCamera(target->GetTransform()), main);
    EXPECT_EQ(CameraUtils::FindRootCamera(target->GetTransform(), "Untagged"), untagged->GetComponent<Camera>());
    EXPECT_EQ(CameraUtils::FindRootCamera(nullptr), nullptr);
    EXPECT_EQ(CameraUtils::FindRootCamera(m_Camera->GetTransform()), nullptr) << "the test camera has no tag";

    // The depth is the target's distance in front of the main camera, 4 - (-20) = 24, and replaces
    // the z of 0 passed in.
    const Vector3 cameraPoint = CameraUtils::ScreenToCameraPoint({110, 70, 0}, target->GetTransform());
    EXPECT_EQ(cameraPoint, Vector3(110, 70, 24));
    // (110 - 100) / 10 = 1 and (70 - 50) / 10 = 2, which at a depth of 4 is the target's own
    // position.
    const Vector3 world = CameraUtils::ScreenToWorldPoint({110, 70, 0}, target->GetTransform());
    EXPECT_NEAR(world.x, 1.0f, 1e-4f);
    EXPECT_NEAR(world.y, 2.0f, 1e-4f);
    EXPECT_NEAR(world.z, 4.0f, 1e-4f);

    auto touch = TouchTests::MakeTouch(0, PelkTouch::TouchPhase::Began, {110, 70});
    EXPECT_EQ(CameraUtils::TouchToCameraPoint(*touch, target->GetTransform()), cameraPoint);
    EXPECT_EQ(CameraUtils::TouchToWorldPoint(*touch, target->GetTransform(), main), world);

    // An explicit null camera is not the same as leaving the argument out: no search is made, the
    // screen point comes back unchanged and an error is logged.
    EXPECT_EQ(CameraUtils::ScreenToWorldPoint({5, 6, 0}, target->GetTransform(), nullptr), Vector3(5, 6, 0));
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "no camera"), 1u);
}

} // namespace
