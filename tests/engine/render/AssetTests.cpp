/*
 * Checks how meshes, materials, textures and render textures keep their data: what is derived from
 * it, what is shared or copied, and what happens to bad input. Refused changes leave the old
 * content in place and log an error, while impossible texture sizes throw from the constructor.
 * The three suite names are aliases of one fixture, which supplies the camera, quad, pixel and log
 * helpers. Many checks count log entries, so an additional message from the engine can fail a
 * test.
 */
#include "RenderFixture.h"

#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

#include <stb/stb_image_write.h>

using namespace Engine;

using MeshTest = RenderFixture;
using TextureTest = RenderFixture;
using MaterialTest = RenderFixture;

TEST_F(MeshTest, BoundsFollowTheVerticesAndBadArraysAreRefused) {
    // The bounds are taken per axis, so neither corner has to be a vertex: the minimum takes x -1
    // from the first vertex and y -4 from the third.
    auto mesh = Mesh::Create({{-1, 0, 0}, {3, 2, 0}, {0, -4, 1}}, {0, 1, 2});
    EXPECT_EQ(mesh->GetBounds().Min(), Vector3(-1, -4, 0));
    EXPECT_EQ(mesh->GetBounds().Max(), Vector3(3, 2, 1));

    struct Case {
        const char* what;
        // These run one after another on the same mesh, so each refusal has to leave it intact for
        // the next row.
        std::function<void(Mesh&)> change;
    } refused[] = {
        {"a triangle list not a multiple of 3",
         [](Mesh& m) {
             m.SetTriangles({0, 1});
         }},
        {"an index past the vertices",
         [](Mesh& m) {
             // Three vertices allow the indices 0 to 2, which makes 3 the first one out of range.
             m.SetTriangles({0, 1, 3});
         }},
        {"a negative index",
         [](Mesh& m) {
             m.SetTriangles({0, -1, 2});
         }},
        {"colours of the wrong count", [](Mesh& m) { m.SetColors(std::vector<Color>(2)); }},
        {"uv of the wrong count", [](Mesh& m) { m.SetUV(std::vector<Vector2>(5)); }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        // Without this the errors of earlier rows would add up and the count of one would fail
        // from the second row on.
        ClearLogs();
        c.change(*mesh);
        EXPECT_EQ(CountLogs(LogType::Error), 1u);
        EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 1, 2}));
        EXPECT_TRUE(mesh->Colors().empty());
        EXPECT_TRUE(mesh->UV().empty());
    }
    // Fewer vertices drop the triangles that pointed past them.
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}});
    // With two vertices left, index 2 points past the end, and it belongs to the only triangle.
    EXPECT_TRUE(mesh->Triangles().empty());
}

TEST_F(MeshTest, UnreadableMeshesRefuseAccessButStillDraw) {
    MakeCamera(true);
    MeshRenderer* quad = Quad(Color::Red(), {0, 0, 0});
    const auto& mesh = quad->GetComponent<MeshFilter>()->SharedMesh();
    // Passing true gives up script access to the mesh data. Reading the vertices afterwards
    // returns an empty list and logs, yet the quad still renders red.
    mesh->UploadMeshData(true);
    EXPECT_TRUE(mesh->Vertices().empty());
    EXPECT_GE(CountLogs(LogType::Error, "not readable"), 1u);
    Render();
    EXPECT_EQ(Pixel(50, 50), Red);
}

TEST_F(MeshTest, InstanceMeshesAndMaterialsLeaveTheSharedOnesAlone) {
    MeshRenderer* quad = Quad(Color::Red(), {0, 0, 0});
    auto* filter = quad->GetComponent<MeshFilter>();
    const Asset<Mesh> shared = filter->SharedMesh();
    // The first call gives this filter a mesh of its own, and later calls return that same mesh
    // instead of copying again.
    const Asset<Mesh> own = filter->GetMesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(filter->GetMesh(), own);
    // A quad has four vertices, and a colour list of another length would be refused.
    own->SetColors(std::vector<Color>(4, Color::Blue()));
    EXPECT_EQ(shared->Colors()[0], Color::Red());

    auto material = Material::Create();
    quad->SetSharedMaterial(material);
    // GetMaterial puts a copy in the renderer before the colour changes. That is why
    // SharedMaterial no longer returns the material assigned above, which stays white.
    quad->GetMaterial()->SetColor(Color::Green());
    EXPECT_EQ(material->GetColor(), Color::White());
    EXPECT_NE(quad->SharedMaterial(), material);
}

TEST_F(MaterialTest, PropertiesByNameAndIdAgreeAndHaveDefaults) {
    Material material("Transparent Color");
    EXPECT_TRUE(material.BlendsByAlpha());
    EXPECT_EQ(material.GetColor(), Color::White());
    EXPECT_EQ(material.GetColor("_TintColor"), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(material.GetColor("_Unset"), Color());
    // Asking for an id registers the name but gives no material a value, so HasProperty is still
    // false until SetFloat.
    const int id = Shader::PropertyToID("_Glow");
    EXPECT_EQ(Shader::PropertyToID("_Glow"), id);
    EXPECT_EQ(Shader::IdToName(id), "_Glow");
    EXPECT_FALSE(material.HasProperty(id));
    material.SetFloat("_Glow", 0.75f);
    EXPECT_FLOAT_EQ(material.GetFloat(id), 0.75f);
    EXPECT_TRUE(material.HasProperty("_Glow"));
    auto texture = Texture2D::Create(4, 4);
    material.SetMainTexture(texture);
    EXPECT_EQ(material.GetTexture("_MainTex"), texture);
    // The copy takes over the property values but gets an instance ID of its own.
    Material copy(material);
    EXPECT_FLOAT_EQ(copy.GetFloat("_Glow"), 0.75f);
    EXPECT_NE(copy.GetInstanceID(), material.GetInstanceID());
    EXPECT_FALSE(Material("Unlit/Opaque").BlendsByAlpha());

    MaterialPropertyBlock block;
    EXPECT_TRUE(block.IsEmpty());
    block.SetColor(Shader::PropertyToID("_Color"), Color::Red());
    EXPECT_EQ(block.GetColor("_Color"), Color::Red());
    block.Clear();
    EXPECT_TRUE(block.IsEmpty());
}

TEST_F(TextureTest, PngRoundTripKeepsPixelsOrientationAndAlpha) {
    Texture2D image(3, 2);
    // All six pixels differ, so a flipped row or swapped channel would show. The blue pixel with
    // alpha 0 also proves that colour is kept where nothing is visible.
    const std::vector<Color32> pixels = {{255, 0, 0, 255},  {0, 255, 0, 128}, {0, 0, 255, 0},
                                         {10, 20, 30, 255}, {40, 50, 60, 70}, {255, 255, 255, 255}};
    image.SetPixels32(pixels);
    const std::vector<uint8_t> png = image.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    // A PNG begins with an eight-byte signature whose second byte is the letter P. The size check
    // above keeps this index valid.
    EXPECT_EQ(png[1], 'P');
    auto decoded = Texture2D::FromImageBytes(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Width(), 3);
    EXPECT_EQ(decoded->Height(), 2);
    EXPECT_EQ(decoded->GetPixels32(), pixels);

    Texture2D opaque(2, 1, TextureFormat::RGB24);
    // RGB24 has no alpha channel, so the 0.2 is lost and the pixel reads back fully opaque, before
    // and after the PNG round trip.
    opaque.SetPixel(0, 0, Color(1, 0, 0, 0.2f));
    EXPECT_EQ(Color32(opaque.GetPixel(0, 0)), Color32(255, 0, 0, 255));
    auto rgb = Texture2D::FromImageBytes(opaque.EncodeToPNG());
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->Format(), TextureFormat::RGB24);
    EXPECT_EQ(Color32(rgb->GetPixel(0, 0)), Color32(255, 0, 0, 255));
}

TEST_F(TextureTest, JpegBytesDecodeAndGarbageIsRefused) {
    // A flat grey 8 x 8 JPEG.
    std::vector<uint8_t> grey(8 * 8 * 3, 128);
    std::vector<uint8_t> jpeg;
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(context);
            // stb may deliver the encoded file in several pieces, so each one is appended to the
            // vector passed as context.
            out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &jpeg, 8, 8, 3, grey.data(), 90);
    auto decoded = Texture2D::FromImageBytes(jpeg);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Width(), 8);
    // JPEG is lossy. A tolerance of 0.02 allows about five of the 255 levels.
    EXPECT_NEAR(decoded->GetPixel(3, 3).r, 128.0f / 255.0f, 0.02f);

    const std::vector<uint8_t> garbage = {1, 2, 3, 4, 5};
    EXPECT_EQ(Texture2D::FromImageBytes(garbage), nullptr);
    Texture2D kept(2, 2);
    // A failed load returns false and leaves the existing 2 x 2 texture as it was, where
    // FromImageBytes returns null. Each logs one error.
    EXPECT_FALSE(kept.LoadImage(garbage));
    EXPECT_EQ(kept.Width(), 2);
    EXPECT_EQ(CountLogs(LogType::Error, "not a PNG or JPEG"), 2u);
}

TEST_F(TextureTest, BadSizesAndBlocksAreRefused) {
    EXPECT_THROW(Texture2D(0, 4), ArgumentOutOfRangeException);
    EXPECT_THROW(RenderTexture(4, -1), ArgumentOutOfRangeException);
    Texture2D image(4, 4);
    image.SetPixels(std::vector<Color>(3, Color::Red()));
    // Starting at 3, a block two wide would end at 5 in a texture of 4. It is refused whole, so
    // even pixel (3, 3), which lies inside, is not written. Starting at 2 it ends exactly at 4 and
    // is accepted.
    image.SetPixels(3, 3, 2, 2, std::vector<Color>(4, Color::Red()));
    EXPECT_EQ(CountLogs(LogType::Error), 2u);
    EXPECT_EQ(image.GetPixel(3, 3), Color());
    image.SetPixels(2, 2, 2, 2, std::vector<Color>(4, Color::Red()));
    EXPECT_EQ(image.GetPixel(3, 3), Color::Red());
    EXPECT_EQ(image.GetPixel(1, 1), Color());
    // Reads outside clamp to the edge.
    EXPECT_EQ(image.GetPixel(10, 10), Color::Red());
}

TEST_F(TextureTest, ReadPixelsKeepsOnlyTheOverlapAndSaysSo) {
    auto target = RenderTexture::Create(8, 8);
    // ReadPixels copies from the active render texture, so the target has to be made active first.
    // It is reset at the end because the active target outlives this test's local variable.
    RenderTexture::SetActive(target.get());
    GL::Clear(false, true, Color::Green());
    Texture2D image(4, 4);
    image.ReadPixels(Rect(6, 6, 4, 4), 0, 0); // only 2 x 2 of it lies inside the target
    EXPECT_EQ(CountLogs(LogType::Error, "only the overlap"), 1u);
    // The overlap spans 6 to 8 on both axes and lands at 0 to 2 in the image. Pixel (1, 1) is
    // therefore green, and (2, 2) keeps its initial value.
    EXPECT_EQ(Color32(image.GetPixel(1, 1)), Green);
    EXPECT_EQ(Color32(image.GetPixel(2, 2)), Color32(0, 0, 0, 0));
    RenderTexture::SetActive(nullptr);
}

TEST_F(TextureTest, TemporariesAreReusedAndFreedWhenIdle) {
    auto& render = RenderSubsystem::Current();
    auto a = RenderTexture::GetTemporary(16, 16);
    RenderTexture::ReleaseTemporary(a);
    auto b = RenderTexture::GetTemporary(16, 16);
    EXPECT_EQ(a, b);
    // The released texture is in use again as b, so the same size now needs a second one. With the
    // 32 x 16 one that makes three.
    auto c = RenderTexture::GetTemporary(16, 16);
    EXPECT_NE(c, b);
    auto d = RenderTexture::GetTemporary(32, 16);
    EXPECT_EQ(render.TemporaryCount(), 3u);
    RenderTexture::ReleaseTemporary(b);
    RenderTexture::ReleaseTemporary(c);
    RenderTexture::ReleaseTemporary(d);
    // Released temporaries stay pooled for a while, and twenty steps without use are enough for
    // all of them to be freed.
    Step(20);
    EXPECT_EQ(render.TemporaryCount(), 0u);
    RenderTexture::ReleaseTemporary(RenderTexture::Create(4, 4));
    EXPECT_EQ(CountLogs(LogType::Warning, "did not hand out"), 1u);
}
