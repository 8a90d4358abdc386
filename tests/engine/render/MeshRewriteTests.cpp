/*
 * Checks that refreshing a mesh with arrays of unchanged length reuses its storage. The test
 * rewrites positions and both colour formats for three frames, compares the global allocation
 * count around the mesh calls, then reads the values back so that a call that did nothing could
 * not pass.
 */
#include "RenderFixture.h"
#include "support/AllocationWatch.h"

#include <vector>

using namespace Engine;

namespace {

using MeshRewriteTest = RenderFixture;

// A per-frame refresh (a ribbon following its curve) rewrites a mesh's vertices and 8-bit colours from its own
// arrays: while the count stays, nothing is allocated, and the mesh holds the new values.
TEST_F(MeshRewriteTest, RewritingVerticesAndColoursOfTheSameCountAllocatesNothing) {
    if (!Support::AllocationWatch::Available()) GTEST_SKIP() << "the allocator belongs to the sanitizer";
    constexpr size_t Count = 48;
    auto mesh = Mesh::Create(std::vector<Vector3>(Count), {0, 1, 2}, std::vector<Color>(Count));
    std::vector<Vector3> vertices(Count);
    std::vector<Color32> colours(Count);
    std::vector<Color> floatColours(Count);
    // A copied vector must raise the count first; otherwise a difference of zero further down
    // would prove nothing.
    const uint64_t probe = Support::AllocationWatch::Count();
    const std::vector<Vector3> copy(vertices);
    ASSERT_GT(Support::AllocationWatch::Count(), probe) << "the counter sees what is allocated";
    for (int frame = 1; frame <= 3; ++frame) {
        for (size_t i = 0; i < Count; ++i) {
            vertices[i] = {static_cast<float>(i), static_cast<float>(frame), 0};
            colours[i] = Color32(static_cast<uint8_t>(i), static_cast<uint8_t>(frame), 0, 255);
            floatColours[i] = colours[i];
        }
        // Taken after the arrays are filled, so only the mesh calls lie between the two readings.
        const uint64_t before = Support::AllocationWatch::Count();
        mesh->SetVertices(vertices);
        mesh->SetColors(colours);
        mesh->RecalculateBounds();
        mesh->SetColors(floatColours);
        EXPECT_EQ(Support::AllocationWatch::Count() - before, 0u) << "frame " << frame;
        EXPECT_EQ(mesh->Vertices()[Count - 1], Vector3(static_cast<float>(Count - 1), static_cast<float>(frame), 0));
        // Index 7 went from 8-bit to float and back to 8-bit, and must come out unchanged.
        EXPECT_EQ(Color32(mesh->Colors()[7]), Color32(7, static_cast<uint8_t>(frame), 0, 255));
        EXPECT_EQ(mesh->Triangles().size(), 3u);
    }
    // Each frame writes its number into y, so the top is 3 after the last one; an older value
    // would mean the bounds were not recalculated.
    EXPECT_EQ(mesh->GetBounds().Max().y, 3.0f);
}

} // namespace
