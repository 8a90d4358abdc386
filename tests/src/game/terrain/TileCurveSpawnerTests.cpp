/*
 * Checks how props are spread along a tile's curve, from the interval arithmetic up to finished
 * props in a scene. The first tests call static functions on plain lists of free stretches, given
 * as shares t from 0 to 1 of the curve. The others build a tile, attach a spawner to it, run its
 * generate routine with a fixed seed and read the transforms of the resulting props. Expected
 * values come either from geometry worked by hand or from a second generator with the same seed
 * that repeats the draws. That second way depends on the order of the draws, so a spawner that
 * draws one value more, or in another order, fails here even if its layouts look fine.
 */
#include "TileSpawnerTestSupport.h"

#include "src/game/terrain/WorldController.h"

#include "engine/core/RandomGenerator.h"
#include "engine/core/math/Mathf.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Aerivo::Terrain::BiomeType;
using Aerivo::Terrain::SpawnableConfig;
using Aerivo::Terrain::TileCurveSpawner;
using Aerivo::Terrain::WorldController;
using Engine::Vector2;
using Engine::Vector3;
using Intervals = std::vector<Vector2>;

// The ASSERT on the size leaves only this helper, which keeps the loop from indexing past the
// shorter list; the caller still goes on to its next case.
void ExpectIntervals(const Intervals& actual, const Intervals& expected, const char* label) {
    ASSERT_EQ(actual.size(), expected.size()) << label;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-6f) << label << " [" << i << "]";
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-6f) << label << " [" << i << "]";
    }
}

TEST(TileCurveSpawnerIntervalsTest, ExcludeRangeCutsSplitsAndRemoves) {
    struct Case {
        const char* label;
        Intervals before;
        Vector2 exclusion;
        Intervals after;
    };
    // Each row gives the free stretches, the range to take out and what must remain. For "split",
    // taking 0.4 to 0.6 out of 0 to 1 leaves 0 to 0.4 and 0.6 to 1, and the reversed range 0.6 to
    // 0.4 must give the same. An exclusion of zero length or one that only touches an end changes
    // nothing. Leftovers of 0.000004 at either end count as nothing, so that no sliver stays
    // behind as a stretch.
    const Case cases[] = {
        {"cut at 0", {{0, 1}}, {-0.2f, 0.3f}, {{0.3f, 1}}},
        {"cut at 1", {{0, 1}}, {0.8f, 1.5f}, {{0, 0.8f}}},
        {"split", {{0, 1}}, {0.4f, 0.6f}, {{0, 0.4f}, {0.6f, 1}}},
        {"reversed ends", {{0, 1}}, {0.6f, 0.4f}, {{0, 0.4f}, {0.6f, 1}}},
        {"spans two", {{0, 0.4f}, {0.6f, 1}}, {0.3f, 0.7f}, {{0, 0.3f}, {0.7f, 1}}},
        {"covers one", {{0, 0.2f}, {0.3f, 0.5f}, {0.6f, 1}}, {0.25f, 0.55f}, {{0, 0.2f}, {0.6f, 1}}},
        {"equal within 0.00001", {{0.2f, 0.5f}}, {0.200004f, 0.499996f}, {}},
        {"zero length", {{0, 1}}, {0.5f, 0.5f}, {{0, 1}}},
        {"outside", {{0.2f, 0.5f}}, {0.6f, 0.9f}, {{0.2f, 0.5f}}},
        {"touching", {{0.2f, 0.5f}}, {0.5f, 0.9f}, {{0.2f, 0.5f}}},
    };
    for (const Case& c : cases) {
        // ExcludeRange edits the list it is given, so each case works on a copy of the constant
        // table row.
        Intervals intervals = c.before;
        TileCurveSpawner::ExcludeRange(intervals, c.exclusion);
        ExpectIntervals(intervals, c.after, c.label);
    }
}

TEST(TileCurveSpawnerIntervalsTest, SpawnPositionsKeepHalfTheWidthInsideALongEnoughInterval) {
    const Intervals intervals{{0, 0.2f}, {0.5f, 1}};
    // The result is the centre of a prop pushed against the left end of the first stretch that
    // holds it. Width 0.1 fits in 0 to 0.2 and gives 0 + 0.05. Width 0.3 does not fit there, so it
    // goes to 0.5 + 0.15 = 0.65. Width 0.6 fits in neither, and -1, which is no valid t, reports
    // that.
    EXPECT_FLOAT_EQ(TileCurveSpawner::GetFirstSpawnX(intervals, 0.1f), 0.05f);
    EXPECT_FLOAT_EQ(TileCurveSpawner::GetFirstSpawnX(intervals, 0.3f), 0.65f);
    EXPECT_EQ(TileCurveSpawner::GetFirstSpawnX(intervals, 0.6f), -1.0f);
    // With no stretch left, even a prop of width 0 finds no place. The packed and overlap-free
    // runs below end on this kind of answer.
    EXPECT_EQ(TileCurveSpawner::GetFirstSpawnX({}, 0.0f), -1.0f);

    // Only 0.5 to 1 can hold a width of 0.3. Half the width, 0.15, stays clear of both ends, so
    // centres lie between 0.65 and 0.85 whatever the seed.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        Engine::RandomGenerator random(seed);
        const float t = TileCurveSpawner::GetRandomSpawnX(random, intervals, 0.3f);
        ASSERT_GE(t, 0.65f) << seed;
        ASSERT_LE(t, 0.85f) << seed;
    }
    // The draw maps onto the running sum of the intervals long enough: the first draw of seed 1 here.
    Engine::RandomGenerator probe(1);
    // With width 0 both stretches count, and their lengths add up to 0.2 + 0.5 = 0.7. A value up
    // to 0.2 falls in the first one. Beyond that the rest is measured from 0.5, so 0.3 becomes 0.5
    // + 0.1 = 0.6.
    const float r = 0.7f * probe.NextValue();
    Engine::RandomGenerator random(1);
    const float expected = r <= 0.2f ? r : 0.5f + (r - 0.2f);
    EXPECT_FLOAT_EQ(TileCurveSpawner::GetRandomSpawnX(random, intervals, 0.0f), expected);

    // Nothing long enough: -1, after exactly one draw.
    Engine::RandomGenerator none(5);
    // Seeded like the generator under test and advanced by one value, so that equal states prove
    // how far the failing call moved the stream.
    Engine::RandomGenerator oneDraw(5);
    (void)oneDraw.NextValue();
    EXPECT_EQ(TileCurveSpawner::GetRandomSpawnX(none, intervals, 0.6f), -1.0f);
    EXPECT_EQ(none.GetState(), oneDraw.GetState());
    EXPECT_EQ(TileCurveSpawner::GetRandomSpawnX(none, {}, 0.0f), -1.0f);
}

// Adds nothing to the shared fixture; the separate name groups these tests and gives them its
// helpers for tiles, entries and spawners.
class TileCurveSpawnerTest : public SpawnTest::SpawnerTest {};

TEST_F(TileCurveSpawnerTest, BoundsJoinEveryRendererInactiveOnesIncluded) {
    Engine::GameObject* root = Engine::Object::Instantiate(Prop(BoxGuid).get(), Vector3(2, 1, 0), {});
    // The box is 1 wide and stands on its origin, so at (2, 1) it starts at x 1.5 and its bottom
    // is at y 1.
    EXPECT_EQ(TileCurveSpawner::GetBounds(root).Min(), Vector3(1.5f, 1, 0));
    Engine::GameObject* hidden = Engine::Object::Instantiate(Prop(SunkGuid).get(), root->GetTransform());
    // Local (3, 0, 0) under the root at (2, 1, 0) is (5, 1, 0) in the world. The second prop
    // reaches 1 to each side and 0.5 up and down, which gives x 4 to 6 and y 0.5 to 1.5. Joined
    // with the box, the lowest y comes from the hidden prop and the highest, 2, from the box.
    hidden->GetTransform()->SetLocalPosition(Vector3(3, 0, 0));
    hidden->SetActive(false);
    const Engine::Bounds both = TileCurveSpawner::GetBounds(root);
    EXPECT_EQ(both.Min(), Vector3(1.5f, 0.5f, 0));
    EXPECT_EQ(both.Max(), Vector3(6, 2, 0));

    // Without a renderer there is nothing to join, and the bounds shrink to a point at the
    // object's position. Code that reads a width from them gets 0.
    Engine::GameObject* empty = Engine::GameObject::Create("Empty");
    empty->GetTransform()->SetPosition(Vector3(4, 5, 6));
    const Engine::Bounds none = TileCurveSpawner::GetBounds(empty);
    EXPECT_EQ(none.center, Vector3(4, 5, 6));
    EXPECT_EQ(none.Size(), Vector3::Zero());
}

TEST_F(TileCurveSpawnerTest, SameSeedAndStateGiveTheSamePropsDrawnInTheStatedOrder) {
    MakeTile({-5, 0}, {5, 0});
    // Scaling, mirroring and rotation are all switched on, so that each optional draw takes part
    // in the order being checked.
    SpawnableConfig entry = Entry(BoxGuid);
    entry.AllowScaling = true;
    entry.AllowRandomFlipX = true;
    entry.RandomRotationRange = Vector2(-30, 30);
    TileCurveSpawner* spawner = CurveSpawner(Set({entry}), 1);
    spawner->SetSpawnScaleRange({0.5f, 1.5f});
    spawner->StartRoutine(spawner->GenerateTile(false, 77));
    ASSERT_EQ(Props(spawner).size(), 1u);
    EXPECT_EQ(spawner->TileRandomSeed(), 77);

    // Count, entry, scale, position, vertical offset, mirror, rotation.
    Engine::RandomGenerator random(77);
    // These calls must mirror the spawner's own, one for one and in the same order, because they
    // share one stream. The integer upper bound is exclusive: a range of 1 to 2 can only give 1,
    // and 1 to 101 gives 1 to 100.
    EXPECT_EQ(WorldController::RandomRange(random, 1, 2), 1);
    EXPECT_EQ(WorldController::RandomRange(random, 1, 101) >= 1, true);
    const float scale = WorldController::RandomRange(random, 0.5f, 1.5f);
    // The whole curve is free and the entry has no width, so the raw value is t itself. It maps to
    // x as -5 + 10 * t: 0.25 would land at -2.5.
    const float t = random.NextValue();
    // No offset range is set in this test, so the draw spans -3 to 0. The ground is flat at height
    // 0, which makes the offset the prop's height.
    const float offset = WorldController::RandomRange(random, -3.0f, 0.0f);
    const bool mirrored = WorldController::RandomRange(random, 0, 2) == 1;
    const float angle = WorldController::RandomRange(random, -30.0f, 30.0f);

    const Engine::Transform* prop = Props(spawner)[0];
    EXPECT_NEAR(prop->Position().x, -5 + 10 * t, 1e-4f);
    EXPECT_NEAR(prop->Position().y, offset, 1e-4f);
    EXPECT_EQ(prop->LocalScale(), Vector3(scale, scale, scale));
    // The rotation stays within 30 degrees and cannot turn the right axis past vertical, so a
    // negative x can only come from mirroring.
    EXPECT_EQ(prop->Right().x < 0, mirrored) << "mirrored props turn their right axis to -x";
    EXPECT_NEAR(prop->Up().y, std::cos(angle * Engine::Mathf::Deg2Rad), 1e-4f);
    EXPECT_GT(prop->Up().y, 0.0f) << "a mirrored prop stays upright";

    // A rebuild with the same seed and set state repeats the props.
    const std::vector<Vector3> first{prop->Position(), prop->Up(), prop->Right()};
    // A larger count gives the comparison some substance: with at least 8 props required, two
    // empty layouts could not pass as equal.
    spawner->SetSpawnCountMin(8);
    spawner->SetSpawnCountMax(12);
    spawner->StartRoutine(spawner->GenerateTile(false, 5));
    std::vector<Vector3> layout;
    for (const Engine::Transform* p : Props(spawner))
        layout.push_back(p->Position());
    // The positions of the first run were copied out before this call, since Props is read anew
    // after each run.
    spawner->StartRoutine(spawner->GenerateTile(false, 5));
    std::vector<Vector3> again;
    for (const Engine::Transform* p : Props(spawner))
        again.push_back(p->Position());
    EXPECT_EQ(layout, again);
    EXPECT_GE(layout.size(), 8u);
}

TEST_F(TileCurveSpawnerTest, CountMaxBelowMinMinusOneTriesExactlyMinWithoutADraw) {
    MakeTile({-5, 0}, {5, 0});
    TileCurveSpawner* spawner = CurveSpawner(Set({Entry(BoxGuid)}), 3);
    // The minimum is 3 and the maximum 1. The minimum wins, and no random value is spent on the
    // count, which shifts the following draws one place forward.
    spawner->SetSpawnCountMax(1);
    // An offset of 0 keeps the props on the ground, so that the test is about count and position
    // alone.
    spawner->SetSpawnOffsetRangeY({0, 0});
    spawner->StartRoutine(spawner->GenerateTile(false, 9));
    ASSERT_EQ(Props(spawner).size(), 3u);
    // The first draw went to the entry, the second to the position.
    Engine::RandomGenerator random(9);
    (void)WorldController::RandomRange(random, 1, 101);
    EXPECT_NEAR(Props(spawner)[0]->Position().x, -5 + 10 * random.NextValue(), 1e-4f);
}

// Packing places centres without gaps beyond the spacing. The first prop takes t 0 to 0.25, so its
// centre is at 0.125, which is x -3.75; each further one is 2.5 to the right.
TEST_F(TileCurveSpawnerTest, PackedPropsLineUpFromTheLeftAndTheRunEndsWhenNothingFits) {
    MakeTile({-5, 0}, {5, 0});
    struct Case {
        Vector2 range;
        std::vector<float> xs;
    };
    // Width 2 and spacing 0.5 on a curve 10 wide: each prop takes 0.25 of t.
    const Case cases[] = {
        {{0, 1}, {-3.75f, -1.25f, 1.25f, 3.75f}}, // the stretch is used up
        {{0, 0.9f}, {-3.75f, -1.25f, 1.25f}},     // 1.5 left: no entry fits 1.5 - 0.5
        {{0.1f, 0.3f}, {}},                       // too short for one
    };
    for (const Case& c : cases) {
        // Ten tries are allowed, more than any row can hold, so it is the lack of room that ends
        // the run and not the count.
        TileCurveSpawner* spawner = CurveSpawner(Set({Entry(BoxGuid, 2.0f)}), 10);
        spawner->SetPreventOverlapX(true);
        spawner->SetPack(true);
        spawner->SetPackSpacing(0.5f);
        // For 0 to 0.9, three props use 0.75 and leave 0.15, which is 1.5 units. For 0.1 to 0.3
        // there are 2 units, and without the spacing 1.5, less than the width of 2.
        spawner->SetSpawnRangeX(c.range);
        spawner->StartRoutine(spawner->GenerateTile(false, 3));
        std::vector<float> xs;
        for (const Engine::Transform* prop : Props(spawner))
            xs.push_back(prop->Position().x);
        ASSERT_EQ(xs.size(), c.xs.size()) << c.range.y;
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], c.xs[i], 1e-4f) << c.range.y;
        // Removed at once, so that the next case starts without this spawner and its props.
        Engine::Object::DestroyImmediate(spawner->GetGameObject());
    }
}

TEST_F(TileCurveSpawnerTest, OverlapPreventionSkipsWhatDoesNotFit) {
    MakeTile({-5, 0}, {5, 0});
    // A prop 6 wide fits once on a curve 10 wide; one wider than the whole stretch never.
    for (const float width : {6.0f, 12.0f}) {
        // Six tries each. Once a prop 6 wide is placed, 4 units remain in total, so another cannot
        // fit however the first one lies. Width 12 exceeds the 10 units from the start.
        TileCurveSpawner* spawner = CurveSpawner(Set({Entry(BoxGuid, width)}), 6);
        spawner->SetPreventOverlapX(true);
        spawner->StartRoutine(spawner->GenerateTile(false, 11));
        EXPECT_EQ(Props(spawner).size(), width < 10 ? 1u : 0u) << width;
        Engine::Object::DestroyImmediate(spawner->GetGameObject());
    }
    // The skipped tries go on: a narrow entry still finds room after wide ones fail, and props never overlap.
    SpawnableConfig narrow = Entry(SunkGuid, 0.5f);
    TileCurveSpawner* spawner = CurveSpawner(Set({Entry(BoxGuid, 6.0f), narrow}), 20);
    spawner->SetPreventOverlapX(true);
    spawner->StartRoutine(spawner->GenerateTile(false, 4));
    int wide = 0;
    int small = 0;
    std::vector<Vector2> taken;
    for (const Engine::Transform* prop : Props(spawner)) {
        // rfind with position 0 is a starts-with test, which still works when an instance's name
        // carries something after the template's name.
        const bool isWide = prop->GetGameObject()->Name().rfind("Box", 0) == 0;
        (isWide ? wide : small) += 1;
        // Half of the widths given in the entries, 6 and 0.5. The overlap rule goes by these and
        // not by the size of the rendered prop.
        const float half = isWide ? 3.0f : 0.25f;
        const float x = prop->Position().x;
        // Two spans are apart if one ends before the other begins. Touching is allowed, and 1e-4
        // absorbs rounding.
        for (const Vector2& other : taken)
            EXPECT_TRUE(x + half <= other.x + 1e-4f || x - half >= other.y - 1e-4f) << x;
        taken.push_back({x - half, x + half});
    }
    // The exact 1 holds for this seed. Narrow props drawn first could split the stretch so that 6
    // units no longer fit: one in the middle leaves 4.75 on each side.
    EXPECT_EQ(wide, 1);
    EXPECT_GE(small, 2);

    // Without a width the run ends at its first failure to find room, which only an exhausted stretch gives.
    SpawnableConfig full = Entry(BoxGuid, 10.0f);
    // This entry is as wide as the curve. Props without a width take nothing away, so it still
    // fits whenever it is drawn, and after it no stretch is left even for a width of 0.
    full.MaximumSpawnsPerTile = 1;
    TileCurveSpawner* ending = CurveSpawner(Set({full, Entry(SunkGuid)}), 10);
    ending->SetPreventOverlapX(true);
    ending->StartRoutine(ending->GenerateTile(false, 8));
    const auto props = Props(ending);
    ASSERT_FALSE(props.empty());
    // The starts-with test must be true for the last prop and false for those before it. That also
    // requires the full-width entry to have been drawn within the ten tries.
    for (size_t i = 0; i < props.size(); ++i)
        EXPECT_EQ(props[i]->GetGameObject()->Name().rfind("Box", 0) == 0, i + 1 == props.size())
            << "nothing follows the prop that used up the stretch";
}

TEST_F(TileCurveSpawnerTest, AlignToCurveStandsPerpendicularAlsoWhenMirrored) {
    struct Case {
        Vector2 b;
        bool mirror;
        Vector3 up;
    };
    // Each part of a unit vector at 45 degrees. Ground rising by 10 over 10 runs along (d, d), so
    // its normal is (-d, d); falling ground has (d, d).
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {{5, 0}, false, {0, 1, 0}},
        {{5, 10}, false, {-d, d, 0}},
        {{5, 10}, true, {-d, d, 0}},
        {{5, -10}, true, {d, d, 0}},
    };
    for (const Case& c : cases) {
        MakeTile({-5, 0}, c.b);
        SpawnableConfig entry = Entry(BoxGuid);
        // Alignment takes the up axis from the curve. The mirrored rows expect the same up axis as
        // unmirrored ones, because a mirrored prop that leaned the other way would stick out of
        // the slope.
        entry.AlignToCurve = true;
        entry.AllowRandomFlipX = c.mirror;
        TileCurveSpawner* spawner = CurveSpawner(Set({entry}), 12);
        spawner->StartRoutine(spawner->GenerateTile(false, 21));
        bool sawMirrored = false;
        for (const Engine::Transform* prop : Props(spawner)) {
            const Vector3 up = prop->Up();
            EXPECT_NEAR(up.x, c.up.x, 1e-4f) << c.b.y;
            EXPECT_NEAR(up.y, c.up.y, 1e-4f) << c.b.y;
            // Collected over all 12 props, so that the mirrored rows really test a mirrored prop
            // and the unmirrored row shows there is none.
            sawMirrored |= prop->Right().x < 0;
        }
        EXPECT_EQ(sawMirrored, c.mirror) << c.b.y;
        if (c.b.y == 0 && !c.mirror) {
            // Compared exactly, unlike the normals above: flat ground must leave the rotation
            // untouched and not merely close to it.
            EXPECT_EQ(Props(spawner)[0]->LocalRotation(), Engine::Quaternion::Identity()) << "flat ground: no turn";
        }
    }
}

TEST_F(TileCurveSpawnerTest, BottomCornersAndTopHeightLimitsOnASlope) {
    // Ground from (-5, 0) to (5, 10): at t = 0.5 the point (0, 5), 1 unit of x is 0.1 of t and 1 of height.
    MakeTile({-5, 0}, {5, 10});
    struct Case {
        const char* label;
        bool corners;
        bool top;
        float topOffset;
        float scale;
        float y;
    };
    // Both limits can only lower a prop. With a top offset of 1 the top at 5.5 is already under 6,
    // so the height stays 5. With both on, the lower result counts: 4.5 from the corners against
    // 4.7 from the top.
    const Case cases[] = {
        {"neither", false, false, 0, 1, 5},
        // Corners: the left one (x -1, 0.5 below the origin) meets the ground at height 4: y = 4 + 0.5.
        {"corners", true, false, 0, 1, 4.5f},
        // Top: 0.5 above the origin at most 0.2 above the ground's 5: y = 5 + 0.2 - 0.5.
        {"top", false, true, 0.2f, 1, 4.7f},
        {"top out of reach", false, true, 1, 1, 5},
        {"both", true, true, 0.2f, 1, 4.5f},
        // Scaled by 2 the box is 4 x 2: its left corner at x -2 meets the ground at 3, 1 below the origin.
        {"corners scaled", true, false, 0, 2, 4},
    };
    for (const Case& c : cases) {
        SpawnableConfig entry = Entry(SunkGuid);
        entry.AdjustForBottomCorners = c.corners;
        entry.EnforceMaxTopHeightOffset = c.top;
        entry.MaxTopHeightOffset = c.topOffset;
        entry.AllowScaling = c.scale != 1;
        TileCurveSpawner* spawner = CurveSpawner(Set({entry}), 1);
        // Equal ends pin t to 0.5, and the offset and scale ranges are pinned in the same way, so
        // the height depends only on the limits of the row.
        spawner->SetSpawnRangeX({0.5f, 0.5f});
        spawner->SetSpawnOffsetRangeY({0, 0});
        spawner->SetSpawnScaleRange({c.scale, c.scale});
        spawner->StartRoutine(spawner->GenerateTile(false, 2));
        ASSERT_EQ(Props(spawner).size(), 1u) << c.label;
        const Vector3 position = Props(spawner)[0]->Position();
        EXPECT_NEAR(position.x, 0, 1e-4f) << c.label;
        EXPECT_NEAR(position.y, c.y, 1e-4f) << c.label;
        Engine::Object::DestroyImmediate(spawner->GetGameObject());
    }
}

TEST_F(TileCurveSpawnerTest, ACurveWithoutWidthTakesNoWideProps) {
    // The curve runs straight up, so its extent in x is 0. A share of t worked out as width over
    // extent would divide by zero, which is why the positions are checked to be finite.
    MakeTile({0, 0}, {0, 2});
    Write("Props/Bare.template", R"({"guid": "000000000000000000000000000041b4", "root": {"name": "Bare"}})");
    // Any width above 0 is too much for this curve, so tries that pick this entry must be skipped
    // while the run goes on to the other one.
    SpawnableConfig wide = Entry(BoxGuid, 1.0f);
    // Without a renderer its bounds have no width either.
    SpawnableConfig cornered = Entry("000000000000000000000000000041b4");
    cornered.AdjustForBottomCorners = true;
    TileCurveSpawner* spawner = CurveSpawner(Set({wide, cornered}), 12);
    spawner->SetPreventOverlapX(true);
    spawner->StartRoutine(spawner->GenerateTile(false, 14));
    ASSERT_FALSE(Props(spawner).empty());
    for (const Engine::Transform* prop : Props(spawner)) {
        EXPECT_EQ(prop->GetGameObject()->Name().rfind("Bare", 0), 0u);
        EXPECT_TRUE(std::isfinite(prop->Position().x) && std::isfinite(prop->Position().y));
    }
}

TEST_F(TileCurveSpawnerTest, DeeperPropsComeNearerWithTheDefaultRanges) {
    Aerivo::Terrain::Tile* tile = MakeTile({-5, 0}, {5, 0});
    // A tile depth other than 0 shows that the prop's depth is added to the tile's.
    tile->GetTransform()->SetPosition(Vector3(0, 0, 2));
    TileCurveSpawner* spawner = CurveSpawner(Set({Entry(BoxGuid)}), 20);
    spawner->StartRoutine(spawner->GenerateTile(false, 6));
    ASSERT_EQ(Props(spawner).size(), 20u);
    for (const Engine::Transform* prop : Props(spawner)) {
        const Vector3 p = prop->Position();
        ASSERT_GE(p.y, -3.0f);
        ASSERT_LE(p.y, 0.0f);
        // Offset -3 gets depth -0.2, offset 0 depth -0.01, in between in proportion.
        EXPECT_NEAR(p.z, 2 - 0.2f + 0.19f * (p.y + 3) / 3, 1e-4f) << p.y;
    }
}

TEST_F(TileCurveSpawnerTest, NothingToDrawFromLeavesAnEmptyContainer) {
    MakeTile({-5, 0}, {5, 0});
    SpawnableConfig weightless = Entry(BoxGuid);
    weightless.m_randomWeight = 0;
    // No set at all, a set whose only entry has weight 0, and a set without entries. Each run must
    // still finish with a container, so a tile counts as generated even when it holds no props.
    for (const auto& set : {Engine::Asset<Aerivo::Terrain::RandomSpawnSet>(), Set({weightless}), Set({})}) {
        TileCurveSpawner* spawner = CurveSpawner(set, 5);
        spawner->StartRoutine(spawner->GenerateTile(false, 1));
        ASSERT_TRUE(spawner->HasGeneratedTile());
        EXPECT_EQ(spawner->SpawnedObjectRoot()->Name(), "Spawned Objects");
        EXPECT_EQ(spawner->SpawnedObjectRoot()->GetTransform()->Parent(), spawner->GetTransform());
        EXPECT_TRUE(Props(spawner).empty());
    }
    // Outside any curve nothing is made at all.
    auto* loose = Engine::GameObject::Create("Loose")->AddComponent<TileCurveSpawner>();
    // The entry is usable, so the absence of a curve is the only reason for the missing container.
    loose->SetSpawnables(Set({Entry(BoxGuid)}));
    loose->StartRoutine(loose->GenerateTile(false, 1));
    EXPECT_FALSE(loose->HasGeneratedTile());
}

TEST_F(TileCurveSpawnerTest, RegenerateRepeatsTheStoredSeedAndReplacesTheContainer) {
    MakeTile({-5, 0}, {5, 0});
    TileCurveSpawner* spawner = CurveSpawner(Set({Entry(BoxGuid)}), 4);
    spawner->StartRoutine(spawner->GenerateTile(false, 31));
    // Kept only to compare addresses; after the regeneration it must not be read through. The
    // position is copied by value for the same reason.
    Engine::GameObject* first = spawner->SpawnedObjectRoot();
    const Vector3 position = Props(spawner)[0]->Position();
    spawner->RegenerateTile();
    EXPECT_NE(spawner->SpawnedObjectRoot(), first);
    EXPECT_EQ(Props(spawner)[0]->Position(), position);
    spawner->DeleteGeneratedTile();
    EXPECT_FALSE(spawner->HasGeneratedTile());
}

TEST_F(TileCurveSpawnerTest, AsyncRunsYieldAfterTheBudgetAndEndWithTheirTile) {
    // The helper receives a function that builds the tile and its spawner, not a finished spawner,
    // so the setup happens when the helper calls for it.
    ExpectBudgetAndRemoval([this] {
        MakeTile({-5, 0}, {5, 0});
        return CurveSpawner(Set({Entry(TickGuid)}), 10);
    });
}

} // namespace
