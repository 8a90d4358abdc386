/*
 * Draws a two-coloured sprite through a camera and reads single pixels back to check where it
 * lands. The tests change the renderer and call Render again before reading, because the pixels
 * show the last rendered state. The two colours tell a mirrored sprite from one that was merely
 * moved. Sprites with impossible dimensions are refused on creation, before a renderer is
 * involved.
 */
#include "RenderFixture.h"

#include "engine/core/Exceptions.h"
#include "engine/render/SpriteRenderer.h"

using namespace Engine;

namespace {

// 200 x 100 pixels: the left half red, the right half green.
Asset<Sprite> HalvesSprite(Vector2 pivot, float pixelsPerUnit) {
    auto texture = Texture2D::Create(200, 100);
    std::vector<Color32> pixels(200 * 100);
    // Every row is the same, so only the column decides the colour: x 0..99 is red and x 100..199
    // green.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            pixels[static_cast<size_t>(y * 200 + x)] = x < 100 ? Color32(255, 0, 0, 255) : Color32(0, 255, 0, 255);
    texture->SetPixels32(pixels);
    texture->Apply();
    return Sprite::Create(texture, Rect(0, 0, 200, 100), pivot, pixelsPerUnit);
}

} // namespace

using SpriteRendererTest = RenderFixture;

TEST_F(SpriteRendererTest, PivotAndPixelsPerUnitPlaceTheQuadAndFlipMirrorsIt) {
    // Pivot (1, 0) at 100 pixels per unit: 2 x 1 units left of and above the origin, pixels x 30..49 and
    // y 50..59 (10 screen pixels per unit).
    MakeCamera(true);
    auto* renderer = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    renderer->SetSprite(HalvesSprite({1, 0}, 100));
    Render();
    EXPECT_EQ(Pixel(31, 51), Red);
    EXPECT_EQ(Pixel(38, 58), Red);
    EXPECT_EQ(Pixel(41, 51), Green);
    EXPECT_EQ(Pixel(49, 59), Green);
    // One probe just past each edge: left, right, below and above. The quad covers 20 x 10 pixels
    // from (30, 50), so x 50 and y 60 are the first pixels outside it.
    for (auto [x, y] : {std::pair{29, 55}, {50, 55}, {40, 49}, {40, 60}})
        EXPECT_EQ(Pixel(x, y), Black) << x << ", " << y;
    const Bounds bounds = renderer->GetBounds();
    EXPECT_EQ(bounds.center, Vector3(-1, 0.5f, 0));
    EXPECT_EQ(bounds.extents, Vector3(1, 0.5f, 0));

    renderer->SetFlipX(true); // mirrored about the pivot: right of the origin, red outermost
    Render();
    EXPECT_EQ(Pixel(51, 55), Green);
    EXPECT_EQ(Pixel(68, 55), Red);
    EXPECT_EQ(Pixel(40, 55), Black);
    // Flipping about the pivot's height moves rows 50..59 down to 40..49, so the old place must
    // turn black.
    renderer->SetFlipY(true);
    Render();
    EXPECT_EQ(Pixel(51, 45), Green);
    EXPECT_EQ(Pixel(51, 55), Black);

    renderer->SetFlipX(false);
    renderer->SetFlipY(false);
    renderer->SetColor(Color(1, 1, 1, 0.5f)); // half transparent over black
    Render();
    // Half of 255 is 127.5, so the tolerance leaves room for rounding and blending.
    EXPECT_NEAR(Pixel(31, 51).r, 128, 2);
    EXPECT_EQ(Pixel(31, 51).g, 0);
}

TEST_F(SpriteRendererTest, SortsAmongMeshesAndDrawsNothingWithoutASprite) {
    MakeCamera(true);
    auto* renderer = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    Quad(Color::Blue(), {0, 0, 5}, 8.0f);
    Render();
    EXPECT_EQ(Pixel(35, 55), Blue) << "no sprite: nothing drawn";
    renderer->SetSprite(HalvesSprite({1, 0}, 100));
    Render();
    EXPECT_EQ(Pixel(35, 55), Red) << "the sprite is nearer than the far quad";
    renderer->GetTransform()->SetPosition({0, 0, 6});
    Render();
    EXPECT_EQ(Pixel(35, 55), Blue) << "behind it now";
}

TEST_F(SpriteRendererTest, ASpriteOutsideItsTextureCannotBeMade) {
    auto texture = Texture2D::Create(64, 64);
    EXPECT_THROW(Sprite::Create(texture, Rect(0, 0, 65, 64), {1, 0}, 1.0f), ArgumentException);
    // The rectangle fits exactly here, so the zero pixels per unit alone must cause the throw.
    EXPECT_THROW(Sprite::Create(texture, Rect(0, 0, 64, 64), {1, 0}, 0.0f), ArgumentException);
}
