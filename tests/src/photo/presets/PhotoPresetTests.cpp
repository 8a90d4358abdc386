/*
 * Checks the photo presets by drawing them onto small render textures and reading single pixels
 * back, and by comparing the sizes and positions they compute. A preset keeps a photograph size in
 * pixels, derives the scale and anchor point of its mesh from that size, and draws onto the
 * picture passed to OnPostRender. The picture's own size is compared with the preset's, and a
 * mismatch is logged as a warning. Tests therefore pick a picture that matches the preset unless
 * the warning is what they want to see. Positions count from the lower left corner, with y
 * upwards.
 */
#include "src/photo/presets/CameraRollPhotoPreset.h"
#include "src/photo/presets/MaterialPreset.h"
#include "src/photo/presets/MeshOverlayPreset.h"
#include "src/photo/presets/MultiPreset.h"
#include "src/photo/presets/PhotoPresetResolutionExtensions.h"

#include "EngineTest.h"

#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;
using namespace PelkPhoto::Presets;
using Engine::UI::TextAnchor;

namespace {

class PhotoPresetTest : public Support::EngineTest {
protected:
    // A logo twice as wide as high (2 × 1 around the origin) and a green opaque material, in the resources.
    void WriteLogo() {
        // The files go into the test's own data directory, and SetRoot comes last so that both
        // exist when the asset database is pointed at them. A test that needs the logo has to call
        // this before it uses the preset.
        const std::filesystem::path root = DataDir() / "assets";
        std::filesystem::create_directories(root / "Resources");
        std::ofstream(root / "Resources" / "LogoMesh.mesh")
            << R"({"vertices": [[-1, -0.5], [-1, 0.5], [1, 0.5], [1, -0.5]], "triangles": [0, 1, 2, 0, 2, 3]})";
        std::ofstream(root / "Resources" / "LogoMaterial.mat")
            << R"({"shader": "Unlit/Opaque", "colors": {"_Color": [0, 1, 0, 1]}})";
        AssetDatabase::SetRoot(root.string());
    }

    // The corners lie evenly around the origin, so the position a preset computes is the centre of
    // the mesh and half its size reaches to each side. The two triangles share the diagonal from
    // corner 0 to corner 2.
    static Asset<Mesh> Rectangle(float width, float height) {
        const float w = width / 2, h = height / 2;
        return Mesh::Create({{-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}}, {0, 1, 2, 0, 2, 3}, {}, {});
    }

    // A black picture of that size.
    static Asset<RenderTexture> Picture(int width, int height) {
        // The picture gets its colour from a 4 × 4 black texture stretched over it by the blit.
        // The active target is cleared afterwards, so the picture is not left bound when the test
        // starts drawing.
        Asset<RenderTexture> picture = RenderTexture::Create(width, height);
        Asset<Texture2D> black = Texture2D::Create(4, 4);
        black->SetPixels32(std::vector<Color32>(16, Color32(0, 0, 0, 255)));
        black->Apply();
        Graphics::Blit(black.get(), picture.get());
        RenderTexture::SetActive(nullptr);
        return picture;
    }

    // Copies the whole picture into a readable texture for one pixel, so each call costs a full
    // read. Push and pop are paired around the read, which puts back the target that was active
    // before.
    static Color PixelAt(RenderTexture* picture, int x, int y) {
        RenderTexture::PushActive(picture);
        Asset<Texture2D> read = Texture2D::Create(picture->Width(), picture->Height());
        read->ReadPixels(Rect(0, 0, static_cast<float>(picture->Width()), static_cast<float>(picture->Height())), 0, 0);
        RenderTexture::PopActive();
        return read->GetPixel(x, y);
    }
};

// A value outside the enumeration, here 7, falls back to the High width of 1024. The logo and
// multi presets are built without an argument and come out at 1024 × 1024, while Low gives 512 ×
// 512.
TEST_F(PhotoPresetTest, ResolutionsGiveTheirSizesAndPresetsStartAtThem) {
    EXPECT_EQ(PhotoPresetResolutionExtensions::GetWidth(PhotoPresetResolution::High), 1024);
    EXPECT_EQ(PhotoPresetResolutionExtensions::GetHeight(PhotoPresetResolution::Low), 512);
    EXPECT_EQ(PhotoPresetResolutionExtensions::GetWidth(static_cast<PhotoPresetResolution>(7)), 1024);
    const CameraRollPhotoPreset logo;
    const MaterialPreset pass(PhotoPresetResolution::Low);
    const MeshOverlayPreset overlay(PhotoPresetResolution::Low);
    const MultiPreset multi;
    EXPECT_EQ(std::make_pair(logo.PhotoWidth(), logo.PhotoHeight()), std::make_pair(1024, 1024));
    EXPECT_EQ(std::make_pair(pass.PhotoWidth(), pass.PhotoHeight()), std::make_pair(512, 512));
    EXPECT_EQ(std::make_pair(overlay.PhotoWidth(), overlay.PhotoHeight()), std::make_pair(512, 512));
    EXPECT_EQ(std::make_pair(multi.PhotoWidth(), multi.PhotoHeight()), std::make_pair(1024, 1024));
    EXPECT_EQ(logo.LogoAlignment, TextAnchor::LowerRight);
    EXPECT_FLOAT_EQ(logo.LogoScale, 0.29f);
    EXPECT_EQ(overlay.MeshAlignment, TextAnchor::MiddleCenter);
}

// A 2 × 1 logo on a 1024 × 1024 photograph at scale 0.29 is 296.96 × 148.48 pixels; each anchor places its centre.
TEST_F(PhotoPresetTest, TheLogoSitsAtItsAnchor) {
    WriteLogo();
    CameraRollPhotoPreset preset;
    // Pixels per mesh unit: the photograph's width of 1024 over the mesh's width of 2.
    EXPECT_FLOAT_EQ(preset.LogoSizeToPhotoRatio(), 512.0f);
    // Half the logo's width, half its height and the padding, which is 0.05 of the 1024 pixel
    // width. For the lower right anchor that gives x = 1024 - 148.48 - 51.2 = 824.32 and y = 51.2
    // + 74.24 = 125.44. The same padding is used on both axes.
    const float a = 148.48f, c = 74.24f, p = 51.2f;
    const struct {
        TextAnchor anchor;
        float x, y;
    } cases[] = {
        {TextAnchor::UpperLeft, p + a, 1024 - c - p},
        {TextAnchor::UpperCenter, 512, 1024 - c - p},
        {TextAnchor::UpperRight, 1024 - a - p, 1024 - c - p},
        {TextAnchor::MiddleLeft, p + a, 512},
        {TextAnchor::MiddleCenter, 512, 512},
        {TextAnchor::MiddleRight, 1024 - a - p, 512},
        {TextAnchor::LowerLeft, p + a, p + c},
        {TextAnchor::LowerCenter, 512, p + c},
        {TextAnchor::LowerRight, 824.32f, 125.44f},
        {static_cast<TextAnchor>(9), 0, 0},
    };
    // One preset serves every row, since the position is computed afresh from the current
    // alignment. The last row is no valid anchor and yields the origin.
    for (const auto& expected : cases) {
        SCOPED_TRACE(static_cast<int>(expected.anchor));
        preset.LogoAlignment = expected.anchor;
        const Vector3 at = preset.GetLogoPosition(preset.LogoScale);
        EXPECT_NEAR(at.x, expected.x, 1e-2f);
        EXPECT_NEAR(at.y, expected.y, 1e-2f);
        EXPECT_EQ(at.z, 0.0f);
    }
}

TEST_F(PhotoPresetTest, TheLogoIsDrawnIntoThePhotograph) {
    WriteLogo();
    CameraRollPhotoPreset preset;
    Asset<RenderTexture> picture = Picture(1024, 1024);
    preset.OnPostRender(picture.get(), nullptr);
    EXPECT_EQ(CountLogs(LogType::Warning), 0u);
    // Inside the logo (824 ± 148, 125 ± 74) green; beside it still black.
    EXPECT_NEAR(PixelAt(picture.get(), 824, 125).g, 1.0f, 0.01f);
    // This point lies just inside the lower left corner of the logo, about 14 pixels from its left
    // edge and 9 from its bottom. The next two lie just past its left and top edges, so a wrong
    // scale or offset shows up as well as a missing logo.
    EXPECT_NEAR(PixelAt(picture.get(), 690, 60).g, 1.0f, 0.01f);
    EXPECT_NEAR(PixelAt(picture.get(), 660, 125).g, 0.0f, 0.01f);
    EXPECT_NEAR(PixelAt(picture.get(), 824, 210).g, 0.0f, 0.01f);
}

// The logo is placed from the preset's 1024 × 1024 and not from the picture's 1024 × 720, so its
// centre stays at pixel (824, 125) although the picture is lower.
TEST_F(PhotoPresetTest, AMismatchedPhotographWarnsAndIsStillDrawnOn) {
    WriteLogo();
    CameraRollPhotoPreset preset;
    Asset<RenderTexture> picture = Picture(1024, 720);
    preset.OnPostRender(picture.get(), nullptr);
    EXPECT_EQ(CountLogs(LogType::Warning, "Render textures width or height does not match the preset."), 1u);
    EXPECT_NEAR(PixelAt(picture.get(), 824, 125).g, 1.0f, 0.01f);
}

// Missing pieces are logged errors and leave the photograph as it was.
TEST_F(PhotoPresetTest, MissingMeshesAndMaterialsLeaveThePhotographUnchanged) {
    // The picture matches the Low presets, so no size warning mixes with the errors. The logo
    // files are not written in this test, the pass has no material, and the overlay has a mesh but
    // no material, which is enough to stop it.
    Asset<RenderTexture> picture = Picture(512, 512);
    CameraRollPhotoPreset logo(PhotoPresetResolution::Low);
    logo.OnPostRender(picture.get(), nullptr);
    EXPECT_EQ(CountLogs(LogType::Error, "Mesh or material couldn't be found."), 1u);
    MaterialPreset pass(PhotoPresetResolution::Low);
    pass.OnPostRender(picture.get(), nullptr);
    EXPECT_EQ(CountLogs(LogType::Error, "Material hasn't been set on the MaterialPreset!"), 1u);
    MeshOverlayPreset overlay(PhotoPresetResolution::Low);
    overlay.Mesh = Rectangle(1, 1);
    overlay.OnPostRender(picture.get(), nullptr);
    EXPECT_EQ(CountLogs(LogType::Error, "Mesh or material hasn't been set."), 1u);
    EXPECT_EQ(CountLogs(LogType::Warning), 0u);
    // A sum of zero over the three channels means that none of the three presets left colour in
    // the middle, where the overlay's default alignment would have put its square.
    const Color middle = PixelAt(picture.get(), 256, 256);
    EXPECT_NEAR(middle.r + middle.g + middle.b, 0.0f, 0.01f);
}

TEST_F(PhotoPresetTest, TheMaterialPassCoversTheWholePhotograph) {
    Asset<RenderTexture> picture = Picture(64, 64);
    MaterialPreset pass;
    pass.Material = Material::Create("Unlit/Opaque");
    pass.Material->SetColor(Color(1, 0, 0, 1));
    // Drawn colour = texel × colour: a black picture stays black, so tint a white one.
    Asset<Texture2D> white = Texture2D::Create(4, 4);
    white->SetPixels32(std::vector<Color32>(16, Color32(255, 255, 255, 255)));
    white->Apply();
    Graphics::Blit(white.get(), picture.get());
    pass.OnPostRender(picture.get(), nullptr);
    EXPECT_EQ(CountLogs(LogType::Warning), 1u); // 64 × 64 is not the preset's 1024 × 1024
    // Two opposite corners and the middle show that the pass reaches the edges. Green must drop to
    // 0 because the picture was white before, so red alone would prove nothing.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{32, 32}, std::pair{63, 63}}) {
        const Color pixel = PixelAt(picture.get(), x, y);
        EXPECT_NEAR(pixel.r, 1.0f, 0.01f);
        EXPECT_NEAR(pixel.g, 0.0f, 0.01f);
    }
}

TEST_F(PhotoPresetTest, TheMeshOverlayFollowsItsAnchorPaddingAndCrop) {
    MeshOverlayPreset overlay;
    overlay.Mesh = Rectangle(4, 1);
    // The 1024 pixel width over the mesh's width of 4.
    EXPECT_FLOAT_EQ(overlay.MeshSizeToPhotoRatio(), 256.0f);
    overlay.MeshScale = 0.5f;
    overlay.MeshAlignment = TextAnchor::UpperLeft;
    // Half size 256 × 64 at scale 0.5, padding 0.05 × width on both axes.
    Vector3 at = overlay.GetMeshPosition(overlay.MeshScale);
    EXPECT_NEAR(at.x, 51.2f + 256.0f, 1e-3f);
    EXPECT_NEAR(at.y, 1024.0f - 64.0f - 51.2f, 1e-3f);
    // Cropped, the size follows the mesh: 1024 × 0.5 wide, a quarter of that high.
    overlay.CropToMesh = true;
    // The height follows from the cropped width and the mesh's proportions: 512 × 1 / 4 = 128.
    EXPECT_EQ(overlay.PhotoWidth(), 512);
    EXPECT_EQ(overlay.PhotoHeight(), 128);
    at = overlay.GetMeshPosition(overlay.MeshScale);
    // The padding now comes from the cropped width, 0.05 × 512 = 25.6, while the mesh keeps its
    // half size of 256 × 64. Scaling the mesh from the cropped width too would shrink it a second
    // time.
    EXPECT_NEAR(at.x, 25.6f + 256.0f, 1e-3f);
    EXPECT_NEAR(at.y, 128.0f - 64.0f - 25.6f, 1e-3f);
    // Setting the size sets the stored one, which the crop scales from.
    overlay.SetPhotoWidth(512);
    // Still cropped at scale 0.5, so the stored 512 is reported as 256.
    EXPECT_EQ(overlay.PhotoWidth(), 256);
    // Without a mesh there is nothing to follow: the stored size stands, and no division by zero.
    overlay.Mesh = nullptr;
    // The width set above comes back unscaled, and the height is the original 1024 because setting
    // the width does not touch it.
    EXPECT_EQ(overlay.PhotoWidth(), 512);
    EXPECT_EQ(overlay.PhotoHeight(), 1024);
    // A mesh of zero width is treated like a missing one, since both the pixel ratio and the
    // proportions would divide by that width.
    overlay.Mesh = Rectangle(0, 1);
    EXPECT_EQ(overlay.PhotoWidth(), 512);
}

// The side is 512 × 0.25 = 128 pixels and the padding 0.05 × 512 = 25.6, so the square runs from
// 25.6 to 153.6 on both axes.
TEST_F(PhotoPresetTest, TheMeshOverlayDrawsWithItsOwnMeshAndMaterial) {
    MeshOverlayPreset overlay(PhotoPresetResolution::Low);
    overlay.Mesh = Rectangle(1, 1);
    overlay.Material = Material::Create("Unlit/Opaque");
    overlay.Material->SetColor(Color(0, 0, 1, 1));
    overlay.MeshScale = 0.25f;
    overlay.MeshAlignment = TextAnchor::LowerLeft;
    Asset<RenderTexture> picture = Picture(512, 512);
    overlay.OnPostRender(picture.get(), nullptr);
    // A 128-pixel square held 25.6 pixels from the lower left corner.
    EXPECT_NEAR(PixelAt(picture.get(), 90, 90).b, 1.0f, 0.01f);
    // Pixel 10 falls within the padding and 256 well beyond the square, so both must keep the
    // picture's black.
    EXPECT_NEAR(PixelAt(picture.get(), 10, 10).b, 0.0f, 0.01f);
    EXPECT_NEAR(PixelAt(picture.get(), 256, 256).b, 0.0f, 0.01f);
}

// The camera transform places the pixel point: a moved camera moves the overlay.
TEST_F(PhotoPresetTest, TheCameraTransformAppliesToTheOverlayPosition) {
    // The overlay is centred by default and 128 pixels wide, so it would cover x from 192 to 320.
    // Moving the camera by 100 shifts that to 292 to 420. Pixel 220 lies in the old range but not
    // in the new one, which tells a moved square from an unmoved one.
    MeshOverlayPreset overlay(PhotoPresetResolution::Low);
    overlay.Mesh = Rectangle(1, 1);
    overlay.Material = Material::Create("Unlit/Opaque");
    overlay.MeshScale = 0.25f;
    GameObject* camera = GameObject::Create("Camera");
    camera->GetTransform()->SetPosition(Vector3(100, 0, 0));
    Asset<RenderTexture> picture = Picture(512, 512);
    overlay.OnPostRender(picture.get(), camera->GetTransform());
    EXPECT_NEAR(PixelAt(picture.get(), 356, 256).r, 1.0f, 0.01f);
    EXPECT_NEAR(PixelAt(picture.get(), 220, 256).r, 0.0f, 0.01f);
}

// The inner presets take the multi preset's size, then run in order on the same photograph.
TEST_F(PhotoPresetTest, AMultiPresetSizesAndRunsItsPresetsInOrder) {
    // The inner presets start at High on purpose. If the multi preset did not hand them its own
    // 512 × 512 before running them, each would find a picture of the wrong size and warn.
    MultiPreset multi(PhotoPresetResolution::Low);
    EXPECT_TRUE(multi.Presets().empty());
    auto pass = std::make_shared<MaterialPreset>(PhotoPresetResolution::High);
    pass->Material = Material::Create("Unlit/Opaque");
    auto overlay = std::make_shared<MeshOverlayPreset>(PhotoPresetResolution::High);
    overlay->Mesh = Rectangle(1, 1);
    overlay->Material = Material::Create("Unlit/Opaque");
    overlay->Material->SetColor(Color(0, 0, 1, 1));
    overlay->MeshScale = 0.25f;
    // The list shares ownership with the test's own pointers, so the sizes can still be read from
    // the same objects after the run.
    multi.Presets().push_back(pass);
    multi.Presets().push_back(overlay);
    Asset<RenderTexture> picture = Picture(512, 512);
    multi.OnPostRender(picture.get(), nullptr);
    EXPECT_EQ(std::make_pair(pass->PhotoWidth(), pass->PhotoHeight()), std::make_pair(512, 512));
    EXPECT_EQ(std::make_pair(overlay->PhotoWidth(), overlay->PhotoHeight()), std::make_pair(512, 512));
    EXPECT_EQ(CountLogs(LogType::Warning), 0u);
    // The overlay came after the pass, so it is on top in the middle.
    EXPECT_NEAR(PixelAt(picture.get(), 256, 256).b, 1.0f, 0.01f);
}

} // namespace
