/*
 * Checks the triangles that rectangle, capsule and ellipse fills generate and the outlines drawn
 * around them. A fill is rebuilt, its geometry is flattened to three vertices per triangle, and
 * the tests then index that stream by position, so they depend on the order in which the parts are
 * emitted. An outline sits on the same object as its fill and adds its triangles to the fill's
 * stream, which is why the tests rebuild the fill alone. Curves are made of six-degree steps: 15
 * for a quarter turn, 30 for a half and 60 for a full one. The last test looks at rendered pixels
 * instead.
 */
#include "UITestSupport.h"

#include "src/ui/CapsuleGraphic.h"
#include "src/ui/CapsuleOutline.h"
#include "src/ui/EllipseGraphic.h"
#include "src/ui/EllipseOutline.h"
#include "src/ui/ListPool.h"
#include "src/ui/RectangleGraphic.h"
#include "src/ui/RectangleOutline.h"

#include "engine/core/LogType.h"

#include <algorithm>
#include <cmath>
#include <functional>

using Engine::Color;
using Engine::Color32;
using Engine::GameObject;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::UIVertex;
using PelkUI::FillType;
using PelkUI::OutlineType;

namespace {

using ShapeGraphicTest = UITest::UIFixture;

// Adds up half the absolute cross product of each triangle's edges. Winding does not matter,
// zero-width triangles add nothing, and overlapping triangles count twice, so a matching total
// also speaks against overlaps. The bound `i + 2 < size` copes with an empty stream without
// unsigned underflow.
float Area(const std::vector<UIVertex>& stream) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < stream.size(); i += 3) {
        const Vector3 a = stream[i].position, b = stream[i + 1].position, c = stream[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// The area a fan of `steps` six-degree triangles of radius r covers.
float FanArea(int steps, float r) {
    // Two sides of length r with six degrees between them enclose r * r * sin(6°) / 2. For 15
    // steps and r = 10 that is about 78.40, slightly under the 78.54 of a true quarter disc, so
    // expected areas have to use this value and not pi.
    return 0.5f * static_cast<float>(steps) * r * r * std::sin(6.0f * 3.14159265f / 180.0f);
}

// Compares x and y within a thousandth and ignores z.
bool Near(const Vector3& a, const Vector3& b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
}

// Searches vertices from `first` up to but not including `end`, which lets a test look in one part
// of the stream.
bool Contains(const std::vector<UIVertex>& stream, size_t first, size_t end, const Vector3& p) {
    for (size_t i = first; i < end; ++i)
        if (Near(stream[i].position, p)) return true;
    return false;
}

} // namespace

TEST_F(ShapeGraphicTest, RectangleCornersAreClampedToHalfTheShorterSide) {
    // The 66 triangles are four corner fans of 15 plus three rectangles of two; with square
    // corners only those 6 remain. For radius 10 the four 10 x 10 corner squares (400) leave the
    // area and four fans come in. Radius 1000 on a 200 x 60 rectangle is clamped to 30, so 4 * 900
    // = 3600 is taken off. On the 100 x 100 square the clamp to 50 takes off all 10000 and leaves
    // just the fans.
    struct Case {
        const char* name;
        Vector2 size;
        float radius;
        size_t triangles;
        float area;
    };
    const Case cases[] = {
        // Square corners: no quarter discs, zero-width strips, the middle covers everything.
        {"square corners", {100, 60}, 0, 6, 6000},
        {"rounded", {100, 60}, 10, 66, 6000 - 400 + 4 * FanArea(15, 10)},
        // A radius past half the side: a square becomes a disc of 60 triangles plus zero-area strips.
        {"disc", {100, 100}, 80, 66, 4 * FanArea(15, 50)},
        // ... and a wider rectangle a capsule.
        {"capsule", {200, 60}, 1000, 66, 12000 - 3600 + 4 * FanArea(15, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* graphic = Element(c.name, {0, 0, c.size.x, c.size.y})->AddComponent<PelkUI::RectangleGraphic>();
        graphic->SetType(FillType::Fill);
        graphic->SetRadius(c.radius);
        graphic->Rebuild();
        const auto stream = UITest::Stream(*graphic);
        EXPECT_EQ(stream.size(), c.triangles * 3);
        EXPECT_NEAR(Area(stream), c.area, 0.05f);
        // The rectangle starts at the origin, so a radius that was not clamped would show up as
        // vertices outside 0 to the size.
        for (const UIVertex& v : stream) {
            EXPECT_GE(v.position.x, -1e-3f);
            EXPECT_LE(v.position.x, c.size.x + 1e-3f);
            EXPECT_GE(v.position.y, -1e-3f);
            EXPECT_LE(v.position.y, c.size.y + 1e-3f);
        }
    }
}

TEST_F(ShapeGraphicTest, CapsulesLieOrStandByTheirLongerSide) {
    // The cap radius is half the shorter side. For 100 x 40 that is 20, which puts the centres at
    // x = 20 and x = 80 with a middle 60 wide. An upright capsule emits its top cap first, and a
    // square has a middle of zero width.
    struct Case {
        Vector2 size;
        Vector2 firstCap, lastCap; // centres of the half discs
        Rect middle;
    };
    const Case cases[] = {
        {{100, 40}, {20, 20}, {80, 20}, {20, 0, 60, 40}},
        {{40, 100}, {20, 80}, {20, 20}, {0, 20, 40, 60}},
        {{40, 40}, {20, 20}, {20, 20}, {20, 0, 0, 40}}, // square: two halves of one disc
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.ToString());
        auto* graphic = Element("Capsule", {0, 0, c.size.x, c.size.y})->AddComponent<PelkUI::CapsuleGraphic>();
        graphic->SetType(FillType::Fill);
        graphic->Rebuild();
        const auto stream = UITest::Stream(*graphic);
        // One half disc of 30 triangles, the middle rectangle of 2, then the other half disc.
        ASSERT_EQ(stream.size(), (30u + 2u + 30u) * 3u);
        // The first vertex of a cap triangle is the centre of its fan. The second cap begins at
        // triangle 32, after 30 for the first cap and 2 for the middle.
        for (size_t t = 0; t < 30; ++t) {
            EXPECT_TRUE(Near(stream[t * 3].position, {c.firstCap.x, c.firstCap.y, 0}));
            EXPECT_TRUE(Near(stream[(32 + t) * 3].position, {c.lastCap.x, c.lastCap.y, 0}));
        }
        const Vector3 middle[] = {{c.middle.XMin(), c.middle.YMin(), 0},
                                  {c.middle.XMin(), c.middle.YMax(), 0},
                                  {c.middle.XMax(), c.middle.YMax(), 0}};
        // The middle begins at vertex 30 * 3 = 90, and its first triangle goes lower left, upper
        // left, upper right.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_TRUE(Near(stream[90 + i].position, middle[i])) << stream[90 + i].position.ToString();
        const float shorter = std::min(c.size.x, c.size.y);
        // Two half discs are four quarter fans. For 100 x 40 that is 60 * 40 = 2400 plus about
        // 1254.
        EXPECT_NEAR(Area(stream), c.middle.width * c.middle.height + 4 * FanArea(15, shorter / 2), 0.05f);
    }
}

TEST_F(ShapeGraphicTest, OutlinesMeetTheFillAtEveryCorner) {
    // Radius 10 is the fill's own rim and appears in both cases: the outer band grows from it to
    // 14, the inner band shrinks from it to 6.
    struct Case {
        OutlineType type;
        float innerRadius, outerRadius;
    };
    // Corner radius 10, band 4.
    const Case cases[] = {{OutlineType::Outer, 10, 14}, {OutlineType::Inner, 6, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        GameObject* object = Element("Rounded", {0, 0, 100, 60});
        auto* fill = object->AddComponent<PelkUI::RectangleGraphic>();
        fill->SetType(FillType::Fill);
        fill->SetRadius(10);
        auto* outline = object->AddComponent<PelkUI::RectangleOutline>();
        outline->SetType(c.type);
        outline->SetSize(4);
        outline->SetColor(Color::Blue());
        EXPECT_EQ(outline->Graphic(), fill);
        // Rebuilding the fill is enough, because the outline's triangles are appended to the same
        // stream.
        fill->Rebuild();
        const auto stream = UITest::Stream(*fill);
        // The fill takes 66 * 3 = 198 vertices. After it come four corner rings of 15 steps with
        // two triangles each, 360 vertices up to 558, and then four straight bands of two
        // triangles.
        const size_t fillEnd = 66 * 3;
        ASSERT_EQ(stream.size(), fillEnd + (4 * 15 * 2 + 4 * 2) * 3);
        EXPECT_EQ(stream[0].color, Color32(255, 255, 255, 255));   // the fill comes first
        EXPECT_EQ(stream[fillEnd].color, Color32(0, 0, 255, 255)); // the outline is drawn over it
        const size_t ringsEnd = fillEnd + 4 * 15 * 2 * 3;

        // The ring on the fill's side follows the fill's rounded rim exactly.
        const Vector3 corners[] = {{10, 10, 0}, {10, 50, 0}, {90, 50, 0}, {90, 10, 0}};
        // The fill's 60 corner triangles come first, 15 per corner, going lower left, upper left,
        // upper right, lower right. Their third vertex lies on the rim, and t = 20 for instance
        // belongs to corner 20 / 15 = 1, centred on (10, 50).
        for (size_t t = 0; t < 60; ++t) {
            const Vector3 rim = stream[t * 3 + 2].position;
            EXPECT_TRUE(Contains(stream, fillEnd, ringsEnd, rim)) << rim.ToString();
            const Vector3 corner = corners[t / 15];
            EXPECT_NEAR((rim - corner).Magnitude(), 10.0f, 1e-3f);
        }
        // A corner ring has 15 * 6 = 90 vertices, and the rings follow the same corner order as
        // the fans. A ring vertex may lie on one of the two radii and nowhere between them.
        for (size_t i = fillEnd; i < ringsEnd; ++i) {
            const Vector3 corner = corners[(i - fillEnd) / (15 * 6)];
            const float r = (stream[i].position - corner).Magnitude();
            EXPECT_TRUE(std::abs(r - c.innerRadius) < 1e-3f || std::abs(r - c.outerRadius) < 1e-3f) << r;
        }
        // Every end of a straight band is an end of a corner ring.
        for (size_t i = ringsEnd; i < stream.size(); ++i)
            EXPECT_TRUE(Contains(stream, fillEnd, ringsEnd, stream[i].position)) << stream[i].position.ToString();
        GameObject::DestroyImmediate(object);
    }
}

TEST_F(ShapeGraphicTest, SquareCornersLeaveTheOuterOutlineCornersOpen) {
    GameObject* object = Element("Square", {0, 0, 100, 60});
    auto* fill = object->AddComponent<PelkUI::RectangleGraphic>();
    fill->SetType(FillType::Fill);
    auto* outline = object->AddComponent<PelkUI::RectangleOutline>();
    outline->SetType(OutlineType::Outer);
    outline->SetSize(4);
    fill->Rebuild();
    const auto stream = UITest::Stream(*fill);
    ASSERT_EQ(stream.size(), (6u + 8u) * 3u); // four bands, no corner rings
    // Skips the fill's 6 * 3 = 18 vertices and looks at the bands alone. The comparisons are
    // strict because a band may touch a corner region: (-4, 0) is left of the rectangle but not
    // below it.
    for (size_t i = 18; i < stream.size(); ++i) {
        const Vector3 p = stream[i].position;
        const bool inCorner = (p.x < 0 || p.x > 100) && (p.y < 0 || p.y > 60);
        EXPECT_FALSE(inCorner) << p.ToString();
    }
}

TEST_F(ShapeGraphicTest, EllipseAndCapsuleOutlinesRingTheirFills) {
    {
        GameObject* object = Element("Ellipse", {0, 0, 80, 40});
        auto* fill = object->AddComponent<PelkUI::EllipseGraphic>();
        fill->SetType(FillType::Fill);
        auto* outline = object->AddComponent<PelkUI::EllipseOutline>();
        outline->SetType(OutlineType::Outer);
        outline->SetSize(2);
        fill->Rebuild();
        // The fill is a fan of 60 triangles, and the ring needs two triangles for each of the same
        // 60 steps.
        EXPECT_EQ(UITest::Stream(*fill).size(), (60u + 120u) * 3u);
    }
    // A cap ring has 30 steps of two triangles, so 60, and a band has 2. The upright bands
    // therefore start at triangles 122 and 184, the lying ones at 62 and 124.
    struct Case {
        Vector2 size;
        size_t bandStart[2]; // triangle indices of the two straight bands after the fill's 62
    };
    // Upright: cap, left band, cap, right band. Lying: top band, cap, bottom band, cap.
    const Case cases[] = {{{40, 100}, {62 + 60, 62 + 60 + 2 + 60}}, {{100, 40}, {62, 62 + 2 + 60}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.ToString());
        GameObject* object = Element("Capsule", {0, 0, c.size.x, c.size.y});
        auto* fill = object->AddComponent<PelkUI::CapsuleGraphic>();
        fill->SetType(FillType::Fill);
        auto* outline = object->AddComponent<PelkUI::CapsuleOutline>();
        outline->SetType(OutlineType::Outer);
        outline->SetSize(3);
        fill->Rebuild();
        const auto stream = UITest::Stream(*fill);
        ASSERT_EQ(stream.size(), (62u + 60u + 2u + 60u + 2u) * 3u);
        const bool upright = c.size.y > c.size.x;
        for (size_t band : c.bandStart)
            for (size_t i = band * 3; i < band * 3 + 6; ++i) {
                // The limits are inclusive because a band's inner edge lies on the side of the
                // shape itself, at x = 0 or at the full width when upright.
                const Vector3 p = stream[i].position;
                // Straight bands lie along the long sides, outside the shape.
                const bool outside = upright ? p.x <= 0.0f || p.x >= c.size.x : p.y <= 0.0f || p.y >= c.size.y;
                EXPECT_TRUE(outside) << p.ToString();
            }
    }
}

TEST_F(ShapeGraphicTest, NothingIsDrawnForTinyRectanglesNoneOrAMismatchedOutline) {
    // A 0.5 x 0.5 rectangle: neither fill nor outline.
    GameObject* tiny = Element("Tiny", {0, 0, 0.5f, 0.5f});
    auto* tinyFill = tiny->AddComponent<PelkUI::EllipseGraphic>();
    tinyFill->SetType(FillType::Fill);
    auto* tinyOutline = tiny->AddComponent<PelkUI::EllipseOutline>();
    tinyOutline->SetType(OutlineType::Outer);
    // At 4 pixels the outline would be far larger than the shape, so an empty result shows that it
    // obeys the fill's size limit as well.
    tinyOutline->SetSize(4);
    tinyFill->Rebuild();
    EXPECT_TRUE(tinyFill->Vertices().empty());

    // A new fill is of type None: it draws nothing until authored.
    auto* none = Element("None", {0, 0, 50, 50})->AddComponent<PelkUI::RectangleGraphic>();
    none->Rebuild();
    EXPECT_TRUE(none->Vertices().empty());

    // An outline beside another kind of graphic leaves that graphic's geometry as it is.
    GameObject* mixed = Element("Mixed", {0, 0, 50, 50});
    auto* rectangle = mixed->AddComponent<PelkUI::RectangleGraphic>();
    rectangle->SetType(FillType::Fill);
    // The positions are recorded before the outline is added, to be compared with a rebuild after
    // it. The mismatch must also stay silent, as the error count at the end shows.
    rectangle->Rebuild();
    const auto alone = UITest::Positions(UITest::Stream(*rectangle));
    auto* ellipseOutline = mixed->AddComponent<PelkUI::EllipseOutline>();
    ellipseOutline->SetType(OutlineType::Outer);
    ellipseOutline->SetSize(4);
    rectangle->Rebuild();
    EXPECT_EQ(UITest::Positions(UITest::Stream(*rectangle)), alone);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(ShapeGraphicTest, SettersDirtyTheGraphicOnlyOnChangeAndRefuseBadValues) {
    GameObject* object = Element("Rounded", {0, 0, 100, 60});
    auto* fill = object->AddComponent<PelkUI::RectangleGraphic>();
    auto* outline = object->AddComponent<PelkUI::RectangleOutline>();
    // Clears the dirty flag left over from creating the components, so that the first step starts
    // from a known state.
    fill->Rebuild();
    // The steps run in order on the same two components. A "same" step repeats the value set just
    // before it, and a negative one must be refused without dirtying anything.
    struct Step {
        const char* name;
        std::function<void()> change;
        bool dirties;
    };
    const Step steps[] = {
        {"type", [&] { fill->SetType(FillType::Fill); }, true},
        {"same type", [&] { fill->SetType(FillType::Fill); }, false},
        {"radius", [&] { fill->SetRadius(5); }, true},
        {"same radius", [&] { fill->SetRadius(5); }, false},
        {"negative radius", [&] { fill->SetRadius(-1); }, false},
        {"outline colour", [&] { outline->SetColor(Color::Red()); }, true},
        {"same outline colour", [&] { outline->SetColor(Color::Red()); }, false},
        {"outline size", [&] { outline->SetSize(3); }, true},
        {"negative size", [&] { outline->SetSize(-3); }, false},
        {"outline type", [&] { outline->SetType(OutlineType::Inner); }, true},
        {"same outline type", [&] { outline->SetType(OutlineType::Inner); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // The flag is read before the rebuild that clears it for the next step. It is the fill's
        // flag even when the outline was changed, since the fill draws both.
        EXPECT_EQ(fill->VerticesDirty(), step.dirties);
        fill->Rebuild();
    }
    // Refused values leave the last good ones in place, 5 and 3, and the two negative steps
    // account for the two errors.
    EXPECT_EQ(fill->Radius(), 5.0f);
    EXPECT_EQ(outline->Size(), 3);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 2u);
}

TEST_F(ShapeGraphicTest, RepopulationReusesOnePooledList) {
    auto* fill = Element("Rounded", {0, 0, 100, 60})->AddComponent<PelkUI::RectangleGraphic>();
    fill->SetType(FillType::Fill);
    fill->SetRadius(8);
    fill->Rebuild();
    const int pooled = PelkUI::ListPool<UIVertex>::CountInactive();
    // Takes the top list out just to learn its address and puts it straight back. As the pool is
    // last in, first out, the rebuilds that follow should pick up this same list.
    auto list = PelkUI::ListPool<UIVertex>::Get();
    const auto* address = list.get();
    PelkUI::ListPool<UIVertex>::Put(std::move(list));
    for (int i = 0; i < 5; ++i)
        fill->Rebuild();
    // A rebuild that kept its list would lower this count, and one that returned an extra list
    // would raise it.
    EXPECT_EQ(PelkUI::ListPool<UIVertex>::CountInactive(), pooled);
    list = PelkUI::ListPool<UIVertex>::Get();
    EXPECT_EQ(list.get(), address);
    EXPECT_TRUE(list->empty());
    PelkUI::ListPool<UIVertex>::Put(std::move(list));
}

// A rounded rectangle with an outline on an overlay canvas, checked on the rendered screen.
TEST_F(ShapeGraphicTest, ARoundedRectangleWithItsOutlineRendersOffScreen) {
    GameObject* object = Element("Button", {50, 20, 100, 60});
    auto* fill = object->AddComponent<PelkUI::RectangleGraphic>();
    fill->SetType(FillType::Fill);
    // 20 is below half the shorter side (30), so the radius is not clamped and the lower-left arc
    // is centred on (50 + 20, 20 + 20).
    fill->SetRadius(20);
    fill->SetColor(Color::Red());
    auto* outline = object->AddComponent<PelkUI::RectangleOutline>();
    outline->SetType(OutlineType::Outer);
    outline->SetSize(4);
    outline->SetColor(Color::Blue());
    Step();

    const Color32 red(255, 0, 0, 255), blue(0, 0, 255, 255), black(0, 0, 0, 255);
    // The fill covers x 50 to 150 and y 20 to 80, and the band widens that by 4 to 46 to 154 and
    // 16 to 84. So x = 48 is in the left band and x = 44 beyond it. Near the corners the distance
    // to the arc's centre decides: (60, 30) is 14.1 from (70, 40) and is fill, while (146, 76) is
    // 22.6 from (130, 60) and is ring.
    struct Probe {
        const char* where;
        int x, y;
        Color32 expected;
    };
    // The bottom-left corner's arc is centred on (70, 40).
    const Probe probes[] = {
        {"centre", 100, 50, red},           {"inside the left edge", 52, 50, red},
        {"left band", 48, 50, blue},        {"top band", 100, 82, blue},
        {"right band", 152, 50, blue},      {"bottom band", 100, 17, blue},
        {"beyond the band", 44, 50, black}, {"inside the corner arc", 60, 30, red},
        {"corner ring", 54, 24, blue},     // 22.6 from the arc's centre: between 20 and 24
        {"cut-off corner", 51, 21, black}, // 26.9 from it: outside the ring
        {"top right ring", 146, 76, blue},  {"outside", 10, 10, black},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(Pixel(p.x, p.y), p.expected) << p.where;
}
