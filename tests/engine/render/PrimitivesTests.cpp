/*
 * Checks the quad primitive twice: first as data, through its shared mesh, renderer bounds and
 * collider, then as pixels drawn by a camera. The bounds and ray numbers in the first test depend
 * on the position and scale set midway through it.
 */
#include "RenderFixture.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"

using namespace Engine;

using PrimitivesTest = RenderFixture;

TEST_F(PrimitivesTest, QuadHasItsMeshBoundsDefaultMaterialAndCollider) {
    GameObject* quad = Primitives::CreatePrimitive(PrimitiveType::Quad);
    EXPECT_EQ(quad->Name(), "Quad");
    const Mesh* mesh = quad->GetComponent<MeshFilter>()->SharedMesh().get();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->VertexCount(), 4);
    EXPECT_EQ(mesh->Triangles().size(), 6u);
    EXPECT_EQ(mesh->UV().size(), 4u);
    EXPECT_EQ(mesh->GetBounds().center, Vector3::Zero());
    EXPECT_EQ(mesh->GetBounds().extents, Vector3(0.5f, 0.5f, 0.0f));
    auto* renderer = quad->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->SharedMaterial(), Material::DefaultVertexColor());
    // Compares raw pointers, so a second quad with an equal but separate mesh would fail.
    EXPECT_EQ(Primitives::CreatePrimitive(PrimitiveType::Quad)->GetComponent<MeshFilter>()->SharedMesh().get(), mesh)
        << "quads share one mesh";

    // Placed and scaled as the flash covers the view: the renderer's half-size follows the scale.
    quad->GetTransform()->SetPosition({1, 2, 3});
    quad->GetTransform()->SetLocalScale({4, 2, 1});
    // Half sizes 0.5 times scale 4 and 2 give 2 and 1; the flat z stays 0 at any scale.
    const Bounds world = renderer->GetBounds();
    EXPECT_EQ(world.center, Vector3(1, 2, 3));
    EXPECT_EQ(world.extents, Vector3(2, 1, 0));

    auto* collider = quad->GetComponent<MeshCollider>();
    ASSERT_NE(collider, nullptr);
    RaycastHit hit;
    // The quad now spans x from -1 to 3 and y from 1 to 3 at z = 3. A ray from z = -7 therefore
    // hits after 10 units at x = 2.5, misses at x = 3.5, and falls short with a limit of 5.
    ASSERT_TRUE(collider->Raycast({2.5f, 2.5f, -7}, {0, 0, 1}, hit, 100.0f)) << "inside the scaled quad";
    EXPECT_EQ(hit.collider, collider);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 3.0f, 1e-4f);
    EXPECT_FALSE(collider->Raycast({3.5f, 2.5f, -7}, {0, 0, 1}, hit, 100.0f)) << "past its right edge";
    EXPECT_FALSE(collider->Raycast({2.5f, 2.5f, -7}, {0, 0, 1}, hit, 5.0f)) << "beyond the distance";
}

TEST_F(PrimitivesTest, QuadDrawsWhiteWithTheDefaultMaterial) {
    MakeCamera(true);
    GameObject* quad = Primitives::CreatePrimitive(PrimitiveType::Quad);
    quad->GetTransform()->SetLocalScale({2, 2, 1});
    Render();
    // The quad is 2 units wide and lights 20 pixels, so this view shows 10 pixels per unit.
    EXPECT_EQ(CountLit(50), 20);
    EXPECT_EQ(Pixel(50, 50), Color32(255, 255, 255, 255));
}
