/*
 * Checks rendering from scene to pixel: each test builds a small scene, renders it and compares
 * pixels, draw counts or recorded callbacks with values worked out by hand. Objects stay in the
 * scene until they are destroyed, so a table whose cases need a fresh scene destroys its objects
 * at the end of each pass. Other tables let each case build on the state the one before it left,
 * and there the order of the rows matters.
 */
#include "RenderFixture.h"

#include "engine/core/ScopedConnection.h"

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderTexture.h"

#include <functional>

using namespace Engine;

namespace {

// Writes each rendering callback into a list shared with the test, so that both the calls and
// their order can be compared. The handlers use the pointer without a check, so log has to be set
// before the first render.
class RecordingBehaviour : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;

protected:
    void OnBecameVisible() override { log->push_back("visible"); }
    void OnBecameInvisible() override { log->push_back("invisible"); }
    // Records whether a current camera is set during the callback, which tells a call made while a
    // camera draws from one made outside.
    void OnWillRenderObject() override { log->push_back("will:" + std::string(Camera::Current() ? "camera" : "none")); }
    void OnPreRender() override { log->push_back("pre"); }
    void OnPostRender() override { log->push_back("post"); }
};

} // namespace

using RenderPixelTest = RenderFixture;

TEST_F(RenderPixelTest, DrawOrderIsDepthThenSortingOrderThenHierarchy) {
    struct Case {
        const char* what;
        // The camera looks along +z from z = -10, so the smaller z is nearer: red at 5 is 15 units
        // away, green at 0 only 10, and green ends on top.
        float redZ, greenZ;
        int redOrder, greenOrder;
        // Creation order sets the order among the root objects, which decides only when depth and
        // sorting order are both equal.
        bool redFirst;
        Color32 expected;
    } cases[] = {
        {"nearer wins", 5, 0, 0, 0, true, Green},
        {"nearer wins whatever the hierarchy", 0, 5, 0, 0, true, Red},
        {"depth beats sorting order", 5, 0, 10, 0, true, Green},
        {"sorting order at one depth", 0, 0, 1, 0, true, Red},
        {"sorting order at one depth, other way", 0, 0, 0, 1, true, Green},
        {"hierarchy order at one depth: later on top", 0, 0, 0, 0, true, Green},
        {"hierarchy order, other way", 0, 0, 0, 0, false, Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Camera* camera = MakeCamera(true);
        MeshRenderer* red = nullptr;
        MeshRenderer* green = nullptr;
        // Green is always created between these two conditions, so exactly one of them creates
        // red, either before or after it.
        if (c.redFirst) red = Quad(Color::Red(), {0, 0, c.redZ}, 4.0f, c.redOrder);
        green = Quad(Color::Green(), {0, 0, c.greenZ}, 4.0f, c.greenOrder);
        if (!c.redFirst) red = Quad(Color::Red(), {0, 0, c.redZ}, 4.0f, c.redOrder);
        Render();
        EXPECT_EQ(Pixel(50, 50), c.expected);
        // Without this the quads of earlier cases would still cover the pixel in the next one.
        Object::DestroyImmediate(camera->GetGameObject());
        Object::DestroyImmediate(red->GetGameObject());
        Object::DestroyImmediate(green->GetGameObject());
    }
}

// The cameras draw from the renderers' own list, not a search of the scene: it must follow every renderer
// through wake, enable, disable, deactivation, reparenting, sibling moves and destruction, in hierarchy order.
TEST_F(RenderPixelTest, TheRenderersListFollowsEveryChangeInHierarchyOrder) {
    MakeCamera(true);
    MeshRenderer* red = Quad(Color::Red(), {0, 0, 0}, 4.0f);
    MeshRenderer* green = Quad(Color::Green(), {0, 0, 0}, 4.0f);
    GameObject* holder = GameObject::Create("Holder");
    // Reads the count of the latest frame at each call, so it belongs after Render().
    const auto drawn = [] { return RenderSubsystem::Current().LastStats().renderersDrawn; };
    Render();
    EXPECT_EQ(Pixel(50, 50), Green); // later in the hierarchy, on top
    EXPECT_EQ(drawn(), 2);

    // The changes add up: each one starts from the scene the previous one left, so rows cannot be
    // reordered or removed on their own.
    struct Change {
        const char* what;
        std::function<void()> apply;
        Color32 expected;
        int drawn;
    } changes[] = {
        {"disabled", [&] { green->SetEnabled(false); }, Red, 1},
        {"enabled again", [&] { green->SetEnabled(true); }, Green, 2},
        {"its object deactivated", [&] { green->GetGameObject()->SetActive(false); }, Red, 1},
        {"activated again", [&] { green->GetGameObject()->SetActive(true); }, Green, 2},
        {"moved before the other", [&] { green->GetTransform()->SetAsFirstSibling(); }, Red, 2},
        {"reparented under a later root", [&] { green->GetTransform()->SetParent(holder->GetTransform()); }, Green, 2},
        {"under an inactive parent", [&] { holder->SetActive(false); }, Red, 1},
        {"a new one, woken inside an active parent",
         [&] {
             // Reactivating the holder brings green back, and blue moves from the root to below
             // red. The hierarchy then reads red, blue, holder, green, so three are drawn with
             // green on top. Once the next change destroys green, blue is the last of the two that
             // remain.
             holder->SetActive(true);
             MeshRenderer* blue = Quad(Color::Blue(), {0, 0, 0}, 4.0f);
             blue->GetTransform()->SetParent(red->GetTransform());
         },
         Green, 3},
        {"destroyed", [&] { Object::DestroyImmediate(green->GetGameObject()); }, Blue, 2},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        Render();
        EXPECT_EQ(Pixel(50, 50), change.expected);
        EXPECT_EQ(drawn(), change.drawn);
    }
}

TEST_F(RenderPixelTest, OrthographicAndPerspectiveScaleWithDistanceAsExpected) {
    // A 2-unit quad 10 and 20 units in front of the camera.
    for (bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera* camera = MakeCamera(orthographic);
        MeshRenderer* quad = Quad(Color::Red(), {0, 0, 0});
        Render();
        // The count runs along the row through the middle of the quad, against the black default
        // background.
        const int near = CountLit(50);
        quad->GetTransform()->SetPosition({0, 0, 10});
        Render();
        const int far = CountLit(50);
        if (orthographic) {
            // Size 5 shows 10 units over 100 pixels at any distance, so 2 units stay 20 pixels
            // wide.
            EXPECT_EQ(near, 20);
            EXPECT_EQ(far, 20);
        } else {
            // 60 degrees: half the view is d * tan(30) units, so 2 units span 100 / (d * tan 30) pixels.
            EXPECT_NEAR(near, 17.3, 1.0);
            // At distance 20 this is 100 / (20 * 0.577) = 8.7, half the width at distance 10. The
            // tolerance of one pixel allows for whole pixels being counted.
            EXPECT_NEAR(far, 8.7, 1.0);
        }
        // Both objects go before the second pass, or the orthographic camera would draw along with
        // the perspective one.
        Object::DestroyImmediate(camera->GetGameObject());
        Object::DestroyImmediate(quad->GetGameObject());
    }
}

TEST_F(RenderPixelTest, ScreenPixelsRunFromTheBottomLeft) {
    MakeCamera(true);
    Quad(Color::Red(), {-4, -4, 0}, 1.0f); // bottom left: pixels 5..15
    Quad(Color::Blue(), {4, 4, 0}, 1.0f);  // top right: pixels 85..95
    Render();
    EXPECT_EQ(Pixel(10, 10), Red);
    EXPECT_EQ(Pixel(90, 90), Blue);
    // If rows ran from the top, blue would land here.
    EXPECT_EQ(Pixel(90, 10), Black);
}

TEST_F(RenderPixelTest, CullingMaskSkipsOtherLayersAndTheyStayInvisible) {
    Camera* camera = MakeCamera(true);
    MeshRenderer* onEight = Quad(Color::Red(), {0, 0, 0}, 4.0f, 0, 8);
    // Every layer but 8 is in the mask, so the quad is neither drawn nor marked visible. The
    // second mask is the exact opposite and holds layer 8 alone.
    camera->SetCullingMask(~(1u << 8));
    Render();
    EXPECT_EQ(Pixel(50, 50), Black);
    EXPECT_FALSE(onEight->IsVisible());
    camera->SetCullingMask(1u << 8);
    Render();
    EXPECT_EQ(Pixel(50, 50), Red);
    EXPECT_TRUE(onEight->IsVisible());
}

TEST_F(RenderPixelTest, RenderersOutsideTheViewAreCulledAndInvisible) {
    MakeCamera(true);
    // The view spans x from -5 to 5. This quad covers 29 to 31, and the next one sits 10 units
    // behind the camera.
    MeshRenderer* outside = Quad(Color::Red(), {30, 0, 0});
    MeshRenderer* behind = Quad(Color::Red(), {0, 0, -20});
    // It covers x from 3 to 7, pixels 80 to 120, so the part up to the right edge must still
    // appear. Being partly in view counts as drawn, not culled.
    MeshRenderer* straddling = Quad(Color::Green(), {5, 0, 0}, 4.0f); // half inside on the right
    Render();
    const auto& stats = RenderSubsystem::Current().LastStats();
    EXPECT_EQ(stats.renderersCulled, 2);
    EXPECT_EQ(stats.renderersDrawn, 1);
    EXPECT_FALSE(outside->IsVisible());
    EXPECT_FALSE(behind->IsVisible());
    EXPECT_TRUE(straddling->IsVisible());
    EXPECT_EQ(Pixel(95, 50), Green);
}

TEST_F(RenderPixelTest, VisibilityCallbacksFollowWhatCamerasDraw) {
    std::vector<std::string> log;
    MakeCamera(true);
    MeshRenderer* quad = Quad(Color::Red(), {0, 0, 0});
    quad->GetGameObject()->AddComponent<RecordingBehaviour>()->log = &log;
    EXPECT_FALSE(quad->IsVisible());
    Render();
    EXPECT_TRUE(quad->IsVisible());
    // OnWillRenderObject comes before OnBecameVisible in the first frame that shows the quad.
    // Later frames repeat only the former, because visibility is reported when it changes.
    EXPECT_EQ(log, (std::vector<std::string>{"will:camera", "visible"}));
    log.clear();
    Render();
    EXPECT_EQ(log, (std::vector<std::string>{"will:camera"}));
    log.clear();
    // At x = 50 the quad is far outside the view, so the next frame reports the loss of visibility
    // and makes no OnWillRenderObject call.
    quad->GetTransform()->SetPosition({50, 0, 0});
    Render();
    EXPECT_FALSE(quad->IsVisible());
    EXPECT_EQ(log, (std::vector<std::string>{"invisible"}));
    log.clear();
    quad->GetTransform()->SetPosition({0, 0, 0});
    Render();
    // The log is not cleared between these two renders, so it holds both the return into view and
    // the loss caused by disabling the renderer.
    quad->SetEnabled(false);
    Render();
    EXPECT_FALSE(quad->IsVisible());
    EXPECT_EQ(log, (std::vector<std::string>{"will:camera", "visible", "invisible"}));
}

TEST_F(RenderPixelTest, CamerasRenderByDepthAndDepthOnlyClearKeepsTheImageBelow) {
    Camera* back = MakeCamera(true, Color::Red());
    // The lower depth renders first, so this camera's red clear is in place before the front
    // camera starts.
    back->SetDepth(-1);
    back->SetCullingMask(1u << 0);
    Camera* front = MakeCamera(true, Color::Blue());
    front->SetDepth(1);
    front->SetClearFlags(CameraClearFlags::Depth);
    // Only the front camera sees layer 3, so the green quad can come from no other pass.
    front->SetCullingMask(1u << 3);
    Quad(Color::Green(), {0, 0, 0}, 2.0f, 0, 3);
    Render();
    EXPECT_EQ(Pixel(5, 5), Red);     // the back camera's clear survives
    EXPECT_EQ(Pixel(50, 50), Green); // the front camera drew over it
    // A solid colour clear wipes what the back camera left, so the corner turns from red to blue.
    front->SetClearFlags(CameraClearFlags::SolidColor);
    Render();
    EXPECT_EQ(Pixel(5, 5), Blue);
}

TEST_F(RenderPixelTest, ViewportRectLimitsDrawingToItsPart) {
    Camera* camera = MakeCamera(true, Color::Blue());
    camera->SetViewportRect(Rect(0, 0, 0.5f, 1));
    // At 10 pixels per unit the quad would be 400 pixels wide and reach well past pixel 75, so
    // black there shows that the viewport limits it. The viewport is 50 by 100 pixels, which gives
    // the aspect of 0.5.
    Quad(Color::Red(), {0, 0, 0}, 40.0f);
    Render();
    EXPECT_EQ(Pixel(10, 50), Red);
    EXPECT_EQ(Pixel(75, 50), Black);
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);
}

TEST_F(RenderPixelTest, TargetTextureReadBackKeepsOrientationAndLeavesTheScreenAlone) {
    auto target = RenderTexture::Create(40, 20);
    Camera* camera = MakeCamera(true, Color::Blue());
    camera->SetTargetTexture(target);
    camera->SetOrthographicSize(1.0f);          // 20 pixels per unit
    Quad(Color::Red(), {-0.5f, 0.5f, 0}, 1.0f); // top left of the image: x 10..30 would be 0.5 units...
    Render();
    EXPECT_TRUE(target->IsCreated());
    EXPECT_EQ(Pixel(50, 50), Black); // the screen got nothing

    // ReadPixels takes its data from the active target. Setting null afterwards makes the screen
    // active again.
    RenderTexture::SetActive(target.get());
    Texture2D image(40, 20);
    image.ReadPixels(Rect(0, 0, 40, 20), 0, 0);
    RenderTexture::SetActive(nullptr);
    // Quad centre at (-0.5, 0.5) units -> pixel (10, 20) from the bottom left, 20 pixels wide.
    EXPECT_EQ(Color32(image.GetPixel(10, 15)), Red);
    // The 20 rows show 2 units, so a unit is 10 pixels and the quad fills columns and rows 10 to
    // 19. This pixel lies below it and would be red if the image were upside down; the next one
    // lies to its right.
    EXPECT_EQ(Color32(image.GetPixel(10, 5)), Blue);
    EXPECT_EQ(Color32(image.GetPixel(30, 15)), Blue);
}

TEST_F(RenderPixelTest, RenderOnDemandDrawsADisabledCameraOnceWithItsHooks) {
    std::vector<std::string> log;
    auto target = RenderTexture::Create(10, 10);
    Camera* camera = MakeCamera(true, Color::Green());
    camera->SetTargetTexture(target);
    camera->GetGameObject()->AddComponent<RecordingBehaviour>()->log = &log;
    camera->SetEnabled(false);
    // Disabling takes the camera out of the active ones, so the ordinary frame that follows must
    // not call its hooks.
    EXPECT_EQ(Camera::AllCamerasCount(), 0);
    Render();
    EXPECT_TRUE(log.empty());
    camera->Render();
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "post"}));
    RenderTexture::SetActive(target.get());
    Texture2D image(10, 10);
    image.ReadPixels(Rect(0, 0, 10, 10), 0, 0);
    // The scene has no renderer, so green is the camera's clear colour and proves that the
    // explicit Render() reached the texture.
    EXPECT_EQ(Color32(image.GetPixel(5, 5)), Green);
}

TEST_F(RenderPixelTest, ACameraDestroyedInItsPreRenderHookLeavesNoStateBehind) {
    // The doomed camera draws into a texture through a quarter viewport; the screen overlay after the cameras
    // must find the screen, no current camera, the caller's matrices and no clip.
    auto target = RenderTexture::Create(20, 20);
    Camera* doomed = MakeCamera(false, Color::Blue());
    doomed->SetTargetTexture(target);
    doomed->SetViewportRect(Rect(0, 0, 0.5f, 0.5f));
    // This handler stays connected for the second half of the test, after the camera is gone. It
    // holds a Ref because a raw address could by then belong to a new camera, which would be
    // destroyed by mistake.
    const ScopedConnection destroy = Camera::PreRender().Add([doomed = Ref<Camera>(doomed)](Camera* camera) {
        if (camera == doomed.Get()) Object::DestroyImmediate(camera->GetGameObject());
    });
    RenderSubsystem& render = RenderSubsystem::Current();
    bool overlayRan = false;
    const ScopedConnection overlay = render.AfterCamerasEvent().Add([&] {
        overlayRan = true;
        EXPECT_EQ(Camera::Current(), nullptr);
        EXPECT_EQ(render.ActiveTarget(), nullptr);
        EXPECT_EQ(render.Immediate().projection, Matrix4x4::Identity());
        EXPECT_EQ(render.Immediate().modelview, Matrix4x4::Identity());
        render.ClearActive(Color::Red());
    });
    Render();
    EXPECT_TRUE(overlayRan);
    // A clip left over from the quarter viewport would keep the red clear inside the lower left
    // part, so the other three corners would not be red.
    for (auto [x, y] : {std::pair{5, 5}, std::pair{95, 95}, std::pair{5, 95}, std::pair{95, 5}})
        EXPECT_EQ(Pixel(x, y), Red) << x << ", " << y;

    // Rendered on demand from inside another camera's hook, the outer camera's state comes back.
    Camera* outer = MakeCamera(true, Color::Green());
    // The inner camera is perspective and the outer one orthographic, so their projections differ
    // and a missing restore shows up. It is disabled so that only the explicit call below renders
    // it.
    Camera* inner = MakeCamera(false);
    inner->SetEnabled(false);
    bool checked = false;
    const ScopedConnection nested = Camera::PreRender().Add([&](Camera* camera) {
        if (camera == outer) {
            const Matrix4x4 projection = render.Immediate().projection;
            // This enters the same handler again with the inner camera, which destroys itself
            // there in the middle of its own render. The outer camera's state has to be back when
            // the call returns.
            inner->Render();
            EXPECT_EQ(Camera::Current(), outer);
            EXPECT_EQ(render.Immediate().projection, projection);
            checked = true;
        } else if (camera == inner) {
            Object::DestroyImmediate(camera->GetGameObject());
        }
    });
    Render();
    // Guards against the test passing because the hook never ran.
    EXPECT_TRUE(checked);
}

TEST_F(RenderPixelTest, MaterialColoursPropertyBlocksAndBlending) {
    MakeCamera(true);
    MeshRenderer* quad = Quad(Color::White(), {0, 0, 0}, 4.0f);
    auto material = Material::Create();
    quad->SetSharedMaterial(material);
    // The cases build on one another, with the material staying red from the first one on. Green
    // in the second therefore shows that the block replaces the colour, since red times green
    // would be black.
    struct Case {
        const char* what;
        std::function<void()> setup;
        Color32 expected;
    } cases[] = {
        {"_Color multiplies the vertex colour", [&] { material->SetColor(Color::Red()); }, Red},
        {"a property block overrides the material",
         [&] {
             MaterialPropertyBlock block;
             block.SetColor("_Color", Color::Green());
             quad->SetPropertyBlock(block);
         },
         Green},
        {"_TintColor counts twice",
         [&] {
             // An empty block removes the green override, so the red _Color applies again. With
             // the tint, red becomes 2 * 0.25 = 0.5, about 128, while green and blue stay 0.
             quad->SetPropertyBlock(MaterialPropertyBlock());
             material->SetColor("_TintColor", Color(0.25f, 0.25f, 0.25f, 0.5f));
         },
         Color32(128, 0, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setup();
        Render();
        const Color32 p = Pixel(50, 50);
        EXPECT_NEAR(p.r, c.expected.r, 1);
        EXPECT_NEAR(p.g, c.expected.g, 1);
        EXPECT_NEAR(p.b, c.expected.b, 1);
    }
}

TEST_F(RenderPixelTest, TransparentColourBlendsByAlphaAndOpaqueOverwrites) {
    MakeCamera(true);
    Quad(Color::Red(), {0, 0, 1}, 4.0f);
    MeshRenderer* front = Quad(Color(0, 0, 1, 0.5f), {0, 0, 0}, 4.0f);
    front->SetSharedMaterial(Material::Create("Transparent Color"));
    Render();
    Color32 p = Pixel(50, 50);
    // Half of the blue in front plus half of the red behind gives about 128 in each channel. The
    // opaque shader ignores the alpha of 0.5, so red then drops to 0.
    EXPECT_NEAR(p.r, 128, 3);
    EXPECT_NEAR(p.b, 128, 3);
    front->SetSharedMaterial(Material::Create("Unlit/Opaque"));
    Render();
    p = Pixel(50, 50);
    EXPECT_EQ(p.r, 0);
    EXPECT_NEAR(p.b, 255, 1);
}

// Opaque content draws without blending; one translucent vertex is enough to keep the whole mesh blended.
TEST_F(RenderPixelTest, OneTranslucentVertexKeepsTheMeshBlended) {
    MakeCamera(true);
    Quad(Color::Red(), {0, 0, 1}, 4.0f);
    MeshRenderer* front = Quad(Color::Blue(), {0, 0, 0}, 4.0f);
    front->SetSharedMaterial(Material::Create("Transparent Color"));
    Render();
    EXPECT_EQ(Pixel(67, 33), Blue);
    const Color blue = Color::Blue(), clear(0, 0, 1, 0);
    // The same renderer first drew a fully opaque mesh, so the choice to blend has to follow the
    // new mesh.
    front->GetGameObject()->GetComponent<MeshFilter>()->SetSharedMesh(
        Mesh::Create({{-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0}}, {0, 1, 2, 0, 2, 3}, {blue, blue, blue, clear},
                     {{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    Render();
    // The clear corner is at pixel (70, 30). Here its weight is about 0.85, which leaves blue an
    // alpha near 0.15: red comes to about 217 and blue to about 38. Without blending red would be
    // 0.
    const Color32 p = Pixel(67, 33); // near the clear corner: mostly the red behind
    EXPECT_GT(p.r, 150);
    EXPECT_LT(p.b, 100);
}

TEST_F(RenderPixelTest, TexturesMapUvFromTheBottomLeft) {
    MakeCamera(true);
    // Quadrants of a 4 x 4 image: red bottom left, green bottom right, blue top left, white top right.
    auto texture = Texture2D::Create(4, 4);
    // Point filtering keeps the texels from mixing, so the colours can be compared exactly.
    texture->SetFilterMode(FilterMode::Point);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            texture->SetPixel(
                x, y, y < 2 ? (x < 2 ? Color::Red() : Color::Green()) : (x < 2 ? Color::Blue() : Color::White()));
    texture->Apply();
    // The quad covers pixels 10 to 90, so each texel is 20 pixels wide and the four samples fall
    // inside the corner texels.
    MeshRenderer* quad = Quad(Color::White(), {0, 0, 0}, 8.0f);
    auto material = Material::Create();
    material->SetMainTexture(texture);
    quad->SetSharedMaterial(material);
    Render();
    EXPECT_EQ(Pixel(20, 20), Red);
    EXPECT_EQ(Pixel(80, 20), Green);
    EXPECT_EQ(Pixel(20, 80), Blue);
    EXPECT_EQ(Pixel(80, 80), Color32(255, 255, 255, 255));
    // Changed pixels show after Apply.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            texture->SetPixel(x, y, Color::Black());
    // Rendering before Apply() shows that SetPixel alone leaves the drawn image as it was.
    Render();
    EXPECT_EQ(Pixel(20, 20), Red);
    texture->Apply();
    Render();
    EXPECT_EQ(Pixel(20, 20), Black);
}

TEST_F(RenderPixelTest, GeometryThroughTheCameraPlaneIsClippedNotDropped) {
    Camera* camera = MakeCamera(false);
    // The camera is 1 unit above the floor and looks level along +z. Both triangles have corners
    // behind it and ahead of it, so dropping any triangle that crosses the camera plane would lose
    // the whole floor.
    camera->GetTransform()->SetPosition({0, 1, 0});
    // A floor from behind the camera to far ahead of it.
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<MeshFilter>()->SetSharedMesh(
        Mesh::Create({{-50, 0, -50}, {-50, 0, 50}, {50, 0, 50}, {50, 0, -50}}, {0, 1, 2, 0, 2, 3},
                     std::vector<Color>(4, Color::Green())));
    floor->AddComponent<MeshRenderer>();
    Render();
    EXPECT_EQ(Pixel(50, 5), Green);  // below the horizon
    EXPECT_EQ(Pixel(50, 95), Black); // above it
    EXPECT_EQ(CountLogs(LogType::Error), 0u);
}
