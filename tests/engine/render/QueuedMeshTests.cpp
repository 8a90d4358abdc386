#include "RenderFixture.h"

#include "engine/core/Behaviour.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderTexture.h"

using namespace Engine;

namespace {

// A white 2 x 2 quad around the origin.
Asset<Mesh> WhiteQuad() {
    return Mesh::Create({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}, {0, 1, 2, 0, 2, 3});
}

// Queues two glyph-like quads in its Update while `frames` lasts, reusing one property block as a text
// renderer does: red on the left, green on the right.
class Queuer : public Behaviour {
public:
    int frames = 1;
    int layer = 0;
    Camera* only = nullptr;
    Asset<Mesh> mesh = WhiteQuad();

protected:
    void Update() override {
        if (frames <= 0) return;
        --frames;
        MaterialPropertyBlock& block = m_Block;
        block.SetColor("_Color", Color::Red());
        Graphics::DrawMesh(mesh, Matrix4x4::Translate({-2, 0, 0}), nullptr, layer, only, &block);
        block.SetColor("_Color", Color::Green());
        Graphics::DrawMesh(mesh, Matrix4x4::Translate({2, 0, 0}), nullptr, layer, only, &block);
    }

private:
    MaterialPropertyBlock m_Block;
};

} // namespace

using QueuedMeshTest = RenderFixture;

TEST_F(QueuedMeshTest, QueuedDrawsShowInOneFrameInEveryCameraThatRenders) {
    MakeCamera(true);
    auto target = RenderTexture::Create(100, 100);
    Camera* second = MakeCamera(true);
    second->SetTargetTexture(target);
    auto* queuer = GameObject::Create("Queuer")->AddComponent<Queuer>();
    Render();
    EXPECT_EQ(Pixel(30, 50), Red);
    EXPECT_EQ(Pixel(70, 50), Green) << "each draw keeps the block's values of its call";
    EXPECT_EQ(TargetPixel(target.get(), 30, 50), Red);
    EXPECT_EQ(RenderSubsystem::Current().QueuedMeshCount(), 0u) << "forgotten when the frame ends";
    Render();
    EXPECT_EQ(Pixel(30, 50), Black);
    EXPECT_EQ(TargetPixel(target.get(), 30, 50), Black);

    // Only the given camera; and not in a camera whose culling mask leaves the layer out.
    queuer->frames = 1;
    queuer->only = second;
    Render();
    EXPECT_EQ(Pixel(30, 50), Black);
    EXPECT_EQ(TargetPixel(target.get(), 30, 50), Red);
    queuer->frames = 1;
    queuer->only = nullptr;
    queuer->layer = 8;
    second->SetCullingMask(~(1u << 8));
    Render();
    EXPECT_EQ(Pixel(30, 50), Red);
    EXPECT_EQ(TargetPixel(target.get(), 30, 50), Black);
}

TEST_F(QueuedMeshTest, QueuedDrawsSortByDepthAndReachOnDemandRendersOfTheFrame) {
    MakeCamera(true);
    auto target = RenderTexture::Create(100, 100);
    Camera* photo = MakeCamera(true);
    photo->SetTargetTexture(target);
    photo->SetEnabled(false);
    Quad(Color::Blue(), {0, 0, 5}, 8.0f);   // behind the queued quads
    Quad(Color::Blue(), {-2, 0, -5}, 1.0f); // in front of the red one's centre
    const Asset<Mesh> mesh = WhiteQuad();
    auto material = Material::Create();
    material->SetColor(Color::Red());
    Graphics::DrawMesh(mesh, Matrix4x4::Translate({-2, 0, 0}), material, 0);
    photo->Render(); // before the frame: queued draws wait for the frame's end
    EXPECT_EQ(TargetPixel(target.get(), 22, 42), Red);
    EXPECT_EQ(TargetPixel(target.get(), 30, 50), Blue);
    Render();
    EXPECT_EQ(Pixel(22, 42), Red);
    EXPECT_EQ(Pixel(30, 50), Blue);
    EXPECT_EQ(Pixel(70, 50), Blue);
    Render();
    EXPECT_EQ(Pixel(22, 42), Blue);
    Graphics::DrawMesh(nullptr, Matrix4x4::Identity(), material, 0);
    EXPECT_EQ(RenderSubsystem::Current().QueuedMeshCount(), 0u);
}
