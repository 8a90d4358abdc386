/*
 * Takes a drawing surface from start-up to destruction: it scales its quad to a camera, makes and
 * fills its picture, copies it out and carries it over a pause. Bare gives a test a lone surface
 * with a chosen start mode and camera, while Build sets up the controller, tool and camera as
 * well. Start-up runs in the first frame after building, so modes and colours are set before
 * stepping. Pixels are read from a fresh copy or through the cached Picture, which needs Repaint
 * when the contents change outside Play.
 */
#include "DrawingTestSupport.h"

#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSubsystem.h"

using namespace DrawingTests;
using Engine::Color;
using Engine::Color32;
using Engine::GameObject;
using Engine::Vector3;
using PelkDrawing::DrawingSurface;

namespace {

class DrawingSurfaceTest : public DrawingTest {
protected:
    // A bare surface on a quad, with or without a camera.
    DrawingSurface* Bare(DrawingSurface::StartMode mode, Engine::Camera* camera) {
        GameObject* object = GameObject::Create("Surface");
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(UnitQuad());
        object->AddComponent<Engine::MeshRenderer>();
        auto* surface = object->AddComponent<DrawingSurface>();
        // Mode and camera can still be set after AddComponent because start-up waits for the next
        // frame; a Step before these lines would start the surface with its defaults.
        surface->SetStartupMode(mode);
        surface->SetCamera(camera);
        return surface;
    }
    static Engine::Asset<Engine::Texture> ShownTexture(DrawingSurface& surface) {
        // Reads the renderer's property block rather than a material, since the surface shows its
        // picture through that per-renderer override.
        return surface.GetRenderer()->PropertyBlock().GetTexture(Engine::Material::MainTexId());
    }
};

} // namespace

TEST_F(DrawingSurfaceTest, StartingScalesTheQuadToTheCameraViewAndMakesThePicture) {
    struct Case {
        const char* name;
        DrawingSurface::StartMode mode;
        bool camera;
        Vector3 scale;
        bool picture;
        size_t warnings;
    };
    using Mode = DrawingSurface::StartMode;
    // The scale (15, 10) is the size of the view: 10 units high for an orthographic size of 5,
    // times the aspect of 1.5 for the width. The size is not set below, so the 10 rests on the
    // camera's default. Without a camera the scale stays at 1, and of the two camera-less modes
    // just the surface-only one warns.
    const Case cases[] = {
        {"surface and picture", Mode::InitializeSurfaceAndRenderTexture, true, {15, 10, 1}, true, 0},
        {"surface and picture without a camera: nothing",
         Mode::InitializeSurfaceAndRenderTexture,
         false,
         {1, 1, 1},
         false,
         0},
        {"surface only", Mode::InitializeSurface, true, {15, 10, 1}, false, 0},
        {"surface only without a camera: a warning", Mode::InitializeSurface, false, {1, 1, 1}, false, 1},
        {"none", Mode::None, true, {1, 1, 1}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Warnings are counted per case, so those of the case before must go first.
        ClearLogs();
        Engine::Camera* camera = nullptr;
        if (c.camera) {
            camera = GameObject::Create("Camera")->AddComponent<Engine::Camera>();
            camera->SetOrthographic(true);
            camera->SetAspect(1.5f);
        }
        DrawingSurface* surface = Bare(c.mode, camera);
        Step(1);
        EXPECT_EQ(surface->GetTransform()->LocalScale(), c.scale);
        EXPECT_EQ(surface->GetRenderTexture() != nullptr, c.picture);
        EXPECT_EQ(CountLogs(Engine::LogType::Warning, "Cannot initialize DrawingSurface without a camera"), c.warnings);
        Engine::Object::DestroyImmediate(surface->GetGameObject());
        // The camera sits on an object of its own, so destroying the surface's object does not
        // remove it for the next case.
        if (camera) Engine::Object::DestroyImmediate(camera->GetGameObject());
    }
}

TEST_F(DrawingSurfaceTest, ThePictureIsAScreenSizedTextureFilledWithTheColourAndShownOnTheQuad) {
    Build();
    // Set before the first frame, so the picture is already green when start-up fills it.
    m_Surface->SetColor(Color::Green());
    Step(2);
    const auto& picture = m_Surface->GetRenderTexture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), Size);
    EXPECT_EQ(picture->Height(), Size);
    EXPECT_TRUE(picture->IsCreated());
    EXPECT_EQ(ShownTexture(*m_Surface), picture);
    EXPECT_EQ(m_Surface->GetRenderer()->SharedMaterial(), nullptr) << "the shared material is left alone";
    const auto copy = m_Surface->SaveToTexture2D();
    EXPECT_EQ(copy->Format(), Engine::TextureFormat::RGB24);
    EXPECT_EQ(Color32(copy->GetPixel(0, 0)), Color32(0, 255, 0, 255));
    EXPECT_EQ(Color32(copy->GetPixel(199, 199)), Color32(0, 255, 0, 255));
    // The quad fills the camera's view: the whole screen shows the picture.
    const auto screen = Engine::RenderSubsystem::Current().CaptureScreen();
    // One pixel in from the edges: on a 200 pixel screen the last index is 199.
    EXPECT_EQ(Color32(screen->GetPixel(1, 1)), Color32(0, 255, 0, 255));
    EXPECT_EQ(Color32(screen->GetPixel(198, 198)), Color32(0, 255, 0, 255));

    // Clearing fills it again; a new picture replaces (and frees) the old one.
    m_Surface->SetColor(Color::Red());
    m_Surface->Clear();
    EXPECT_EQ(Color32(m_Surface->SaveToTexture2D()->GetPixel(100, 100)), Color32(255, 0, 0, 255));
    // A handle of its own keeps the old texture object reachable once the surface has swapped it,
    // so its state can still be asked below.
    const Engine::Asset<Engine::RenderTexture> old = picture;
    m_Surface->CreateRenderTexture();
    EXPECT_NE(m_Surface->GetRenderTexture(), old);
    // The surface releases the texture itself; waiting for the last handle to go would fail here,
    // as the test still holds one.
    EXPECT_FALSE(old->IsCreated());
    EXPECT_EQ(ShownTexture(*m_Surface), m_Surface->GetRenderTexture());
    EXPECT_EQ(Engine::RenderTexture::Active(), nullptr) << "the screen is the target again";
}

TEST_F(DrawingSurfaceTest, WithoutAPictureNothingIsDrawnOrSaved) {
    DrawingSurface* surface = Bare(DrawingSurface::StartMode::None, nullptr);
    Step(1);
    bool ran = false;
    // Invoke reports false and skips the callback when there is no picture to make the render
    // target.
    EXPECT_FALSE(surface->Invoke([&] { ran = true; }));
    EXPECT_FALSE(ran) << "it would have drawn on the screen";
    surface->Clear();
    EXPECT_EQ(surface->SaveToTexture2D(), nullptr);
    surface->SaveToTemporaryTexture();
    EXPECT_EQ(surface->TemporaryTexture(), nullptr);
    // Pausing normally copies the picture and resuming puts it back a frame later; with no picture
    // both must pass quietly, as must the frames after them and the destroy call.
    GetRuntime().SetPaused(true);
    GetRuntime().SetPaused(false);
    Step(2);
    surface->DestroyRenderTexture();
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(DrawingSurfaceTest, DestroyingTheSurfaceFreesItsPicture) {
    Build();
    Step(1);
    const Engine::Asset<Engine::RenderTexture> picture = m_Surface->GetRenderTexture();
    ASSERT_TRUE(picture && picture->IsCreated());
    // Fetched beforehand because m_Surface is gone after the next line. That line destroys just
    // the component, so the renderer on the same object lives on and can show that its texture
    // override was removed.
    auto* renderer = m_Surface->GetRenderer();
    Engine::Object::DestroyImmediate(m_Surface);
    EXPECT_FALSE(picture->IsCreated());
    EXPECT_EQ(renderer->PropertyBlock().GetTexture(Engine::Material::MainTexId()), nullptr);
    // The controller and tool are still there, so a further frame has to run without their
    // surface.
    Step(1);
}

TEST_F(DrawingSurfaceTest, ThePictureSurvivesAPauseThatLosesItsContents) {
    Build();
    Play(Stroke(0, {40, 100}, {160, 100}, 12), 2);
    ASSERT_TRUE(Ink(100, 100));
    GetRuntime().SetPaused(true);
    ASSERT_NE(m_Surface->TemporaryTexture(), nullptr);
    EXPECT_EQ(m_Surface->TemporaryTexture()->Format(), Engine::TextureFormat::ARGB32);
    // What a platform may do in the background.
    m_Surface->GetRenderTexture()->Release();
    // Releasing happens outside Play, so the cached copy would still show the old stroke.
    Repaint();
    ASSERT_EQ(Picture(100, 150), Color32(0, 0, 0, 255)) << "the contents are gone";
    GetRuntime().SetPaused(false);
    EXPECT_NE(m_Surface->TemporaryTexture(), nullptr) << "put back one frame after resuming";
    Step(1);
    EXPECT_EQ(m_Surface->TemporaryTexture(), nullptr);
    Repaint();
    for (int x = 50; x <= 150; x += 25)
        EXPECT_TRUE(Ink(x, 100)) << x;
    // The white pixel is the real proof: a lost picture reads black, which Ink takes for ink, so
    // the checks along the line would pass on it too.
    EXPECT_EQ(Picture(100, 150), Color32(255, 255, 255, 255));
    // Drawing goes on over the restored picture.
    Play(Stroke(0, {100, 40}, {100, 160}, 12), 2);
    EXPECT_TRUE(Ink(100, 60));
    EXPECT_TRUE(Ink(60, 100));
}

TEST_F(DrawingSurfaceTest, PausingAgainBeforeTheCopyWentBackKeepsTheGoodCopy) {
    Build();
    Play(Stroke(0, {40, 100}, {160, 100}, 12), 2);
    GetRuntime().SetPaused(true);
    GetRuntime().SetPaused(false);
    // No frame has run since resuming, so the first copy has not been put back yet and is still
    // the good one.
    const auto copy = m_Surface->TemporaryTexture();
    m_Surface->GetRenderTexture()->Release(); // lost in the short background spell
    GetRuntime().SetPaused(true);
    // A second copy taken now would hold the released, empty picture and overwrite the stroke.
    EXPECT_EQ(m_Surface->TemporaryTexture(), copy);
    GetRuntime().SetPaused(false);
    Step(1);
    Repaint();
    EXPECT_TRUE(Ink(100, 100));
    EXPECT_EQ(Picture(100, 150), Color32(255, 255, 255, 255));
}
