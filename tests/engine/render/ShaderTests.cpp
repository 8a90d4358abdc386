#include "RenderFixture.h"

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"

#include <cmath>
#include <optional>

using namespace Engine;

namespace {

// Shaders that move vertices, seen through an orthographic camera of size 1.25: 40 pixels per unit, the world origin
// at pixel (50, 50).
class ShaderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        MakeCamera(true)->SetOrthographicSize(1.25f);
    }

    // A red band of `rows` rows over x in [left, right] and y in [bottom, top]; uv v runs 0 at the bottom to 1 at
    // the top. Tall bands (strips) are cut along their height, wide ones along their width.
    static MeshRenderer* Band(const std::string& shader, float left, float right, float bottom, float top, int rows) {
        std::vector<Vector3> vertices;
        std::vector<Vector2> uv;
        std::vector<int> triangles;
        const bool tall = top - bottom > right - left;
        for (int i = 0; i <= rows; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(rows);
            if (tall) {
                const float y = bottom + (top - bottom) * t;
                vertices.insert(vertices.end(), {{left, y, 0}, {right, y, 0}});
                uv.insert(uv.end(), {{0, t}, {1, t}});
            } else {
                const float x = left + (right - left) * t;
                vertices.insert(vertices.end(), {{x, bottom, 0}, {x, top, 0}});
                uv.insert(uv.end(), {{t, 0}, {t, 1}});
            }
            if (i > 0) {
                const int c = 2 * (i - 1);
                triangles.insert(triangles.end(), {c, c + 1, c + 2, c + 2, c + 1, c + 3});
            }
        }
        GameObject* object = GameObject::Create("Band");
        object->AddComponent<MeshFilter>()->SetSharedMesh(
            Mesh::Create(vertices, triangles, std::vector<Color>(vertices.size(), Color::Red()), uv));
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(Material::Create(shader));
        return renderer;
    }

    // The pixel at a world point.
    Color32 At(float x, float y) { return Pixel(static_cast<int>(50 + x * 40), static_cast<int>(50 + y * 40)); }
};

// A vertical strip of height 1 standing on the origin: with "_Bend" 90 each point at height y turns 90 y degrees
// about the origin and the view axis, so the top comes to lie at (-1, 0); the block's value wins over the material's.
TEST_F(ShaderTest, TheBendShaderTurnsEachVertexByBendTimesItsHeight) {
    struct Case {
        const char* what;
        std::optional<float> material, block;
        bool bent;
    };
    const Case cases[] = {
        {"no bend anywhere", std::nullopt, std::nullopt, false},
        {"90 in the block", std::nullopt, 90.0f, true},
        {"90 in the material", 90.0f, std::nullopt, true},
        {"the block's 0 over the material's 90", 90.0f, 0.0f, false},
        {"a bend that is not a number moves nothing", std::nullopt, std::nanf(""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshRenderer* strip = Band(Shader::BendName, -0.1f, 0.1f, 0, 1, 20);
        if (c.material) strip->SharedMaterial()->SetFloat("_Bend", *c.material);
        if (c.block) {
            MaterialPropertyBlock block;
            block.SetFloat("_Bend", *c.block);
            strip->SetPropertyBlock(block);
        }
        Render();
        EXPECT_EQ(At(0, 0.05f), Red) << "the base stays";
        EXPECT_EQ(At(0, 0.96f), c.bent ? Black : Red) << "straight up";
        EXPECT_EQ(At(-0.96f, 0), c.bent ? Red : Black) << "where a quarter turn puts the top";
        EXPECT_EQ(At(-0.35f, 0.35f), c.bent ? Red : Black) << "halfway up, turned 45 degrees";
        Object::DestroyImmediate(strip->GetGameObject());
    }
}

// The wave shader raises a band by amplitude x sin(2 pi (x / wavelength + phase)), scaled by uv v: the bottom edge
// stays, the top waves; a wavelength of 0 draws it flat.
TEST_F(ShaderTest, TheWaveShaderRaisesTheTopOfABand) {
    struct Case {
        const char* what;
        float wavelength, phase;
        Color32 middleAbove, endsBelow;
    };
    const Case cases[] = {
        {"flat without a wavelength", 0, 0.25f, Black, Red},
        {"crest in the middle", 2, 0.25f, Red, Black},
        {"trough in the middle", 2, 0.75f, Black, Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshRenderer* band = Band(Shader::WaveName, -1, 1, -0.5f, 0, 40);
        MaterialPropertyBlock block;
        block.SetFloat("_Amplitude", 0.25f);
        block.SetFloat("_Wavelength", c.wavelength);
        block.SetFloat("_Phase", c.phase);
        band->SetPropertyBlock(block);
        Render();
        EXPECT_EQ(At(0, 0.15f), c.middleAbove) << "above the flat top in the middle";
        EXPECT_EQ(At(-0.95f, -0.1f), c.endsBelow) << "below the flat top at the left end";
        EXPECT_EQ(At(0, -0.45f), Red) << "the bottom stays";
        Object::DestroyImmediate(band->GetGameObject());
    }
}

TEST_F(ShaderTest, MaterialsHaveTheirShadersProperties) {
    struct Case {
        const char* shader;
        const char* property;
        bool has;
    };
    const Case cases[] = {
        {Shader::BendName, "_Bend", true},      {Shader::BendName, "_Phase", false},
        {Shader::WaveName, "_Amplitude", true}, {Shader::WaveName, "_Wavelength", true},
        {Shader::WaveName, "_Phase", true},     {Shader::WaveName, "_Bend", false},
        {Shader::DefaultName, "_Bend", false},  {"Unlit/Bend Opaque", "_Bend", false},
        {Shader::DefaultName, "_Color", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Material::Create(c.shader)->HasProperty(c.property), c.has) << c.shader << " " << c.property;
}

} // namespace
