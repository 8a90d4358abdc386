#include "RenderFixture.h"

#include "engine/render/CustomDrawRenderer.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderTexture.h"

#include <array>
#include <stdexcept>

using namespace Engine;

namespace {

// A ribbon-like owner: a flat horizontal strip in world space, x -3..3 and y -0.5..0.5 at depth z, drawn
// white through a material whose colour comes from a property block.
class StripRenderer : public CustomDrawRenderer {
public:
    Color color = Color::Green();
    float z = 0.0f;
    int calls = 0;
    std::vector<Camera*> cameras;
    Matrix4x4 view, projection;

protected:
    void OnCustomDraw(const CustomDraw& draw) override {
        ++calls;
        cameras.push_back(&draw.GetCamera());
        view = draw.ViewMatrix();
        projection = draw.ProjectionMatrix();
        const std::array<Vector3, 6> points{Vector3(-3, -0.5f, z), Vector3(-3, 0.5f, z), Vector3(0, -0.5f, z),
                                            Vector3(0, 0.5f, z),   Vector3(3, -0.5f, z), Vector3(3, 0.5f, z)};
        MaterialPropertyBlock block;
        block.SetColor("_Color", color);
        draw.DrawTriangleStrip(points, {}, {}, SharedMaterial().get(), &block);
    }
};

StripRenderer* Strip(float z) {
    GameObject* object = GameObject::Create("Strip");
    auto* strip = object->AddComponent<StripRenderer>();
    strip->z = z;
    strip->SetWorldBounds(Bounds({0, 0, z}, {6, 1, 0}));
    return strip;
}

} // namespace

using CustomDrawRendererTest = RenderFixture;

TEST_F(CustomDrawRendererTest, AStripIsPaintedAtItsPlaceAmongTheMeshes) {
    // Red 8 x 8 far behind (z 5), blue 2 x 2 in front (z -5): pixels 10..90 and 40..60. The strip covers
    // pixels 20..80 by 45..55 at its depth.
    struct Case {
        const char* what;
        float z;
        Color32 besideBlue;
    } cases[] = {
        {"between the two", 0.0f, Green},
        {"behind both", 8.0f, Red},
        {"in front of both", -8.0f, Green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Camera* camera = MakeCamera(true);
        MeshRenderer* red = Quad(Color::Red(), {0, 0, 5}, 8.0f);
        MeshRenderer* blue = Quad(Color::Blue(), {0, 0, -5}, 2.0f);
        StripRenderer* strip = Strip(c.z);
        Render();
        EXPECT_EQ(Pixel(30, 50), c.besideBlue);
        EXPECT_EQ(Pixel(50, 50), c.z < -5.0f ? Green : Blue);
        EXPECT_EQ(Pixel(30, 70), Red) << "outside the strip";
        EXPECT_EQ(Pixel(85, 50), Red) << "past the strip's end";
        EXPECT_EQ(strip->calls, 1);
        EXPECT_TRUE(strip->IsVisible());
        for (Behaviour* b : std::initializer_list<Behaviour*>{camera, red, blue, strip})
            Object::DestroyImmediate(b->GetGameObject());
    }
}

TEST_F(CustomDrawRendererTest, DrawsInOnDemandRendersIntoTexturesAndIsCulledOutsideTheView) {
    MakeCamera(true);                                        // the frame's screen camera
    auto target = RenderTexture::GetTemporary(100, 100, 24); // as a photo camera takes its picture
    Camera* photo = MakeCamera(true, Color::Black(), {0, 0, -10});
    photo->SetTargetTexture(target);
    photo->SetEnabled(false);
    StripRenderer* strip = Strip(0.0f);
    strip->color = Color::Blue();
    Render();
    ASSERT_EQ(strip->calls, 1) << "the screen camera";

    photo->Render();
    EXPECT_EQ(strip->calls, 2);
    EXPECT_EQ(strip->cameras.back(), photo);
    EXPECT_EQ(strip->view, photo->WorldToCameraMatrix());
    EXPECT_EQ(strip->projection, photo->ProjectionMatrix());
    EXPECT_EQ(TargetPixel(target.get(), 30, 50), Blue);
    EXPECT_EQ(TargetPixel(target.get(), 30, 70), Black);

    // Moved out of the photo's view, with bounds to match: neither camera calls it.
    strip->z = 0.0f;
    strip->GetTransform()->SetPosition({50, 0, 0});
    strip->SetWorldBounds(Bounds({50, 0, 0}, {6, 1, 0}));
    photo->Render();
    Render();
    EXPECT_EQ(strip->calls, 2);
    EXPECT_EQ(TargetPixel(target.get(), 30, 50), Black);
    EXPECT_EQ(RenderSubsystem::Current().LastStats().renderersCulled, 1);
    Render(); // the photo drew it after the previous frame: that counted as seen until now
    EXPECT_FALSE(strip->IsVisible());
    RenderTexture::ReleaseTemporary(target);
}

TEST_F(CustomDrawRendererTest, IsCalledFromTheFirstRenderOfEveryCameraBeforeItDrawsAnything) {
    // An owner that has nothing to draw yet and has declared no bounds, far off to the side.
    Camera* first = MakeCamera(true);
    Camera* second = MakeCamera(true);
    second->SetDepth(1);
    second->SetClearFlags(CameraClearFlags::Nothing);
    GameObject* object = GameObject::Create("Owner");
    object->GetTransform()->SetPosition({100, 0, 0});
    auto* owner = object->AddComponent<CustomDrawRenderer>();
    std::vector<Camera*> calls;
    owner->SetDrawHandler([&](CustomDrawRenderer& self, const CustomDraw& draw) {
        EXPECT_EQ(&self, owner);
        EXPECT_EQ(Camera::Current(), &draw.GetCamera());
        calls.push_back(&draw.GetCamera());
    });
    EXPECT_FALSE(owner->HasWorldBounds());
    EXPECT_EQ(owner->GetBounds().center, Vector3(100, 0, 0));
    Render();
    EXPECT_EQ(calls, (std::vector<Camera*>{first, second}));
    Render();
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(CustomDrawRendererTest, GLImmediateDrawingInsideTheCallUsesTheCameraAndKeepsItsPlace) {
    // GL strips as a ribbon draws them, behind a nearer mesh: the mesh still covers them.
    MakeCamera(true);
    Quad(Color::Blue(), {0, 0, -5}, 2.0f);
    GameObject* object = GameObject::Create("Ribbon");
    auto* ribbon = object->AddComponent<CustomDrawRenderer>();
    ribbon->SetWorldBounds(Bounds({0, 0, 0}, {6, 1, 0}));
    ribbon->SetDrawHandler([](CustomDrawRenderer&, const CustomDraw&) {
        GL::PushMatrix();
        Material::DefaultVertexColor()->SetPass(0);
        GL::Begin(GL::TRIANGLE_STRIP);
        GL::Color(Color::Green());
        for (float x : {-3.0f, 3.0f}) {
            GL::Vertex3(x, -0.5f, 0);
            GL::Vertex3(x, 0.5f, 0);
        }
        GL::End();
        GL::LoadIdentity(); // left changed on purpose: the next draw gets the camera's matrices again
    });
    Render();
    EXPECT_EQ(Pixel(30, 50), Green);
    EXPECT_EQ(Pixel(50, 50), Blue);
    EXPECT_EQ(Pixel(30, 70), Black);
    EXPECT_EQ(CountLogs(LogType::Error), 0u) << "an unbalanced push is the owner's; nothing else complains";
}

TEST_F(CustomDrawRendererTest, BadDrawsAreRefusedAndLogged) {
    MakeCamera(true);
    auto* owner = GameObject::Create("Owner")->AddComponent<CustomDrawRenderer>();
    owner->SetDrawHandler([](CustomDrawRenderer&, const CustomDraw& draw) {
        const std::array<Vector3, 3> points{Vector3(-3, -3, 0), Vector3(0, 3, 0), Vector3(3, -3, 0)};
        const std::array<Color, 2> colors{Color::Red(), Color::Red()};
        const std::array<int, 3> indices{0, 1, 3};
        draw.DrawTriangleStrip(points, colors, {}, nullptr);
        draw.DrawTriangles(points, {}, {}, indices, nullptr);
    });
    Render();
    EXPECT_EQ(Pixel(50, 50), Black);
    EXPECT_EQ(CountLogs(LogType::Error, "as many colours and uvs as positions"), 1u);
    EXPECT_EQ(CountLogs(LogType::Error, "index is outside its positions"), 1u);

    // An owner that throws or leaves GL.Begin open: logged, and the meshes in front are still drawn.
    ClearLogs();
    owner->SetDrawHandler([](CustomDrawRenderer&, const CustomDraw&) { throw std::runtime_error("broken owner"); });
    auto* open = GameObject::Create("Open")->AddComponent<CustomDrawRenderer>();
    open->SetDrawHandler([](CustomDrawRenderer&, const CustomDraw&) { GL::Begin(GL::TRIANGLES); });
    Quad(Color::Blue(), {0, 0, -5}, 2.0f);
    Render();
    EXPECT_EQ(Pixel(50, 50), Blue);
    EXPECT_EQ(CountLogs(LogType::Exception, "broken owner"), 1u);
    EXPECT_EQ(CountLogs(LogType::Error, "left GL.Begin open"), 1u);
    EXPECT_EQ(CountLogs(LogType::Error, "Begin inside another Begin"), 0u) << "the next frame starts clean";
    Render();
    EXPECT_EQ(CountLogs(LogType::Error, "Begin inside another Begin"), 0u);

    ClearLogs();
    owner->SetWorldBounds(Bounds(Vector3(NAN, 0, 0), Vector3::One()));
    EXPECT_FALSE(owner->HasWorldBounds());
    EXPECT_EQ(CountLogs(LogType::Error, "must be finite"), 1u);
}
