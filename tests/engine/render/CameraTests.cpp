/*
 * Checks the camera's conversions between world, screen and viewport space, its projection matrix,
 * and the list of active cameras. The conversions are tested by going there and back and by view
 * edges worked out by hand, both of which depend on the screen resolution set at the start of the
 * test. Main, AllCameras and Current are state shared by all cameras, so they are checked against
 * which cameras exist, are enabled and are rendering.
 */
#include "RenderFixture.h"

using namespace Engine;

using CameraTest = RenderFixture;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST_F(CameraTest, ConversionsRoundTripForBothProjectionsAndAnyPlacement) {
    Screen::SetResolution(1136, 640);
    struct Case {
        const char* what;
        bool orthographic;
        Vector3 position;
        Vector3 euler;
    } cases[] = {
        {"orthographic, default placement", true, {0, 0, -10}, {0, 0, 0}},
        {"orthographic, moved and rolled", true, {3, -2, -5}, {0, 0, 30}},
        {"perspective, default placement", false, {0, 0, -10}, {0, 0, 0}},
        {"perspective, turned", false, {1, 2, -8}, {10, -25, 5}},
    };
    const Vector3 points[] = {{0, 0, 0}, {2.5f, -1.25f, 3}, {-4, 3, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Camera* camera = MakeCamera(c.orthographic, Color::Black(), c.position);
        camera->GetTransform()->SetEulerAngles(c.euler);
        for (const Vector3& world : points) {
            const Vector3 screen = camera->WorldToScreenPoint(world);
            // The way back works because the z of a screen point carries its depth. From x and y
            // alone only a ray could be recovered.
            ExpectNear(camera->ScreenToWorldPoint(screen), world);
            const Vector3 viewport = camera->WorldToViewportPoint(world);
            ExpectNear(camera->ViewportToWorldPoint(viewport), world);
            // The depth is the distance along the view direction.
            EXPECT_NEAR(screen.z, Vector3::Dot(world - c.position, camera->GetTransform()->Forward()), 1e-3f);
            // The ray through the screen point passes through the world point.
            const Ray ray = camera->ScreenPointToRay(screen);
            const Vector3 toPoint = world - ray.origin;
            // Projects the world point onto the ray and expects to land on the point itself. The
            // dot product gives the distance along the ray only if its direction has unit length.
            ExpectNear(ray.origin + ray.direction * Vector3::Dot(toPoint, ray.direction), world, 2e-3f);
        }
        const Matrix4x4 identity = camera->WorldToCameraMatrix() * camera->CameraToWorldMatrix();
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(identity.m[i], Matrix4x4::Identity().m[i], 1e-4f);
        // Removes this camera so that the next case starts without it.
        Object::DestroyImmediate(camera->GetGameObject());
    }
}

TEST_F(CameraTest, ScreenPointsAreBottomLeftPixelsAndViewportCornersAreTheViewEdges) {
    Screen::SetResolution(200, 100);
    Camera* camera = MakeCamera(true);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    // Size 5 and aspect 2: the view spans x -10..10, y -5..5.
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 10}), {-10, -5, 0});
    // A z of 10 is the distance from the camera at z -10 to the plane z 0. The top right is (200,
    // 100), the full resolution, and not the centre of the last pixel.
    ExpectNear(camera->ScreenToWorldPoint({200, 100, 10}), {10, 5, 0});
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 0.5f, 10}), {0, 0, 0});
    ExpectNear(camera->WorldToScreenPoint({10, 5, 0}), {200, 100, 10});
    ExpectNear(camera->ScreenPointToRay({100, 50, 0}).direction, {0, 0, 1});

    camera->SetOrthographic(false);
    camera->SetFieldOfView(90.0f);
    // 90 degrees vertically: at distance 10 the top edge is 10 units up.
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 1.0f, 10}), {0, 10, 0});
    // The half height of 10 times the aspect of 2 gives a half width of 20.
    ExpectNear(camera->ViewportToWorldPoint({1.0f, 0.5f, 10}), {20, 0, 0});
}

TEST_F(CameraTest, ProjectionMatrixFollowsTheSettingsUntilOverridden) {
    Camera* camera = MakeCamera(false);
    camera->SetAspect(1.5f);
    camera->SetNearClipPlane(1.0f);
    camera->SetFarClipPlane(100.0f);
    EXPECT_EQ(camera->ProjectionMatrix(), Matrix4x4::Perspective(60.0f, 1.5f, 1.0f, 100.0f));
    camera->SetOrthographic(true);
    // The orthographic size of 5 is half the view height, so the half width is 5 * 1.5 = 7.5. The
    // clip planes carry over from the perspective setup.
    EXPECT_EQ(camera->ProjectionMatrix(), Matrix4x4::Ortho(-7.5f, 7.5f, -5, 5, 1.0f, 100.0f));
    const Matrix4x4 custom = Matrix4x4::Scale({2, 2, 2});
    // From here the given matrix is returned as it is, until ResetProjectionMatrix makes the
    // camera compute its own again.
    camera->SetProjectionMatrix(custom);
    EXPECT_EQ(camera->ProjectionMatrix(), custom);
    camera->ResetProjectionMatrix();
    camera->ResetAspect();
    // Without the override the aspect follows the screen again, which is square in this fixture.
    EXPECT_FLOAT_EQ(camera->Aspect(), 1.0f);
}

TEST_F(CameraTest, MainAllAndCurrentCameras) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* other = MakeCamera(true);
    Camera* main = MakeCamera(true);
    // Main finds a camera by this tag, so two untagged cameras would still give null.
    main->GetGameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), main);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{other, main}));
    // A disabled camera drops out of both lookups, although its object and tag remain.
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCamerasCount(), 1);

    std::vector<Camera*> seen;
    auto connection = Camera::PostRender().Add([&](Camera* camera) {
        // Records Current rather than the argument, to show that it is set while the callback
        // runs. After the step it is null again.
        seen.push_back(Camera::Current());
        (void)camera;
    });
    Step(1);
    // One step renders each enabled camera once, and the disabled one does not appear.
    EXPECT_EQ(seen, (std::vector<Camera*>{other}));
    EXPECT_EQ(Camera::Current(), nullptr);
}
