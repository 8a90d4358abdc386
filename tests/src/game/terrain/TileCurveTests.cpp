/*
 * Checks the ground curve of a tile: its points and normals, following a master curve, sampling
 * and bounds, and the building and baking of meshes. Most tests use a straight height profile
 * between two anchors, so that expected points can be worked out by hand. A curve reads its master
 * when a point is asked for, which lets chains and loops of masters be set up after the curves
 * exist. The last test bakes through a small generator component and looks at the object and its
 * children afterwards.
 */
#include "EngineTest.h"

#include "src/game/terrain/IGeneratedMesh.h"
#include "src/game/terrain/TileCurve.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <vector>

namespace {

using Aerivo::Terrain::TileCurve;
using Engine::Vector2;

class TileCurveTest : public Support::EngineTest {
public:
    // A curve from a to b whose height follows a straight line (0 at A, 1 at B).
    TileCurve* MakeCurve(Vector2 a, Vector2 b) {
        auto* curve = Engine::GameObject::Create("Curve")->AddComponent<TileCurve>();
        curve->SetAnchorA(a);
        curve->SetAnchorB(b);
        curve->SetCurve(Engine::AnimationCurve::Linear(0, 0, 1, 1));
        return curve;
    }

    // The enumerator starts before its first point, so MoveNext has to succeed before Current is
    // read.
    static std::vector<Vector2> Points(TileCurve* curve, float resolution, Vector2 range) {
        std::vector<Vector2> points;
        auto enumerator = curve->GetPointsEnumerator(resolution, range);
        while (enumerator.MoveNext())
            points.push_back(enumerator.Current());
        return points;
    }
};

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(TileCurveTest, TheEndsAreTheAnchorsAndTOutsideTheCurveClamps) {
    struct Case {
        Vector2 a, b;
    };
    // A rising, a falling and a level curve; the last has both anchors left of and below the
    // origin, so a mixed-up sign would show.
    for (const Case& c : {Case{{-25, 0}, {25, 1}}, Case{{0, 3}, {7, -2}}, Case{{-4, -1}, {-1, -1}}}) {
        TileCurve* curve = MakeCurve(c.a, c.b);
        ExpectNear(curve->PointAt(0), c.a);
        ExpectNear(curve->PointAt(1), c.b);
        ExpectNear(curve->PointAt(-3), c.a);
        ExpectNear(curve->PointAt(1.5f), c.b);
    }
    // The editor's default ease: the same ends, a softer middle.
    auto* eased = Engine::GameObject::Create("Eased")->AddComponent<TileCurve>();
    // These are the anchors of a component nobody has configured, (-25, 0) and (25, 1). At t 0.25
    // a straight line would be at 0.25, and the ease must lie below it.
    ExpectNear(eased->PointAt(0), {-25, 0});
    ExpectNear(eased->PointAt(1), {25, 1});
    ExpectNear(eased->PointAt(0.5f), {0, 0.5f});
    EXPECT_LT(eased->PointAt(0.25f).y, 0.25f);
}

TEST_F(TileCurveTest, ACurveWithAtMostOneKeyReadsAsTheDefaultProfile) {
    auto* fresh = Engine::GameObject::Create("Fresh")->AddComponent<TileCurve>();
    // No key at all and a single key. One key of 0.7 could be read as a constant height, but both
    // count as no profile and fall back to the default. The anchors equal those of the untouched
    // curve, so every difference would come from the profile.
    for (const Engine::AnimationCurve& profile : {Engine::AnimationCurve(), Engine::AnimationCurve{{0.5f, 0.7f}}}) {
        SCOPED_TRACE(profile.Length());
        TileCurve* sparse = MakeCurve({-25, 0}, {25, 1});
        sparse->SetCurve(profile);
        for (float t : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f})
            ExpectNear(sparse->PointAt(t), fresh->PointAt(t));
    }
}

TEST_F(TileCurveTest, AMasterGivesItsEndHeightsPlusTheCurvesOwnHeightAtTheStart) {
    TileCurve* master = MakeCurve({0, 1}, {10, 5});
    TileCurve* curve = MakeCurve({0, 0.5f}, {10, 3});
    curve->SetMasterTileCurve(master);
    // The height is the own baseline, less the own rise times t, plus the master's height. At 0
    // that is 0.5 - 0 + 1 = 1.5, at 1 it is 3 - 2.5 + 5 = 5.5, and halfway 1.75 - 1.25 + 3 = 3.5.
    // The own slope cancels out and only the start height of 0.5 remains.
    ExpectNear(curve->PointAt(0), {0, 1 + 0.5f});
    ExpectNear(curve->PointAt(1), {10, 5 + 0.5f});
    ExpectNear(curve->PointAt(0.5f), {5, 3 + 0.5f});
    // Beyond the ends the baseline and the master's rise clamp, the removal of the own rise does not.
    ExpectNear(curve->PointAt(2), {10, 3 - 2.5f * 2 + 5});
    // Masters chain: a curve on the curve takes the first master's heights.
    TileCurve* third = MakeCurve({0, 0}, {10, -4});
    // This curve starts at 0 and its own fall to -4 is cancelled, so it takes over the 1.5 and 5.5
    // worked out above.
    third->SetMasterTileCurve(curve);
    ExpectNear(third->PointAt(0), {0, 1.5f});
    ExpectNear(third->PointAt(1), {10, 5.5f});
}

TEST_F(TileCurveTest, ALoopOfMastersEndsAtTheCurveMetAgain) {
    TileCurve* a = MakeCurve({0, 0}, {10, 2});
    TileCurve* b = MakeCurve({0, 1}, {10, 5});
    // Each curve now asks the other for its heights. The search has to stop at a curve already
    // met, or it would never come to an end.
    a->SetMasterTileCurve(b);
    b->SetMasterTileCurve(a);
    // Seen from a: b follows a, and a met again counts as without master, so b's ends are a's own (0 and 2) plus
    // b's height 1, and a takes those.
    ExpectNear(a->PointAt(0), {0, 1});
    ExpectNear(a->PointAt(1), {10, 3});
    // Seen from b the same way round: a's ends become b's own (1 and 5), and b adds its height 1.
    ExpectNear(b->PointAt(0), {0, 2});
    ExpectNear(b->PointAt(1), {10, 6});
    TileCurve* self = MakeCurve({0, 0}, {10, 2});
    // The shortest loop: the curve is met again at once, so it reads as if it had no master.
    self->SetMasterTileCurve(self);
    ExpectNear(self->PointAt(0.3f), self->BaselineAt(0.3f));
}

TEST_F(TileCurveTest, NormalsPointUpForACurveRunningLeftToRight) {
    TileCurve* flat = MakeCurve({-5, 0}, {5, 0});
    // The ends are checked as well as the middle, since a slope measured from neighbouring points
    // would have a neighbour outside the curve there.
    ExpectNear(flat->NormalAt(0.5f), {0, 1});
    ExpectNear(flat->NormalAt(0), {0, 1});
    ExpectNear(flat->NormalAt(1), {0, 1});
    TileCurve* slope = MakeCurve({0, 0}, {10, 10});
    // The slope runs along (h, h); a quarter turn to the left gives (-h, h), which points up. Both
    // the followed height and the plain baseline give this normal, as there is no master.
    const float h = std::sqrt(0.5f);
    ExpectNear(slope->NormalAt(0.5f), {-h, h});
    ExpectNear(slope->BaselineNormalAt(0.5f), {-h, h});
}

TEST_F(TileCurveTest, EvenSamplingCoversTheRangeFromStartToEnd) {
    // The anchors form a 30, 40, 50 triangle, which keeps the counts below whole.
    TileCurve* curve = MakeCurve({0, 0}, {30, 40}); // 50 apart
    const std::vector<Vector2> points = Points(curve, 1, {0, 1});
    ASSERT_EQ(points.size(), 50u);
    ExpectNear(points.front(), {0, 0});
    ExpectNear(points.back(), {30, 40});
    // 50 points have 49 gaps between them. Steps of 1/50 would stop short of the far anchor.
    ExpectNear(points[1], curve->PointAt(1.0f / 49.0f));
    // A reversed range is put in order; the ends clamp to the curve.
    const std::vector<Vector2> swapped = Points(curve, 1, {1, 0});
    ASSERT_EQ(swapped.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i)
        ExpectNear(swapped[i], points[i]);
    // The range -2 to 3 is cut down to 0 to 1 before counting, so it gives 50 points and not 250.
    EXPECT_EQ(Points(curve, 1, {-2, 3}).size(), 50u);

    struct Case {
        float resolution;
        Vector2 range;
        size_t count;
    };
    // The count is distance times resolution: 50 * 0.5 = 25, and half the curve at 1 also gives
    // 25. At 0.01 the product is 0.5, yet one point remains. A resolution of 0 or below, or a
    // range without length, gives none.
    const Case cases[] = {{0, {0, 1}, 0},     {1, {0.5f, 0.5f}, 0},    {-1, {0, 1}, 0},
                          {0.5f, {0, 1}, 25}, {1, {0.25f, 0.75f}, 25}, {0.01f, {0, 1}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.resolution << " over " << c.range.x << ".." << c.range.y);
        EXPECT_EQ(Points(curve, c.resolution, c.range).size(), c.count);
    }
    // A single point lies at the range start.
    ExpectNear(Points(curve, 0.01f, {0.5f, 1})[0], curve->PointAt(0.5f));

    // Without a range the whole curve is walked. Once at the end, further calls keep returning
    // false, and only Reset puts the index back to -1, before the first point.
    auto enumerator = curve->GetPointsEnumerator(1);
    while (enumerator.MoveNext()) {
    }
    EXPECT_FALSE(enumerator.MoveNext());
    enumerator.Reset();
    EXPECT_EQ(enumerator.Index(), -1);
    ASSERT_TRUE(enumerator.MoveNext());
    ExpectNear(enumerator.Current(), {0, 0});
}

TEST_F(TileCurveTest, BoundsHoldThePointsInWorldSpaceAtTheObjectsDepth) {
    TileCurve* curve = MakeCurve({-5, 0}, {5, 2});
    // Anchors are relative to the object: x runs from 100 - 5 to 100 + 5 and y from 10 + 0 to 10 +
    // 2. The curve itself is flat in depth, so z is 3 with no thickness.
    curve->GetTransform()->SetPosition({100, 10, 3});
    const Engine::Bounds bounds = curve->CalculateBounds(1);
    EXPECT_NEAR(bounds.Min().x, 95, 1e-4f);
    EXPECT_NEAR(bounds.Max().x, 105, 1e-4f);
    EXPECT_NEAR(bounds.Min().y, 10, 1e-4f);
    EXPECT_NEAR(bounds.Max().y, 12, 1e-4f);
    EXPECT_NEAR(bounds.Size().z, 0, 1e-6f);
    EXPECT_NEAR(bounds.center.z, 3, 1e-6f);
    // A resolution of 0 gives no points. The bounds then shrink to the object's position and do
    // not sit at the world origin.
    const Engine::Bounds none = curve->CalculateBounds(0);
    EXPECT_EQ(none.center, Engine::Vector3(100, 10, 3));
    EXPECT_EQ(none.Size(), Engine::Vector3());
}

TEST_F(TileCurveTest, MeshesTakeColoursOnlyWhenEveryVertexHasOne) {
    const std::vector<Engine::Vector3> vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const auto plain = TileCurve::MakeMesh(vertices, {0, 1, 2}, "Plain");
    EXPECT_EQ(plain->Name(), "Plain");
    EXPECT_TRUE(plain->Colors().empty());
    EXPECT_EQ(plain->GetBounds().Max(), Engine::Vector3(1, 1, 0));
    // A single colour is repeated for each of the three vertices, while a list must already match:
    // the two colours below are dropped as a whole and the mesh comes out uncoloured.
    const auto one = TileCurve::MakeMesh(vertices, {0, 1, 2}, "One", Engine::Color32(10, 20, 30, 255));
    EXPECT_EQ(one->Colors().size(), 3u);
    const auto wrong =
        TileCurve::MakeMesh(vertices, {0, 1, 2}, "Wrong", std::vector<Engine::Color32>(2, Engine::Color32()));
    EXPECT_TRUE(wrong->Colors().empty());
}

// Bakes two meshes, a ground and a hill, unless told to ignore generation.
class TwoMeshGenerator : public Engine::Behaviour, public Aerivo::Terrain::IGeneratedMesh {
public:
    bool ignore = false;
    // Keeps the vertex limit of the last call, so the test can see that the limit given to the
    // bake arrives here.
    int askedVerts = 0;
    Engine::Component* Component() override { return this; }
    std::vector<Engine::Asset<Engine::Mesh>> GenerateMeshes(int maxVerts) override {
        askedVerts = maxVerts;
        const std::vector<Engine::Vector3> vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        return {TileCurve::MakeMesh(vertices, {0, 1, 2}, "Ground"), TileCurve::MakeMesh(vertices, {0, 1, 2}, "Hill")};
    }
    // Shares its name with the static bake on TileCurve, which gets its meshes from
    // GenerateMeshes: the test receives two meshes although this returns none.
    std::vector<Engine::Asset<Engine::Mesh>> RegenerateMeshes() override { return {}; }
    bool MakeReadableMeshes() const override { return false; }
    bool IgnoreMeshGeneration() const override { return ignore; }
};

TEST_F(TileCurveTest, TheBakePutsTheFirstMeshOnTheObjectAndTheOthersOnGeneratedChildren) {
    Engine::GameObject* object = Engine::GameObject::Create("Front");
    auto* filter = object->AddComponent<Engine::MeshFilter>();
    object->AddComponent<Engine::MeshRenderer>()->SetSortingOrder(4);
    auto* generator = object->AddComponent<TwoMeshGenerator>();
    for (const char* name : {"Generated-Old", "Keep"})
        Engine::GameObject::Create(name)->GetTransform()->SetParent(object->GetTransform(), false);

    // The ignored bake runs first because it must leave both children in place, and the real bake
    // afterwards needs the old generated one to clear away.
    generator->ignore = true;
    EXPECT_TRUE(TileCurve::RegenerateMeshes(generator, 600).empty());
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "Front is ignoring mesh generation.  If you want to change that, uncheck "
                                              "Ignore Generation"),
              1u);
    EXPECT_EQ(object->GetTransform()->ChildCount(), 2);

    generator->ignore = false;
    const auto meshes = TileCurve::RegenerateMeshes(generator, 600);
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(generator->askedVerts, 600);
    EXPECT_EQ(filter->SharedMesh(), meshes[0]);
    Engine::Transform* transform = object->GetTransform();
    // The count is 2 as before, but the children differ: the one with the "Generated-" prefix is
    // gone, the other survived, and one was added for the second mesh. Children with that prefix
    // belong to the bake and do not outlast the next one.
    ASSERT_EQ(transform->ChildCount(), 2);
    EXPECT_EQ(transform->GetChild(0)->GetGameObject()->Name(), "Keep");
    Engine::GameObject* hill = transform->GetChild(1)->GetGameObject();
    EXPECT_EQ(hill->Name(), "Generated-Hill");
    EXPECT_EQ(hill->GetComponent<Engine::MeshFilter>()->SharedMesh(), meshes[1]);
    EXPECT_NE(hill->GetComponent<Engine::MeshRenderer>(), nullptr);
    // At local zero the child's mesh lines up with the one on the parent.
    EXPECT_EQ(hill->GetTransform()->LocalPosition(), Engine::Vector3());
}

} // namespace
