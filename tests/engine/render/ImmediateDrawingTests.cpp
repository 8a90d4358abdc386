/*
 * Tests drawing that happens at once, outside the normal scene render, by reading back single
 * pixels. GL calls, DrawMeshNow and Blit draw into whichever render texture is active, or onto the
 * screen when none is, using the matrices and material pass set beforehand. That state is global,
 * so the tests set the active target back to null before they inspect pixels or release textures.
 */
#include "RenderFixture.h"

#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

using namespace Engine;

using ImmediateDrawingTest = RenderFixture;

TEST_F(ImmediateDrawingTest, PixelMatrixTrianglesAndLinesWithVertexColours) {
    auto target = RenderTexture::Create(20, 20);
    RenderTexture::SetActive(target.get());
    GL::Clear(true, true, Color::Black());
    GL::PushMatrix();
    // One unit is now one pixel of the 20 x 20 target, counted from the bottom left. Pixel (2, 2)
    // has its centre at (2.5, 2.5), whose sum 5 is below the hypotenuse's 10; (8, 8) sums to 17
    // and lies outside. The line at y = 15.5 runs through the pixel centres of row 15.
    GL::LoadPixelMatrix();
    GL::Begin(GL::TRIANGLES);
    GL::Color(Color::Red());
    GL::Vertex3(0, 0, 0);
    GL::Vertex3(10, 0, 0);
    GL::Vertex3(0, 10, 0);
    GL::End();
    GL::Begin(GL::LINES);
    GL::Color(Color::Green());
    GL::Vertex3(0, 15.5f, 0);
    GL::Vertex3(20, 15.5f, 0);
    GL::End();
    GL::PopMatrix();
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(TargetPixel(target.get(), 2, 2), Red);     // inside the triangle, bottom left
    EXPECT_EQ(TargetPixel(target.get(), 8, 8), Black);   // beyond its hypotenuse
    EXPECT_EQ(TargetPixel(target.get(), 10, 15), Green); // on the line
    EXPECT_EQ(TargetPixel(target.get(), 10, 13), Black);
    EXPECT_EQ(CountLogs(LogType::Error), 0u);
}

TEST_F(ImmediateDrawingTest, DrawMeshNowUsesTheModelMatrixAndTheSetPassMaterial) {
    auto target = RenderTexture::Create(20, 20);
    RenderTexture::SetActive(target.get());
    GL::LoadOrtho(); // 0..1 over the target
    auto material = Material::Create();
    material->SetColor(Color::Blue());
    // DrawMeshNow takes no material, so the pass has to be set before the draw. The mesh is white,
    // which means the blue can come only from here.
    material->SetPass(0);
    // A unit quad centred on the origin, moved to (0.75, 0.75) and halved: covers 0.5..1.
    auto mesh = QuadMesh(Color::White(), 1, 1);
    Graphics::DrawMeshNow(mesh.get(), Matrix4x4::TRS({0.75f, 0.75f, 0}, Quaternion::Identity(), {0.5f, 0.5f, 1}));
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(TargetPixel(target.get(), 15, 15), Blue);
    // Nothing cleared this target, so the untouched pixel also shows that a new one starts out
    // transparent black.
    EXPECT_EQ(TargetPixel(target.get(), 5, 5), Color32(0, 0, 0, 0));
}

TEST_F(ImmediateDrawingTest, InsideAPostRenderTheCameraViewCanBeCancelledToDrawInTheUnitSquare) {
    // The drawing tool's recipe: projection = ortho(0..1) x camera-to-world, with the camera's view still
    // loaded as the modelview.
    auto target = RenderTexture::Create(20, 20);
    Camera* camera = MakeCamera(true, Color::Black(), {30, -7, -10});
    camera->SetTargetTexture(target);
    auto mesh = QuadMesh(Color::Green(), 0.5f, 0.5f); // centred on 0: covers -0.25..0.25
    auto connection = Camera::PostRender().Add([&](Camera* rendering) {
        GL::PushMatrix();
        // With the view V loaded, the product is ortho x V^-1 x V x model, which leaves ortho x
        // model. The camera stands at x = 30, so without the cancelling the quad's centre would
        // land at 0.5 - 30 = -29.5, far outside the unit square. With it the quad covers
        // 0.25..0.75, pixels 5 to 14.
        GL::LoadProjectionMatrix(Matrix4x4::Ortho(0, 1, 0, 1, -1, 1) * rendering->CameraToWorldMatrix());
        Graphics::DrawMeshNow(mesh.get(), Matrix4x4::Translate({0.5f, 0.5f, 0}));
        GL::PopMatrix();
    });
    Render();
    EXPECT_EQ(TargetPixel(target.get(), 10, 10), Green);
    EXPECT_EQ(TargetPixel(target.get(), 2, 2), Black);
}

TEST_F(ImmediateDrawingTest, BlitCopiesOrTintsIntoTheDestination) {
    auto source = Texture2D::Create(4, 4);
    source->SetPixels(std::vector<Color>(16, Color::White()));
    source->SetPixel(0, 0, Color::Red());
    source->Apply();
    auto destination = RenderTexture::Create(8, 8);
    Graphics::Blit(source.get(), destination.get());
    // Blit leaves its destination active, so each call here is followed by a reset to the screen.
    EXPECT_EQ(RenderTexture::Active(), destination.get());
    RenderTexture::SetActive(nullptr);
    // Each source texel covers 2 x 2 destination pixels: the red one fills (0, 0) to (1, 1), and
    // (7, 7) comes from a white texel.
    EXPECT_EQ(TargetPixel(destination.get(), 0, 0), Red); // bottom-left texel stays bottom left
    EXPECT_EQ(TargetPixel(destination.get(), 7, 7), Color32(255, 255, 255, 255));

    auto tint = Material::Create();
    tint->SetColor(Color::Green());
    Graphics::Blit(source.get(), destination.get(), tint.get());
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(TargetPixel(destination.get(), 7, 7), Green);
}

TEST_F(ImmediateDrawingTest, MisuseIsReportedAndHarmless) {
    GL::PopMatrix();
    RenderTexture::PopActive();
    GL::End();
    GL::Begin(GL::TRIANGLES);
    GL::Begin(GL::LINES);
    GL::End();
    // Three closing calls without an opening one and the Begin inside an open Begin make four
    // errors; the last End closes the triangles normally. The null draws below come after the
    // count and need only return.
    EXPECT_EQ(CountLogs(LogType::Error), 4u);
    Graphics::DrawMeshNow(nullptr, Matrix4x4::Identity());
    Graphics::Blit(nullptr, nullptr);
}

TEST_F(ImmediateDrawingTest, ActiveTargetsStackAndAFreedTargetFallsBackToTheScreen) {
    auto a = RenderTexture::Create(4, 4);
    auto b = RenderTexture::Create(4, 4);
    RenderTexture::PushActive(a.get());
    RenderTexture::PushActive(b.get());
    EXPECT_EQ(RenderTexture::Active(), b.get());
    RenderTexture::PopActive();
    EXPECT_EQ(RenderTexture::Active(), a.get());
    // The texture is freed while it is still the active target, which must not leave a dangling
    // pointer behind.
    a.reset();
    EXPECT_EQ(RenderTexture::Active(), nullptr);
    GL::Clear(false, true, Color::Red()); // lands on the screen
    EXPECT_EQ(Pixel(50, 50), Red);
}

TEST_F(ImmediateDrawingTest, OnDemandPhotoThroughTemporariesAndABlitReadsBackTheScene) {
    Camera* camera = MakeCamera(true, Color::Blue());
    // A disabled camera takes no part in normal frames, so the picture comes from the explicit
    // Render call alone.
    camera->SetEnabled(false);
    Quad(Color::Red(), {0, 0, 0}, 4.0f);
    auto photo = RenderTexture::GetTemporary(64, 48, 24, RenderTextureFormat::ARGB32, 8);
    camera->SetTargetTexture(photo);
    camera->Render();
    camera->SetTargetTexture(nullptr);
    auto resolved = RenderTexture::GetTemporary(64, 48);
    Graphics::Blit(photo.get(), resolved.get());
    Texture2D image(64, 48);
    // Reads from the active target, which is `resolved` because the Blit just before left it
    // active. Another change of target between the two would read the wrong picture.
    image.ReadPixels(Rect(0, 0, 64, 48), 0, 0);
    RenderTexture::SetActive(nullptr);
    RenderTexture::ReleaseTemporary(photo);
    RenderTexture::ReleaseTemporary(resolved);
    EXPECT_EQ(Color32(image.GetPixel(32, 24)), Red); // the quad in the middle
    EXPECT_EQ(Color32(image.GetPixel(2, 2)), Blue);
}
