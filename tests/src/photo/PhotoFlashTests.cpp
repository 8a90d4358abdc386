#include "src/photo/PhotoFlash.h"

#include "EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using PelkPhoto::PhotoFlash;
using PelkPhoto::PhotoFlashState;

namespace {

class PhotoFlashTest : public Support::EngineTest {
protected:
    Camera* MainCamera() {
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        Camera* camera = object->AddComponent<Camera>();
        camera->SetOrthographic(true);
        return camera;
    }
};

TEST_F(PhotoFlashTest, CreatePlacesTheFlashInFrontOfTheCamera) {
    Camera* camera = MainCamera();
    PhotoFlash* flash = PhotoFlash::Create(camera, 2.0f, nullptr);
    EXPECT_EQ(flash->GetGameObject()->Name(), "PhotoFlash");
    EXPECT_EQ(flash->GetTransform()->Parent(), camera->GetTransform());
    EXPECT_EQ(flash->GetTransform()->LocalPosition(), Vector3(0, 0, 2));
    EXPECT_EQ(flash->Camera(), camera);
    EXPECT_EQ(flash->State(), PhotoFlashState::Unknown);
    EXPECT_EQ(flash->CreateMaterial()->ShaderName(), "Pelk/Transparent Color");
}

TEST_F(PhotoFlashTest, WithoutACameraItAnswersTheMainOne) {
    Camera* camera = MainCamera();
    GameObject* object = GameObject::Create("Flash");
    PhotoFlash* flash = object->AddComponent<PhotoFlash>();
    EXPECT_EQ(flash->Camera(), camera);
}

// White for 0.05 s, then alpha 1 - t^3 over 0.5 s, then OnComplete once and the object gone.
TEST_F(PhotoFlashTest, WhiteThenACubicFadeThenCompleteOnce) {
    Camera* camera = MainCamera();
    int completed = 0;
    Ref<PhotoFlash> flash = PhotoFlash::Create(camera, 1.0f, [&] { ++completed; });
    Ref<GameObject> object = flash->GetGameObject();
    Step(1);
    ASSERT_EQ(flash->State(), PhotoFlashState::White);
    MeshRenderer* quad = object->GetComponentInChildren<MeshRenderer>();
    ASSERT_NE(quad, nullptr);
    EXPECT_FALSE(quad->GetGameObject()->GetComponent<MeshCollider>()->Enabled());
    // The quad covers the orthographic view: 2 × size high, aspect × that wide.
    EXPECT_NEAR(quad->GetTransform()->LocalScale().y, 10.0f, 1e-3f);
    EXPECT_NEAR(quad->GetTransform()->LocalScale().x, 10.0f * camera->Aspect(), 1e-3f);
    EXPECT_EQ(quad->SharedMaterial()->GetColor(), Color(1, 1, 1, 1));

    // White until 0.05 s after the first frame: the wait ends in frame 4 or, by rounding, frame 5.
    int whiteFrames = 1;
    while (flash->State() == PhotoFlashState::White && whiteFrames < 6) {
        Step(1);
        ++whiteFrames;
    }
    EXPECT_GE(whiteFrames, 4);
    EXPECT_LE(whiteFrames, 5);
    ASSERT_EQ(flash->State(), PhotoFlashState::Fade);
    EXPECT_NEAR(quad->SharedMaterial()->GetColor().a, 1.0f, 1e-5f);
    float elapsed = 0.0f;
    for (int frame = 1; frame < 29; ++frame) {
        Step(1);
        elapsed += 1.0f / 60.0f;
        const float t = elapsed / 0.5f;
        EXPECT_NEAR(quad->SharedMaterial()->GetColor().a, 1.0f - t * t * t, 1e-3f) << "frame " << frame;
        EXPECT_EQ(completed, 0);
    }
    // 0.5 s of frame times summed: complete by the 30th frame of the fade, or the next by rounding.
    Step(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(flash.Get(), nullptr);
    EXPECT_EQ(object, nullptr);
    Step(3);
    EXPECT_EQ(completed, 1);
}

} // namespace
