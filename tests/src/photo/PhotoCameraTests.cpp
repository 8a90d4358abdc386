/*
 * These tests take photographs with a camera that is normally switched off and check when the
 * result arrives and what it shows. TakePhoto renders and runs the post-render drawing before it
 * returns, while the completion receives its texture in the next frame. The fixture builds a scene
 * with known colours at known pixels and keeps the delivered photograph and a count of deliveries.
 * The remaining tests cover reuse of the render target, a call without a completion, and renders
 * that the component did not start.
 */
#include "src/photo/PhotoCamera.h"

#include "EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

using namespace Engine;
using PelkPhoto::PhotoCamera;

namespace {

class PhotoCameraTest : public Support::EngineTest {
protected:
    // A disabled orthographic camera over a black background, framing a red quad in its middle.
    PhotoCamera* MakePhotoCamera() {
        GameObject* object = GameObject::Create("PhotoCamera");
        Camera* camera = object->AddComponent<Camera>();
        camera->SetOrthographic(true);
        // Size 3 makes the view 6 units high, so the quad, 2 units high, fills the middle third:
        // in a 200 pixel high picture, rows 67 to 133 or so.
        camera->SetOrthographicSize(3.0f);
        camera->SetBackgroundColor(Color(0, 0, 0, 1));
        GameObject* quad = Primitives::CreatePrimitive(PrimitiveType::Quad);
        quad->GetTransform()->SetPosition(Vector3(0, 0, 5));
        quad->GetTransform()->SetLocalScale(Vector3(2, 2, 1));
        Asset<Material> red = Material::Create("Unlit/Opaque");
        red->SetColor(Color::Red());
        quad->GetComponent<MeshRenderer>()->SetSharedMaterial(red);
        // Added after the Camera, which it takes over and disables as soon as it is created.
        return object->AddComponent<PhotoCamera>();
    }

    Asset<Texture2D> m_Photo;
    // Counts deliveries, so that a completion that comes early, twice or not at all shows up.
    int m_Calls = 0;
    // The returned action captures the fixture and moves the photograph into it, so the picture
    // outlives the callback and can be examined after the Step.
    PhotoCamera::CompleteAction Keep() {
        return [this](Asset<Texture2D> photo) {
            m_Photo = std::move(photo);
            ++m_Calls;
        };
    }
};

TEST_F(PhotoCameraTest, TheCameraIsSwitchedOffWhenTheComponentIsCreated) {
    PhotoCamera* photoCamera = MakePhotoCamera();
    ASSERT_NE(photoCamera->Camera(), nullptr);
    EXPECT_FALSE(photoCamera->Camera()->Enabled());
    EXPECT_EQ(photoCamera->Transform(), photoCamera->GetTransform());
}

// Each form of the call: the completion comes in the next frame, never inside the call, at the asked size.
TEST_F(PhotoCameraTest, ThePhotographArrivesOneFrameLaterAtTheAskedSize) {
    struct Case {
        const char* what;
        std::function<void(PhotoCamera*, PhotoCamera::CompleteAction)> take;
        int width, height;
    };
    const Case cases[] = {
        {"width and height", [](PhotoCamera* c, auto done) { c->TakePhoto(1024, 720, nullptr, done); }, 1024, 720},
        {"square", [](PhotoCamera* c, auto done) { c->TakePhoto(512, done); }, 512, 512},
        {"with multisampling", [](PhotoCamera* c, auto done) { c->TakePhoto(300, 200, 2, nullptr, done); }, 300, 200},
    };
    PhotoCamera* photoCamera = MakePhotoCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_Calls = 0;
        m_Photo.reset();
        c.take(photoCamera, Keep());
        EXPECT_EQ(m_Calls, 0);
        // The component has let go of its target and its completion by the time the call returns,
        // although the delivery is still to come.
        EXPECT_EQ(photoCamera->RenderTarget(), nullptr);
        EXPECT_FALSE(photoCamera->OnCompleteAction());
        Step(1);
        ASSERT_EQ(m_Calls, 1);
        EXPECT_EQ(m_Photo->Width(), c.width);
        EXPECT_EQ(m_Photo->Height(), c.height);
        EXPECT_EQ(m_Photo->Format(), TextureFormat::ARGB32);
        EXPECT_EQ(m_Photo->AnisoLevel(), 0);
        EXPECT_EQ(m_Photo->GetFilterMode(), FilterMode::Trilinear);
        // Two more frames show that the completion is not repeated.
        Step(2);
        EXPECT_EQ(m_Calls, 1);
    }
}

TEST_F(PhotoCameraTest, ThePhotographHoldsWhatTheCameraSawAndThePostRenderDrawing) {
    PhotoCamera* photoCamera = MakePhotoCamera();
    Transform* seenTransform = nullptr;
    RenderTexture* seenTarget = nullptr;
    // A green bar along the bottom, drawn in pixels into the rendered image.
    auto drawBar = [&](RenderTexture* target, Transform* cameraTransform) {
        seenTarget = target;
        seenTransform = cameraTransform;
        // The pushed matrix is restored after the bar, so the pixel projection set in between does
        // not leak into later drawing.
        GL::PushMatrix();
        Asset<Material> green = Material::Create("Unlit/Opaque");
        green->SetColor(Color::Green());
        // The material pass has to be set before Begin, since it decides how the vertices that
        // follow are drawn.
        green->SetPass(0);
        // From here on one unit is one pixel with the origin at the bottom left, so the bar covers
        // rows 0 to 20 over the full width of 300.
        GL::LoadPixelMatrix();
        GL::Begin(GL::QUADS);
        GL::Vertex3(0, 0, 0);
        GL::Vertex3(0, 20, 0);
        GL::Vertex3(300, 20, 0);
        GL::Vertex3(300, 0, 0);
        GL::End();
        GL::PopMatrix();
    };
    photoCamera->TakePhoto(300, 200, drawBar, Keep());
    // Checked before any Step, which shows that the drawing ran inside TakePhoto.
    EXPECT_NE(seenTarget, nullptr);
    EXPECT_EQ(seenTransform, photoCamera->GetTransform());
    Step(1);
    ASSERT_EQ(m_Calls, 1);
    // The three samples lie apart: (150, 100) is inside the red quad, (150, 10) inside the bar,
    // and (5, 195) outside both, on the black background.
    const Color middle = m_Photo->GetPixel(150, 100);
    EXPECT_NEAR(middle.r, 1.0f, 0.01f);
    EXPECT_NEAR(middle.g, 0.0f, 0.01f);
    const Color bar = m_Photo->GetPixel(150, 10);
    EXPECT_NEAR(bar.g, 1.0f, 0.01f);
    EXPECT_NEAR(bar.r, 0.0f, 0.01f);
    const Color corner = m_Photo->GetPixel(5, 195);
    EXPECT_NEAR(corner.r + corner.g + corner.b, 0.0f, 0.01f);
}

TEST_F(PhotoCameraTest, TemporariesAreReleasedAndReusedAcrossPhotographs) {
    PhotoCamera* photoCamera = MakePhotoCamera();
    RenderTexture* first = nullptr;
    RenderTexture* second = nullptr;
    // The two photographs are taken with no frame between them, so both completions are pending
    // together when the Step comes, and both must arrive in it.
    photoCamera->TakePhoto(
        64, 48, [&](RenderTexture* t, Transform*) { first = t; }, Keep());
    photoCamera->TakePhoto(
        64, 48, [&](RenderTexture* t, Transform*) { second = t; }, Keep());
    // The first target went back to the pool, so the second photograph draws into the same one.
    EXPECT_EQ(first, second);
    // The camera must not stay bound to a target that has gone back to the pool.
    EXPECT_EQ(photoCamera->Camera()->TargetTexture(), nullptr);
    Step(1);
    EXPECT_EQ(m_Calls, 2);
}

TEST_F(PhotoCameraTest, WithoutACompletionThePictureStaysInTheTarget) {
    PhotoCamera* photoCamera = MakePhotoCamera();
    int drawn = 0;
    photoCamera->TakePhoto(
        64, 48, [&](RenderTexture*, Transform*) { ++drawn; }, nullptr);
    EXPECT_EQ(drawn, 1);
    // With no completion to deliver to, the target is kept for the caller to read, and it is still
    // there two frames later.
    ASSERT_NE(photoCamera->RenderTarget(), nullptr);
    EXPECT_EQ(photoCamera->RenderTarget()->Width(), 64);
    Step(2);
    EXPECT_NE(photoCamera->RenderTarget(), nullptr);
}

// Renders of the camera that no photograph started (an enabled camera in the frame) leave it alone.
TEST_F(PhotoCameraTest, OnlyTheRenderItStartedCountsAsAPhotograph) {
    PhotoCamera* photoCamera = MakePhotoCamera();
    int drawn = 0;
    // Both actions are set directly, without TakePhoto, and the enabled camera then renders in
    // ordinary frames. If the component answered every render of its camera, the counts below
    // would not stay at zero.
    photoCamera->SetOnPostRenderAction([&](RenderTexture*, Transform*) { ++drawn; });
    photoCamera->SetOnCompleteAction(Keep());
    photoCamera->Camera()->SetEnabled(true);
    Step(2);
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(m_Calls, 0);
}

} // namespace
