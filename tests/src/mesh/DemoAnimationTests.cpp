#include "EngineTest.h"

#include "src/mesh/MeshAnimationCollection.h"
#include "src/mesh/MeshAnimationSource.h"
#include "src/mesh/MeshAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/Texture2D.h"

#include <filesystem>

using Engine::Color32;
using Engine::GameObject;

namespace {

// The build writes the demo animations below <build>/generated/animations; test executables live in <build>/tests.
std::filesystem::path GeneratedRoot() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "generated" / "animations";
}

class DemoAnimationTest : public Support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::AssetDatabase::SetRoot(GeneratedRoot().string());
    }
    Engine::Asset<PelkMesh::MeshAnimation> Load(const std::string& name) {
        return Engine::AssetDatabase::LoadAssetAtPath<PelkMesh::MeshAnimation>("Assets/Animations/" + name +
                                                                               ".settings");
    }
};

TEST_F(DemoAnimationTest, TheGeneratedAnimationsLoadWithEveryMesh) {
    auto collection = Engine::AssetDatabase::LoadAssetAtPath<PelkMesh::MeshAnimationCollection>(
        "Assets/Animations/DemoAnimations.settings");
    ASSERT_NE(collection, nullptr);
    auto animations = collection->Dictionary();
    struct Case {
        const char* name;
        int frames;
        int layers;
    };
    for (const Case& c : {Case{"Flag", 8, 3}, Case{"Ball", 10, 2}, Case{"Face", 6, 3}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(animations.count(c.name), 1u);
        const auto& animation = animations[c.name];
        EXPECT_EQ(animation->FrameCount(), c.frames);
        EXPECT_EQ(animation->LayerCount(), c.layers);
        EXPECT_TRUE(animation->Version().has_value());
        for (int f = 0; f < c.frames; ++f)
            for (int l = 0; l < c.layers; ++l) {
                auto mesh = animation->GetMesh(f, l);
                ASSERT_NE(mesh, nullptr);
                EXPECT_GT(mesh->Triangles().size(), 0u);
                EXPECT_EQ(mesh, animation->GetLayer(l)->GetMesh(f));
            }
    }
    // Still pictures are one shared mesh: the flag's pole and the face's head.
    EXPECT_EQ(animations["Flag"]->GetMesh(0, 0), animations["Flag"]->GetMesh(7, 0));
    EXPECT_EQ(animations["Face"]->GetMesh(0, 0), animations["Face"]->GetMesh(5, 0));
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

// The face drawn off screen: head (layer 0) under the eyes (layer 1); at the blink the eyes are shut.
// A 100 x 100 screen with an orthographic camera of size 5 shows 10 pixels per unit, the origin at (50, 50).
TEST_F(DemoAnimationTest, ARenderedFrameShowsItsLayersInOrder) {
    Engine::Screen::SetResolution(100, 100);
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetBackgroundColor(Engine::Color::Black());

    GameObject* face = GameObject::Create("Face");
    face->AddComponent<PelkMesh::MeshAnimationSource>()->SetAnimation(Load("Face"));
    auto* animator = face->AddComponent<PelkMesh::MeshAnimator>();
    ASSERT_EQ(animator->Layers().size(), 3u);

    auto pixel = [](int x, int y) {
        auto screen = Engine::RenderSubsystem::Current().CaptureScreen();
        return screen->GetPixels32()[static_cast<size_t>(y * screen->Width() + x)];
    };
    const Color32 head(255, 217, 64, 255);
    const Color32 eye(26, 26, 26, 255);
    const Color32 background(0, 0, 0, 255);
    auto near = [](Color32 a, Color32 b) {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    };

    Step(1);
    EXPECT_TRUE(near(pixel(50, 35), head)) << pixel(50, 35).ToString(); // the head alone
    EXPECT_TRUE(near(pixel(43, 55), eye)) << pixel(43, 55).ToString();  // the left eye, over the head
    EXPECT_TRUE(near(pixel(57, 55), eye)) << pixel(57, 55).ToString();  // the right eye
    EXPECT_TRUE(near(pixel(50, 42), Color32(204, 26, 38, 255))) << pixel(50, 42).ToString(); // the mouth
    EXPECT_TRUE(near(pixel(5, 5), background));
    EXPECT_TRUE(animator->IsVisible());

    animator->Jump(4); // eyes shut: a thin line, so just above the eye's centre is the head again
    Step(1);
    EXPECT_TRUE(near(pixel(43, 57), head)) << pixel(43, 57).ToString();
    EXPECT_TRUE(near(pixel(43, 55), eye)) << pixel(43, 55).ToString();

    const Engine::Bounds bounds = animator->Bounds();
    EXPECT_NEAR(bounds.Size().x, 4.0f, 0.01f);
    EXPECT_NEAR(bounds.Size().y, 4.0f, 0.01f);
}

} // namespace
