/*
 * Loads meshes, textures, materials and templates from real files and checks the resulting
 * objects, or the errors logged when a file is refused. Each test writes its files under the
 * fixture's root, with a guid in a side file or in the template itself, and then loads them by
 * that guid. References between files use the same guids, so one load can pull in another asset.
 * Where a test writes more files after a load, it sets the root again first so that they are
 * indexed.
 */
#include "EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

#include <filesystem>
#include <fstream>

namespace {

// Files below a temporary asset root.
class RenderAssetTypesTest : public Support::EngineTest {
protected:
    // The directory has to exist before a test writes: an ofstream does not create missing folders
    // and fails without throwing, so the files would simply be absent.
    void SetUp() override {
        EngineTest::SetUp();
        m_Root = DataDir() / "assets";
        std::filesystem::create_directories(m_Root);
        Engine::AssetDatabase::SetRoot(m_Root.string());
    }
    // Writes an asset and its side file, for example Tri.mesh and Tri.mesh.meta. The guid is used
    // only when meta is empty; a caller passing its own meta must repeat the guid inside it. Both
    // streams are temporaries that close at the end of their statement, so the files are complete
    // on return.
    void Write(const std::string& path, const std::string& bytes, const std::string& guid, std::string meta = {}) {
        // Binary mode matters for the PNG files, whose bytes include line-feed values that text
        // mode would alter on Windows.
        std::ofstream(m_Root / path, std::ios::binary) << bytes;
        if (meta.empty()) meta = "{\"guid\": \"" + guid + "\"}";
        std::ofstream(m_Root / (path + ".meta")) << meta;
    }
    // Set in SetUp; tests also write templates through it directly, since those carry their guid
    // in their own text and need no side file.
    std::filesystem::path m_Root;
};

TEST_F(RenderAssetTypesTest, MeshFilesHoldOneMeshOrSeveralByLocalId) {
    // Mixes the accepted forms: vertices of two or three numbers, and colours as hex text or as
    // arrays with or without alpha.
    Write("Tri.mesh", R"({"name": "Tri", "vertices": [[0, 0], [0, 1, 2], [1, 0]], "triangles": [0, 1, 2],
                          "colors": ["#FF000080", [0, 1, 0], [0, 0, 1, 0.5]], "uv": [[0, 0], [0, 1], [1, 0]]})",
          "10000000000000000000000000000001");
    // The first mesh states id 7 and the second states none, so the second is reached by its place
    // in the list, 2.
    Write("Set.mesh", R"({"meshes": [{"id": 7, "vertices": [[0, 0], [1, 1], [1, 0]], "triangles": [0, 1, 2]},
                                     {"vertices": [[0, 0], [2, 2], [2, 0]], "triangles": [0, 2, 1]}]})",
          "10000000000000000000000000000002");

    auto tri = Engine::AssetDatabase::LoadAsset<Engine::Mesh>("10000000000000000000000000000001");
    ASSERT_NE(tri, nullptr);
    EXPECT_EQ(tri->Name(), "Tri");
    EXPECT_EQ(tri->Vertices()[1], Engine::Vector3(0, 1, 2));
    EXPECT_EQ(tri->Triangles(), (std::vector<int>{0, 1, 2}));
    // The last hex pair, 80, is 128 of 255.
    EXPECT_NEAR(tri->Colors()[0].a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(tri->Colors()[1], Engine::Color(0, 1, 0, 1));
    EXPECT_EQ(tri->UV()[2], Engine::Vector2(1, 0));
    // The largest x comes from the third vertex and the largest y and z from the second; the
    // two-number vertices count as z = 0.
    EXPECT_EQ(tri->GetBounds().Max(), Engine::Vector3(1, 1, 2));

    auto seven = Engine::AssetDatabase::LoadAsset<Engine::Mesh>("10000000000000000000000000000002", 7);
    auto second = Engine::AssetDatabase::LoadAsset<Engine::Mesh>("10000000000000000000000000000002", 2);
    ASSERT_NE(seven, nullptr);
    ASSERT_NE(second, nullptr);
    // Without a local id the file yields its first mesh, whatever id that one has.
    EXPECT_EQ(Engine::AssetDatabase::LoadAsset<Engine::Mesh>("10000000000000000000000000000002"), seven);
    // A mesh with no name of its own takes the file name and its id.
    EXPECT_EQ(second->Name(), "Set_2");
    EXPECT_EQ(second->Vertices()[1], Engine::Vector3(2, 2, 0));
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(RenderAssetTypesTest, BadMeshFilesAreRefusedWithTheirPathAndReason) {
    // The reason is the part of the logged error that tells this failure from the others; most
    // start with the JSON path of the bad value.
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each entry breaks one rule. In the third, three vertices allow indices 0 to 2, so the 3 at
    // position 2 is refused; in the fourth, both indices are valid but two do not make a triangle.
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {R"({"vertices": [[0, 0], [1]], "triangles": []})", "$.vertices[1]: expected an array of 2 to 3 numbers"},
        {R"({"vertices": [[0, 0], [1, 1], [1, 0]], "triangles": [0, 1, 3]})",
         "$.triangles[2]: expected a vertex index"},
        {R"({"vertices": [[0, 0], [1, 1]], "triangles": [0, 1]})", "not a multiple of 3"},
        {R"({"vertices": [[0, 0]], "colors": ["red"]})", "$.colors[0]: expected \"#RRGGBB\""},
        {R"({"vertices": [[0, 0]], "colors": [[1, 1, 1], [1, 1, 1]]})", "one colour per vertex"},
        {R"({"meshes": [{"id": 1}, {"id": 1}]})", "$.meshes[1].id: 1 is used twice"},
        {R"({"meshes": []})", "$.meshes: expected a non-empty array"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The digit makes each guid unique. With more than ten cases it would take two characters
        // and the guid would become too long.
        const std::string guid = "2000000000000000000000000000000" + std::to_string(n);
        // The increment comes after the guid is built, so file and guid carry the same number.
        const std::string path = "Bad" + std::to_string(n++) + ".mesh";
        Write(path, c.text, guid);
        Engine::AssetDatabase::SetRoot(m_Root.string()); // index the new file
        // The logs are cleared after this, so that only messages from the load itself are counted.
        ClearLogs();
        EXPECT_EQ(Engine::AssetDatabase::LoadAsset<Engine::Mesh>(guid), nullptr);
        EXPECT_EQ(CountLogs(Engine::LogType::Error, "Assets/" + path), 1u);
        EXPECT_EQ(CountLogs(Engine::LogType::Error, c.reason), 1u);
    }
}

TEST_F(RenderAssetTypesTest, ImagesLoadAsTexturesWithTheirImportSettings) {
    auto source = Engine::Texture2D::Create(4, 4);
    // One marked pixel off both the centre and the diagonal exposes a wrong orientation: a
    // vertical flip of the 4 x 4 image would move it to (1, 1), a swap of the axes to (2, 1).
    source->SetPixel(1, 2, Engine::Color(1, 0, 0, 1));
    const std::vector<uint8_t> png = source->EncodeToPNG();
    // The string is built from a range, so zero bytes in the PNG do not cut it short. The import
    // settings travel in the side file, which is why the guid appears there again.
    Write("Dot.png", std::string(png.begin(), png.end()), "30000000000000000000000000000001",
          R"({"guid": "30000000000000000000000000000001", "filterMode": "Point", "wrapMode": "Clamp"})");
    Write("Junk.png", "not an image", "30000000000000000000000000000002");

    auto texture = Engine::AssetDatabase::LoadAsset<Engine::Texture2D>("30000000000000000000000000000001");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Name(), "Dot");
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->GetPixel(1, 2), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(texture->GetFilterMode(), Engine::FilterMode::Point);
    EXPECT_EQ(texture->GetWrapMode(), Engine::TextureWrapMode::Clamp);
    EXPECT_EQ(Engine::AssetDatabase::LoadAsset<Engine::Texture2D>("30000000000000000000000000000002"), nullptr);
    // At least one, because more than one error may name the file.
    EXPECT_GE(CountLogs(Engine::LogType::Error, "Assets/Junk.png"), 1u);
}

// A material file names its shader, colours, numbers and textures; a renderer in a template takes it by guid.
TEST_F(RenderAssetTypesTest, MaterialFilesNameTheirShaderValuesAndTextures) {
    auto source = Engine::Texture2D::Create(4, 4);
    const std::vector<uint8_t> png = source->EncodeToPNG();
    Write("Glow.png", std::string(png.begin(), png.end()), "50000000000000000000000000000001");
    // Covers a colour as an array and as hex text, a texture given by guid, and a null texture,
    // which is accepted and reads back as none.
    Write("Beam.mat", R"({"shader": "Particles/Additive", "colors": {"_Color": [1, 0.5, 0, 0.25], "_Rim": "#00FF00"},
                          "floats": {"_Speed": 2.5}, "textures": {"_MainTex": {"guid": "50000000000000000000000000000001"},
                          "_Mask": null}})",
          "50000000000000000000000000000002");
    // An empty object is a valid material and falls back to the default shader.
    Write("Plain.mat", "{}", "50000000000000000000000000000003");
    std::ofstream(m_Root / "Lamp.template") << R"({
        "guid": "50000000000000000000000000000004",
        "root": {"id": 1, "components": [{"type": "Engine.MeshRenderer", "id": 2,
                 "fields": {"m_SharedMaterial": {"guid": "50000000000000000000000000000002"}}}]}})";
    // Set once all four files are on disk, so that the references among them can be resolved.
    Engine::AssetDatabase::SetRoot(m_Root.string());

    auto beam = Engine::AssetDatabase::LoadAsset<Engine::Material>("50000000000000000000000000000002");
    ASSERT_NE(beam, nullptr);
    // The file has no name entry, so the name comes from Beam.mat.
    EXPECT_EQ(beam->Name(), "Beam");
    EXPECT_EQ(beam->ShaderName(), "Particles/Additive");
    EXPECT_EQ(beam->GetColor(), Engine::Color(1, 0.5f, 0, 0.25f));
    EXPECT_EQ(beam->GetColor("_Rim"), Engine::Color(0, 1, 0, 1));
    // The file does not set this colour; the check pins the half-transparent grey that is read in
    // its place.
    EXPECT_EQ(beam->GetColor("_TintColor"), Engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(beam->GetFloat("_Speed"), 2.5f);
    // Loading the texture by its own guid must give the very object that the material already
    // holds, not a second copy.
    EXPECT_EQ(beam->MainTexture(),
              Engine::AssetDatabase::LoadAsset<Engine::Texture2D>("50000000000000000000000000000001"));
    EXPECT_EQ(beam->GetTexture("_Mask"), nullptr);
    auto plain = Engine::AssetDatabase::LoadAsset<Engine::Material>("50000000000000000000000000000003");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->ShaderName(), Engine::Shader::DefaultName);

    auto lamp = Engine::AssetDatabase::LoadAsset<Engine::GameObject>("50000000000000000000000000000004");
    ASSERT_NE(lamp, nullptr);
    // The template's renderer refers to the material by guid and ends up with the same one loaded
    // above.
    EXPECT_EQ(lamp->GetComponent<Engine::MeshRenderer>()->SharedMaterial(), beam);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(RenderAssetTypesTest, BadMaterialFilesAreRefusedWithTheirPathAndReason) {
    // Gives the wrong-type case below a guid that does exist but belongs to a mesh.
    Write("Clip.mesh", R"({"vertices": [[0, 0]]})", "60000000000000000000000000000001");
    struct Case {
        const char* text;
        const char* reason;
    };
    // The last entry depends on its position: it is number 8, so the loop gives its file the guid
    // ending in 8 that its own texture refers to. Inserting or removing an entry before it breaks
    // that match. The guid starting with 6f belongs to no file written here, and that case checks
    // only the JSON path, not the wording after it.
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"shader": ""})", "$.shader: expected a shader name"},
        {R"({"colors": [1, 1, 1]})", "$.colors: expected an object of values by name"},
        {R"({"colors": {"_Color": [1, 1]}})", "$.colors._Color: expected an array of 3 to 4 numbers"},
        {R"({"floats": {"_Speed": "fast"}})", "$.floats._Speed: expected a number"},
        {R"({"textures": {"_MainTex": "Glow.png"}})", "$.textures._MainTex: expected {\"guid\""},
        {R"({"textures": {"_MainTex": {"guid": "6fffffffffffffffffffffffffffffff"}}})", "$.textures._MainTex: "},
        {R"({"textures": {"_MainTex": {"guid": "60000000000000000000000000000001"}}})",
         "$.textures._MainTex: the asset is not a texture"},
        {R"({"textures": {"_MainTex": {"guid": "70000000000000000000000000000008"}}})", "names itself"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string guid = "7000000000000000000000000000000" + std::to_string(n);
        const std::string path = "Bad" + std::to_string(n++) + ".mat";
        Write(path, c.text, guid);
        Engine::AssetDatabase::SetRoot(m_Root.string());
        ClearLogs();
        EXPECT_EQ(Engine::AssetDatabase::LoadAsset<Engine::Material>(guid), nullptr);
        // At least one rather than exactly one, which leaves room for further messages when a
        // texture reference fails to load.
        EXPECT_GE(CountLogs(Engine::LogType::Error, "Assets/" + path), 1u);
        EXPECT_GE(CountLogs(Engine::LogType::Error, c.reason), 1u);
    }
}

// A template with a camera, a mesh filter naming a mesh file and a renderer: the render components are
// known to the data layer by their full names.
TEST_F(RenderAssetTypesTest, TemplatesHoldRenderComponentsAndMeshReferences) {
    Write("Quad.mesh", R"({"vertices": [[0, 0], [0, 1], [1, 1]], "triangles": [0, 1, 2]})",
          "40000000000000000000000000000001");
    // Fields are keyed by member name; the clear flags are given as the enumerator's name and the
    // mesh as a guid.
    std::ofstream(m_Root / "Kite.template") << R"({
        "guid": "40000000000000000000000000000002",
        "root": {"id": 1, "name": "Kite", "components": [
            {"type": "Engine.Camera", "id": 2, "fields": {"m_Orthographic": true, "m_OrthographicSize": 3,
             "m_ClearFlags": "Depth", "m_Depth": 2, "m_BackgroundColor": "#102030"}},
            {"type": "Engine.MeshFilter", "id": 3, "fields": {"m_SharedMesh": {"guid": "40000000000000000000000000000001"}}},
            {"type": "Engine.MeshRenderer", "id": 4, "fields": {"m_SortingOrder": 5}}]}})";
    Engine::AssetDatabase::SetRoot(m_Root.string());
    auto kite = Engine::AssetDatabase::LoadAsset<Engine::GameObject>("40000000000000000000000000000002");
    ASSERT_NE(kite, nullptr);
    // The loaded object is the template. The checks below read the instance made from it, so they
    // also show that the field values and the mesh reference survive the copy.
    Engine::GameObject* live = Engine::Object::Instantiate(kite.get());
    auto* camera = live->GetComponent<Engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 3.0f);
    EXPECT_EQ(camera->ClearFlags(), Engine::CameraClearFlags::Depth);
    EXPECT_FLOAT_EQ(camera->Depth(), 2.0f);
    ASSERT_NE(live->GetComponent<Engine::MeshFilter>()->SharedMesh(), nullptr);
    EXPECT_EQ(live->GetComponent<Engine::MeshFilter>()->SharedMesh()->VertexCount(), 3);
    EXPECT_EQ(live->GetComponent<Engine::MeshRenderer>()->SortingOrder(), 5);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
    // Looks the asset types up by full name as well, including RenderTexture, for which no test
    // here writes a file.
    for (const char* name : {"Engine.Mesh", "Engine.Material", "Engine.Texture2D", "Engine.RenderTexture"})
        EXPECT_NE(Engine::Type::Find(name), nullptr) << name;
}

} // namespace
