/*
 * Exercises small helpers: a gradient component that builds and colours its own quad mesh,
 * renderer bounds, type lookup by name, and the values kept by field attributes. The component
 * tests create objects in a running engine and call Step so that changed fields reach the mesh.
 * The attribute test needs no engine and uses plain values.
 */
#include "EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/data/Type.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "src/utils/BitMaskAttribute.h"
#include "src/utils/DisableAttribute.h"
#include "src/utils/Gradient.h"
#include "src/utils/MinMaxAttribute.h"
#include "src/utils/RendererExtensions.h"
#include "src/utils/TypeUtil.h"

using Engine::Color32;
using Engine::GameObject;

namespace {

class UtilityComponentTest : public Support::EngineTest {};

TEST_F(UtilityComponentTest, GradientQuadColoursItsCorners) {
    GameObject* object = GameObject::Create("Quad");
    auto* filter = object->AddComponent<Engine::MeshFilter>();
    auto* gradient = object->AddComponent<PelkUtils::Gradient>();
    gradient->From = Engine::Color(1, 0, 0, 1);
    gradient->To = Engine::Color(0, 0, 1, 1);
    gradient->Orientation = PelkUtils::GradientOrientation::Vertical;
    Step();
    Engine::Asset<Engine::Mesh> mesh = filter->SharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Name(), "Gradient");
    EXPECT_EQ(mesh->GetHideFlags(), Engine::HideFlags::HideAndDontSave);
    // The corners run clockwise from the top left: top left, top right, bottom right, bottom left.
    // Both triangles share the diagonal from corner 0 to corner 2. The expected colour lists below
    // depend on this order.
    EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    ASSERT_EQ(mesh->VertexCount(), 4);
    EXPECT_EQ(mesh->Vertices()[0], Engine::Vector3(-0.5f, 0.5f, 0)) << "top left first";
    const Color32 red(255, 0, 0, 255), blue(0, 0, 255, 255);
    // Reads the mesh afresh on each call and converts to Color32, so the comparison is on whole
    // bytes and not on floats.
    auto colours = [&] {
        std::vector<Color32> out;
        for (const auto& c : mesh->Colors())
            out.push_back(Color32(c));
        return out;
    };
    EXPECT_EQ(colours(), (std::vector<Color32>{red, red, blue, blue})) << "vertical: From on top";
    gradient->Orientation = PelkUtils::GradientOrientation::Horizontal;
    Step();
    // Corners 0 and 3 are on the left, hence red first and last. The same mesh handle is read as
    // before, so this also shows that a change of orientation recolours the existing mesh and does
    // not swap in another.
    EXPECT_EQ(colours(), (std::vector<Color32>{red, blue, blue, red})) << "horizontal: From on the left";

    // Tracks whether the mesh object is still alive. The local asset handle stays in scope, yet
    // the mesh is expected to be destroyed along with the component.
    Engine::Ref<Engine::Mesh> meshRef(mesh.get());
    Engine::Object::Destroy(gradient);
    Step();
    EXPECT_FALSE(meshRef) << "the quad's mesh goes with the component";
    EXPECT_EQ(filter->SharedMesh(), nullptr);

    // Adds the component by its registered name, as authored data would, which is why the result
    // has to be cast.
    auto* authored = static_cast<PelkUtils::Gradient*>(
        Engine::TypeRegistry::AddComponent(GameObject::Create("Authored"), "PelkUtils.Gradient"));
    ASSERT_NE(authored, nullptr);
    const Engine::Type* type = Engine::Type::Find("PelkUtils.Gradient");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->FindField("Orientation"), nullptr);
}

TEST_F(UtilityComponentTest, RendererBoundsFallBackToThePosition) {
    GameObject* object = GameObject::Create("Empty");
    object->GetTransform()->SetPosition(Engine::Vector3(3, 4, 5));
    // The object has no mesh filter, so there is no geometry to measure; the bounds collapse to a
    // zero-size box at the transform's position.
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    const Engine::Bounds bounds = PelkUtils::RendererExtensions::GetBounds(*renderer);
    EXPECT_EQ(bounds.center, Engine::Vector3(3, 4, 5));
    EXPECT_EQ(bounds.Size(), Engine::Vector3::Zero());
}

TEST_F(UtilityComponentTest, TypeLookupByFullAndPlainName) {
    EXPECT_EQ(PelkUtils::TypeUtil::GetType(""), nullptr);
    // A plain name that only one registered type has ("Gradient" is also the name of several apps' backdrops).
    const Engine::Type* byFull = PelkUtils::TypeUtil::GetType("PelkUtils.SkyGradient");
    ASSERT_NE(byFull, nullptr);
    // Comparing pointers shows that both spellings reach the same type record, not merely an equal
    // one.
    EXPECT_EQ(PelkUtils::TypeUtil::GetType("SkyGradient"), byFull) << "the game's type is found by its plain name";
    EXPECT_EQ(PelkUtils::TypeUtil::GetType("NoSuchType"), nullptr);
    EXPECT_EQ(PelkUtils::TypeUtil::GetType("NoSuchType"), nullptr) << "a failed lookup is cached";
}

TEST(FieldAttributes, HoldTheirArguments) {
    // Depths are held within 1 to 32, so 40 becomes 32 and 0 becomes 1.
    EXPECT_EQ(PelkUtils::BitMaskAttribute(40).BitDepth, 32);
    EXPECT_EQ(PelkUtils::BitMaskAttribute(0).BitDepth, 1);
    EXPECT_EQ(PelkUtils::BitMaskAttribute(PelkUtils::BitMaskAttribute::Depth::Sixteen).BitDepth, 16);
    // The limits are given in reverse and come out sorted as (2, 5). Float arguments leave
    // IsInteger false, while the integer overload sets it.
    const PelkUtils::MinMaxAttribute range(5.0f, 2.0f);
    EXPECT_EQ(range.Range, Engine::Vector2(2, 5));
    EXPECT_FALSE(range.IsInteger);
    EXPECT_TRUE(PelkUtils::MinMaxAttribute(1, 9).IsInteger);
    const PelkUtils::DisableAttribute disable(nullptr, "IsLocked", 2, true);
    EXPECT_FALSE(disable.IsDisabled(nullptr));
    EXPECT_EQ(disable.Indent, 0) << "the constructors store nothing at run time";
}

} // namespace
