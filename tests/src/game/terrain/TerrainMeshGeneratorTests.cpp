/*
 * Checks the generators that turn a TileCurve into strip meshes: ground, road, line and the
 * transitions. Strip makes a curve with a child object, a test adds a generator to that child,
 * sets it up and calls GenerateMeshes with a vertex limit. The generator samples the curve into
 * points and gives each point an upper and a lower vertex, and the mesh names carry the first and
 * last point index. The biome tests call WriteBiomes first, so that the gradients can be found
 * when a generator asks for them.
 */
#include "MapTest.h"

#include "src/game/terrain/BiomeSettings.h"
#include "src/game/terrain/BiomeTransition.h"
#include "src/game/terrain/Ground.h"
#include "src/game/terrain/Line.h"
#include "src/game/terrain/Road.h"
#include "src/game/terrain/TileCurve.h"
#include "src/game/terrain/Transition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace Aerivo::Terrain;
using Engine::GameObject;
using Engine::Mesh;
using Engine::Vector2;
using Meshes = std::vector<Engine::Asset<Mesh>>;

// Keeps the order of the meshes, so comparing the names checks the cuts and the order of the
// strips at once.
std::vector<std::string> Names(const Meshes& meshes) {
    std::vector<std::string> names;
    for (const auto& mesh : meshes)
        names.push_back(mesh->Name());
    return names;
}

class TerrainMeshGeneratorTest : public Support::MapTest {
public:
    // A linear curve from a to b, and a child "Strip" for the generator.
    GameObject* Strip(Vector2 a, Vector2 b) {
        curve = GameObject::Create("Curve")->AddComponent<TileCurve>();
        curve->SetAnchorA(a);
        curve->SetAnchorB(b);
        curve->SetCurve(Engine::AnimationCurve::Linear(0, 0, 1, 1));
        GameObject* strip = GameObject::Create("Strip");
        // The generator finds its curve through the parent, so the child is attached before a test
        // adds the generator to it.
        strip->GetTransform()->SetParent(curve->GetTransform(), false);
        return strip;
    }
    // Biome settings whose Forest ground goes from black to white and whose City ground is red.
    void WriteBiomes() {
        // The three files form a chain: the submodule map names the content folder, the resource
        // map leads from the path BiomeSettings to a guid, and the settings file carries that
        // guid. The guid ending in e0f3 must be the same in the last two.
        Write("Resources/SubmoduleMap.settings", R"({"guid": "0000000000000000000000000000e0f1",
            "type": "PelkCore.Submodules.SubmoduleMap", "fields": {"Elements": [{"SubmoduleName": "Aerivo",
            "SubmodulePath": "Assets/Aerivo", "SubmoduleType": "Aerivo.ContentInfo"}]}})");
        Write("Resources/ResourceMap.settings", R"({"guid": "0000000000000000000000000000e0f2",
            "type": "PelkCore.Resources.ResourceMap", "fields": {"m_Values": [{"AssetPath":
            "Assets/Aerivo/_Resources_/BiomeSettings.settings", "Guid": "0000000000000000000000000000e0f3",
            "AssetBundleName": "", "ResourcePath": "BiomeSettings"}]}})");
        // Arctic is left out on purpose, as a later test needs a biome without an entry. City has
        // a single colour key, so its gradient is red at whatever time it is read.
        WriteSettings("Resources/BiomeSettings.settings", "0000000000000000000000000000e0f3",
                      "Aerivo.Terrain.BiomeSettings", R"("m_Biomes": [
            {"BiomeType": "Forest", "Gradient": {"mode": "Blend", "colorKeys": [{"color": [0, 0, 0], "time": 0},
                {"color": [1, 1, 1], "time": 1}], "alphaKeys": [{"alpha": 1, "time": 0}]}},
            {"BiomeType": "City", "Gradient": {"mode": "Blend", "colorKeys": [{"color": [1, 0, 0], "time": 0}],
                "alphaKeys": [{"alpha": 1, "time": 0}]}}])");
    }

    // The curve made by the latest call of Strip, null before it. Tests may still change its
    // profile or position after adding the generator, because the curve is read when meshes are
    // generated.
    TileCurve* curve = nullptr;
};

// 100 points: a flat curve 100 long sampled once per unit.
TEST_F(TerrainMeshGeneratorTest, StripsAreCutAtTheVertexLimitSharingTheirEdge) {
    auto* road = Strip({0, 0}, {100, 0})->AddComponent<Road>();
    road->SetResolution(1);
    // A limit of 64 gives 31 points, or 62 vertices, per mesh. The next mesh starts at the point
    // where the last one ended, so the cuts fall at 30, 60 and 90, and the rest from 90 to 99 has
    // 10 points. Without the shared point there would be a gap one quad wide.
    const Meshes cut = road->GenerateMeshes(64);
    ASSERT_EQ(cut.size(), 4u);
    EXPECT_EQ(Names(cut),
              (std::vector<std::string>{"Strip-0000-0030", "Strip-0030-0060", "Strip-0060-0090", "Strip-0090-0099"}));
    EXPECT_EQ(cut[0]->VertexCount(), 62);
    // Two vertices per point put the upper vertex of point 30 at index 60.
    EXPECT_EQ(cut[1]->Vertices().front(), cut[0]->Vertices()[60]) << "the second starts at point 30 again";
    EXPECT_EQ(cut[3]->VertexCount(), 2 * 10);

    EXPECT_EQ(Names(road->GenerateMeshes(100000)), (std::vector<std::string>{"Strip-0000-0099"}));
    // A limit below 4 counts as 4, and every mesh still holds a quad.
    const Meshes tiny = road->GenerateMeshes(1);
    EXPECT_EQ(Names(tiny), Names(road->GenerateMeshes(4)));
    // Two points per mesh turn 100 points into 99 meshes of one quad, which is 6 indices.
    ASSERT_EQ(tiny.size(), 99u);
    EXPECT_EQ(tiny[1]->Name(), "Strip-0001-0002");
    for (const auto& mesh : tiny)
        ASSERT_EQ(mesh->Triangles().size(), 6u) << mesh->Name();

    // Upper vertex first; each quad: upper-previous, upper-current, lower-current, lower-current, lower-previous,
    // upper-previous.
    const std::vector<int> first(cut[0]->Triangles().begin(), cut[0]->Triangles().begin() + 12);
    // Point i owns the vertices 2i and 2i + 1, so the first quad uses 0 to 3 and the second 2 to
    // 5. Swapping upper and lower would turn the winding round.
    EXPECT_EQ(first, (std::vector<int>{0, 2, 3, 3, 1, 0, 2, 4, 5, 5, 3, 2}));
    EXPECT_GT(cut[0]->Vertices()[0].y, cut[0]->Vertices()[1].y);
    EXPECT_EQ(cut[0]->GetBounds().Max().x, cut[0]->Vertices()[60].x);
}

TEST_F(TerrainMeshGeneratorTest, NothingIsMadeWithoutACurveOrWithoutPoints) {
    // This object has no parent and so no curve. The result must be an empty list, and the line's
    // length 0.
    GameObject* lonely = GameObject::Create("Lonely");
    EXPECT_TRUE(lonely->AddComponent<Ground>()->GenerateMeshes(100).empty());
    EXPECT_TRUE(lonely->AddComponent<Line>()->GenerateMeshes(100).empty());
    EXPECT_TRUE(lonely->AddComponent<Road>()->GenerateMeshes(100).empty());
    EXPECT_TRUE(lonely->AddComponent<Transition>()->GenerateMeshes(100).empty());
    EXPECT_FLOAT_EQ(lonely->GetComponent<Line>()->GetLength(), 0);

    GameObject* strip = Strip({0, 0}, {10, 0});
    auto* ground = strip->AddComponent<Ground>();
    // A range of no width covers no part of the curve, so there is nothing to build even though a
    // curve exists.
    ground->SetRange({0.5f, 0.5f});
    EXPECT_TRUE(ground->GenerateMeshes(100).empty());
    // Validate takes (0, 0) as unset and widens it to the full range, and it puts reversed ends in
    // order.
    ground->SetRange({0, 0});
    ground->Validate();
    EXPECT_EQ(ground->Range(), Vector2(0, 1));
    ground->SetRange({0.8f, 0.2f});
    ground->Validate();
    EXPECT_EQ(ground->Range(), Vector2(0.2f, 0.8f));

    // The bake puts the first mesh on the generator's own filter.
    ground->Reset();
    const Meshes baked = ground->RegenerateMeshes(100);
    ASSERT_FALSE(baked.empty());
    // Strip adds no MeshFilter, so the one found here comes from the generator.
    EXPECT_EQ(strip->GetComponent<Engine::MeshFilter>()->SharedMesh(), baked[0]);
}

TEST_F(TerrainMeshGeneratorTest, TheGroundReachesBelowTheCurveAndBelowTheLineBetweenItsEnds) {
    // A slope (the line between its ends is the curve itself) and a deep dip (its ends' line lies at 0).
    struct Case {
        Vector2 b;
        Engine::AnimationCurve profile;
        float lowest;
    };
    // The slope is lowest at its start: min(0 - 40, 0 - 20) = -40. The dip falls to -60 halfway
    // and returns to 0, so there the curve decides: min(0 - 40, -60 - 20) = -80.
    const Case cases[] = {{{30, 30}, Engine::AnimationCurve::Linear(0, 0, 1, 1), -40},
                          {{20, -60}, Engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}), -80}};
    for (const Case& c : cases) {
        auto* ground = Strip({0, 0}, c.b)->AddComponent<Ground>();
        curve->SetCurve(c.profile);
        ground->SetResolution(0.5f);
        const Meshes meshes = ground->GenerateMeshes(10000);
        ASSERT_EQ(meshes.size(), 1u);
        const auto& v = meshes[0]->Vertices();
        const size_t n = v.size() / 2;
        ASSERT_GE(n, 3u);
        // The ends are read from the curve and not from the anchors: in the dip anchor B lies at
        // -60, but the profile is back at 0 there, so the curve ends at height 0.
        const float y0 = curve->PointAt(0).y, y1 = curve->PointAt(1).y;
        for (size_t i = 0; i < n; ++i) {
            const float line = y0 + (y1 - y0) * static_cast<float>(i) / static_cast<float>(n - 1);
            EXPECT_FLOAT_EQ(v[2 * i + 1].x, v[2 * i].x);
            // The lower vertex lies straight below the upper one, at least 40 under the line
            // between the ends and at least 20 under the curve itself.
            EXPECT_NEAR(v[2 * i + 1].y, std::min(line - 40, v[2 * i].y - 20), 1e-3f) << "point " << i;
        }
        // The tolerance allows for samples that miss the very bottom of the dip.
        EXPECT_NEAR(meshes[0]->GetBounds().Min().y, c.lowest, 0.5f);
        EXPECT_EQ(Engine::Color32(meshes[0]->Colors().front()), Engine::Color32(0, 255, 0, 255));
    }
}

TEST_F(TerrainMeshGeneratorTest, TheGroundTakesItsBiomesColourForItsDepth) {
    WriteBiomes();
    GameObject* strip = Strip({0, 0}, {4, 0});
    auto* ground = strip->AddComponent<Ground>();
    ground->SetUseBiomeColour(BiomeType::Forest);
    struct Case {
        float z;
        Engine::Color32 colour;
    };
    // A depth from 0 to 50 runs through the whole gradient: 25 reads it at 0.5, which is the
    // middle grey 128, and 80 stays at the end colour.
    for (const Case& c : {Case{0, {0, 0, 0, 255}}, Case{25, {128, 128, 128, 255}}, Case{50, {255, 255, 255, 255}},
                          Case{80, {255, 255, 255, 255}}}) {
        // Moving the curve moves the strip below it, and the generator takes its depth from there.
        curve->GetTransform()->SetPosition({0, 0, c.z});
        const Engine::Color32 colour(ground->GenerateMeshes(1000)[0]->Colors().back());
        EXPECT_NEAR(colour.r, c.colour.r, 1) << "z " << c.z;
        EXPECT_EQ(colour.g, colour.r);
    }
    ground->SetUseVertexColours(false);
    EXPECT_TRUE(ground->GenerateMeshes(1000)[0]->Colors().empty());
    // Forest is still selected here, but with vertex colours off both checks report true.
    EXPECT_TRUE(Ground::DisableVertexColour(*ground));
    EXPECT_TRUE(Ground::DisableBiomeColour(*ground));
}

TEST_F(TerrainMeshGeneratorTest, LinesAreDashedByAWholeNumberOfPeriodsOrSolidWhenTheyCannotBe) {
    // 10 long, 100 points.
    auto* line = Strip({0, 0}, {10, 0})->AddComponent<Line>();
    // 10 units at 10 points each make 100 points, hence 200 vertices and 99 quads when solid.
    line->SetResolution(10);
    struct Case {
        float spacing;
        bool solid;
    };
    // Spacing 2.4 fits 4 times: the period stretches to 2.5, dashes and gaps 1.25 long.
    for (const Case& c : {Case{2.4f, false}, Case{20, true}, Case{0, true}, Case{-1, true}}) {
        line->SetSpacing(c.spacing);
        const Meshes meshes = line->GenerateMeshes(10000);
        ASSERT_EQ(meshes.size(), 1u);
        EXPECT_EQ(meshes[0]->VertexCount(), 200) << "gap points keep their vertices";
        // Gaps leave out triangles, not vertices. Dashes cover half the length, so about 49.5 of
        // the 99 quads remain; the tolerance of 4 takes up dash ends that fall between two points.
        const size_t quads = meshes[0]->Triangles().size() / 6;
        if (c.solid)
            EXPECT_EQ(quads, 99u) << "spacing " << c.spacing;
        else
            EXPECT_NEAR(static_cast<double>(quads), 99.0 / 2, 4) << "spacing " << c.spacing;
    }
    EXPECT_NEAR(line->GetLength(), 10, 1e-3f);
    line->SetSpacing(2.4f);
    // The getter returns the stretched period, 10 / 4 = 2.5, not the 2.4 that was set. A solid
    // line reports infinity.
    EXPECT_NEAR(line->GetSpacing(), 2.5f, 1e-3f);
    line->SetSpacing(20);
    EXPECT_TRUE(std::isinf(line->GetSpacing()));
    // Width across the curve's normal; straight up at the ends.
    const auto solid = line->GenerateMeshes(10000)[0];
    const auto& vertices = solid->Vertices();
    EXPECT_NEAR(vertices[0].y - vertices[1].y, 0.03125f, 1e-5f);
}

TEST_F(TerrainMeshGeneratorTest, ARoadIsABandCentredOnTheCurveAcrossItsNormal) {
    auto* road = Strip({0, 0}, {10, 10})->AddComponent<Road>();
    road->SetResolution(0.3f);
    road->SetWidth(2);
    const auto mesh = road->GenerateMeshes(1000)[0];
    const auto& v = mesh->Vertices();
    // The last pair starts two from the end, with its upper vertex first.
    const size_t last = v.size() - 2;
    EXPECT_NEAR(v[0].y - v[1].y, 2, 1e-4f) << "straight up at the first point";
    EXPECT_NEAR(v[last].x, v[last + 1].x, 1e-4f) << "and at the last";
    // In between across the slope: the pair is 2 apart along (-0.707, 0.707).
    EXPECT_NEAR(v[2].x - v[3].x, -1.4142f, 1e-3f);
    EXPECT_NEAR(v[2].y - v[3].y, 1.4142f, 1e-3f);
    EXPECT_EQ(mesh->Triangles().size(), (v.size() / 2 - 1) * 6);
    EXPECT_EQ(Engine::Color32(mesh->Colors().front()), Engine::Color32(128, 128, 128, 255));
}

TEST_F(TerrainMeshGeneratorTest, ATransitionMakesItsCentralStripOnlyWithAHeightOrTwoDepths) {
    auto* transition = Strip({0, 1}, {10, 3})->AddComponent<Transition>();
    // The curve is about 10.2 long, which at 1.1 points per unit is about 11.2 and gives 12
    // points, 0 to 11.
    transition->SetResolution(1.1f);
    transition->SetPadding({-2, 4});
    struct Case {
        float height, zBelow, zAbove;
        std::vector<std::string> names;
    };
    // With no height and equal depths the strips below and above meet at the curve and leave
    // nothing to fill. A height of 0.5 or depths of 1 and -1 open a gap, and the central strip
    // closes it.
    const Case cases[] = {
        {0, 0, 0, {"Strip-below-0000-0011", "Strip-above-0000-0011"}},
        {0.5f, 0, 0, {"Strip-below-0000-0011", "Strip-above-0000-0011", "Strip-central-0000-0011"}},
        {0, 1, -1, {"Strip-below-0000-0011", "Strip-above-0000-0011", "Strip-central-0000-0011"}},
    };
    for (const Case& c : cases) {
        transition->SetCentralStripHeight(c.height);
        transition->SetOffsetZBelow(c.zBelow);
        transition->SetOffsetZAbove(c.zAbove);
        const Meshes meshes = transition->GenerateMeshes(1000);
        EXPECT_EQ(Names(meshes), c.names);
        if (meshes.size() < 2) continue;
        // The first point at (0, 1): below from the curve down to the lower anchor - 2, above from the curve (+ H)
        // up to the higher anchor + 4.
        const auto& below = meshes[0]->Vertices();
        const auto& above = meshes[1]->Vertices();
        // The curve starts at 1 and the lower anchor is also at 1, so the strip reaches down to 1
        // - 2 = -1. The other one reaches up to 3 + 4 = 7.
        EXPECT_EQ(below[0], Engine::Vector3(0, 1, c.zBelow));
        EXPECT_EQ(below[1], Engine::Vector3(0, -1, c.zBelow));
        EXPECT_EQ(above[0], Engine::Vector3(0, 7, c.zAbove));
        EXPECT_EQ(above[1], Engine::Vector3(0, 1 + c.height, c.zAbove));
        // Both strips are built from the same points, so their index lists match.
        EXPECT_EQ(meshes[0]->Triangles(), meshes[1]->Triangles());
    }
    // Cut together: every strip restarts from the same point.
    transition->SetCentralStripHeight(0);
    // The last case left depths of 1 and -1, which would bring the central strip back.
    transition->SetOffsetZAbove(0);
    transition->SetOffsetZBelow(0);
    // A limit of 10 gives 4 points per mesh, so the cuts fall at 3, 6 and 9. The list runs cut by
    // cut, with below before above in each.
    EXPECT_EQ(Names(transition->GenerateMeshes(10)),
              (std::vector<std::string>{"Strip-below-0000-0003", "Strip-above-0000-0003", "Strip-below-0003-0006",
                                        "Strip-above-0003-0006", "Strip-below-0006-0009", "Strip-above-0006-0009",
                                        "Strip-below-0009-0011", "Strip-above-0009-0011"}));
}

TEST_F(TerrainMeshGeneratorTest, ABiomeTransitionTakesItsBiomesGradients) {
    WriteBiomes();
    auto* transition = Strip({0, 0}, {10, 0})->AddComponent<BiomeTransition>();
    // Switched off first, so that the check further down proves that taking a biome's colours
    // switches them on again.
    transition->SetUseVertexColours(false);
    transition->SetBiome0(BiomeType::City);         // above
    transition->SetBiome1(BiomeType::Forest);       // below
    transition->SetBiomeCentral(BiomeType::Arctic); // no config: stays as it was
    transition->SetCentralStripHeight(1);
    const Meshes meshes = transition->GenerateMeshes(1000);
    ASSERT_EQ(meshes.size(), 3u);
    EXPECT_TRUE(transition->UseVertexColours());
    EXPECT_EQ(transition->ColourAbove().Mode(), PelkUtils::ParameterizedColorMode::Gradient);
    EXPECT_EQ(transition->ColourCentral().Mode(), PelkUtils::ParameterizedColorMode::Constant);
    // The meshes come as below, above, central, so index 1 holds City's red and index 0 Forest's
    // gradient. Here the gradient runs along the curve, unlike the ground's, which is read once
    // for its depth.
    EXPECT_EQ(Engine::Color32(meshes[1]->Colors().front()), Engine::Color32(255, 0, 0, 255));
    EXPECT_EQ(Engine::Color32(meshes[0]->Colors().front()), Engine::Color32(0, 0, 0, 255)) << "Forest's start at t 0";
    EXPECT_EQ(Engine::Color32(meshes[0]->Colors().back()), Engine::Color32(255, 255, 255, 255)) << "and its end at t 1";
    // Arctic has no entry, so the central strip keeps its constant white.
    EXPECT_EQ(Engine::Color32(meshes[2]->Colors().front()), Engine::Color32(255, 255, 255, 255));

    transition->MenuSwapColours();
    // After the swap the lower strip holds City's gradient, which is red at 0.5 as everywhere
    // else.
    EXPECT_EQ(transition->ColourBelow().Gradient().Evaluate(0.5f), Engine::Color(1, 0, 0, 1));
    Engine::Gradient gradient;
    // The two colours become the keys at both ends, and their alpha is carried over too: at 0 it
    // is the first colour's 0.5.
    Transition::SetGradient(gradient, Engine::Color(1, 0, 0, 0.5f), Engine::Color(0, 0, 1, 1));
    EXPECT_EQ(gradient.ColorKeys().size(), 2u);
    EXPECT_NEAR(gradient.Evaluate(0).a, 0.5f, 1e-4f);
}

} // namespace
