#include "Probe.h"
#include "RenderFixture.h"

#include "engine/render/GeometryUtility.h"

#include <cmath>
#include <limits>

using Engine::Bounds;
using Engine::GeometryUtility;
using Engine::Vector3;

namespace {

class GeometryUtilityTest : public RenderFixture {};

// The orthographic camera sees x and y in [-5, 5]; the quads are 2 units wide.
TEST_F(GeometryUtilityTest, ARendererJustOutsideTestsOutsideAndOneOverTheEdgeInsideInTheFrameItWasPlaced) {
    Engine::Camera* camera = MakeCamera(true);
    Engine::MeshRenderer* outside = Quad(Engine::Color::Red(), {0, 0, 0});
    Engine::MeshRenderer* edge = Quad(Engine::Color::Green(), {0, 0, 0});
    Render();
    ASSERT_TRUE(outside->IsVisible());

    bool outsideInView = true, edgeInView = false, outsideWasVisible = false;
    Support::Probe* mover = Support::AddProbe(Engine::GameObject::Create("Mover"), "mover");
    mover->m_OnUpdate = [&](Support::Probe& self) {
        outside->GetTransform()->SetPosition({6.05f, 0, 0}); // left edge at 5.05
        edge->GetTransform()->SetPosition({-3, 5.95f, 0});   // bottom edge at 4.95
        const GeometryUtility::FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(*camera);
        outsideInView = GeometryUtility::TestPlanesAABB(planes, outside->GetBounds());
        edgeInView = GeometryUtility::TestPlanesAABB(planes, edge->GetBounds());
        outsideWasVisible = outside->IsVisible(); // still what the last render drew
        self.m_OnUpdate = nullptr;
    };
    Render();
    EXPECT_FALSE(outsideInView);
    EXPECT_TRUE(edgeInView);
    EXPECT_TRUE(outsideWasVisible);
    // The render that followed agrees.
    EXPECT_FALSE(outside->IsVisible());
    EXPECT_TRUE(edge->IsVisible());
}

TEST_F(GeometryUtilityTest, PerspectivePlanesBoundTheViewAndTheDepthRange) {
    Engine::Camera* camera = MakeCamera(false); // 60 degrees, near 0.3, far 1000
    const GeometryUtility::FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(*camera);
    const float halfHeight = 10.0f * std::tan(Engine::Mathf::Deg2Rad * 30.0f); // at the origin's depth
    const Vector3 flat(2, 2, 0), cube(2, 2, 2);
    struct Case {
        const char* what;
        Bounds box;
        bool inside;
    } cases[] = {
        {"centre", Bounds({0, 0, 0}, flat), true},
        {"above by a little", Bounds({0, halfHeight + 1.05f, 0}, flat), false},
        {"over the top edge", Bounds({0, halfHeight + 0.95f, 0}, flat), true},
        {"deeper, where the view is wider", Bounds({0, halfHeight + 1.05f, 1}, cube), true},
        {"behind the camera", Bounds({0, 0, -12}, cube), false},
        {"around the camera", Bounds({0, 0, -10}, cube), true},
        {"beyond the far plane", Bounds({0, 0, 995}, cube), false},
        {"a point in view", Bounds({1, 1, 0}, Vector3::Zero()), true},
        {"not a number", Bounds({std::numeric_limits<float>::quiet_NaN(), 0, 0}, flat), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, c.box), c.inside) << c.what;

    // Every normal points inwards: the camera's view centre is on the positive side of all six.
    const Vector3 ahead = camera->GetTransform()->Position() + Vector3(0, 0, 50);
    for (const Engine::Plane& plane : planes) {
        EXPECT_GT(plane.GetDistanceToPoint(ahead), 0.0f);
        EXPECT_NEAR(plane.normal.Magnitude(), 1.0f, 1e-5f);
    }
    // The near plane faces +z at 0.3 in front of the camera.
    EXPECT_NEAR(planes[4].GetDistanceToPoint({0, 0, -10 + 0.3f}), 0.0f, 1e-3f);
}

} // namespace
