/*
 * Computes triangles for rectangles, ellipse sectors and their outlines and appends them to the
 * caller's stream. Nothing already in the stream is touched, so several calls can compose one
 * shape. The ellipse fill and outline share StepCount and EllipsePoint, so for the same rectangle
 * and angles their rim points coincide and leave no gap.
 */
#include "src/ui/GraphicUtil.h"

#include "engine/core/Log.h"
#include "engine/core/math/Color32.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/Reflect.h"

#include <cmath>
#include <numbers>
#include <string>

namespace PelkUI {

namespace {

using Engine::UI::UIVertex;

// The message in StepCount spells out this number, so change both together.
constexpr int DegreesPerStep = 6;

// Starts from the engine's simple vertex so that the fields not set here keep its defaults.
UIVertex At(const Engine::Vector2& position, const Engine::Color32& color) {
    UIVertex vertex = UIVertex::Simple();
    vertex.position = {position.x, position.y, 0.0f};
    vertex.color = color;
    return vertex;
}

// The angle is the ellipse's parameter, not the direction seen from the centre, unless the radii
// are equal: radii 20 and 10 at 45 degrees give about (14.1, 7.1), which lies at about 27 degrees.
Engine::Vector2 EllipsePoint(const Engine::Vector2& centre, const Engine::Vector2& radii, int degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return {centre.x + static_cast<float>(std::cos(radians)) * radii.x,
            centre.y + static_cast<float>(std::sin(radians)) * radii.y};
}

// Whole 6-degree steps of a sector; 0 (logged unless the length is 0) when there are none.
int StepCount(int length) {
    // Integer division: 180 gives 30 and 5 gives 0. A negative length can give a negative count,
    // which is why callers test for n <= 0.
    const int n = length / DegreesPerStep;
    if (n <= 0 && length != 0)
        Engine::Log::Error("GraphicUtil: an ellipse sector of " + std::to_string(length) +
                           " degrees is shorter than one step of 6 degrees; nothing is drawn");
    return n;
}

} // namespace

bool GraphicUtil::IsEmpty(const Engine::Rect& rect) {
    // Measures the diagonal, not the area: 0 by 5 is not empty, though its fill covers nothing.
    return rect.Size().Magnitude() < 1.0f;
}

void GraphicUtil::AddRectFill(Stream& verts, const Engine::Rect& rect, const Engine::Color& color, FillType fillType) {
    if (fillType == FillType::None || IsEmpty(rect)) return;
    const Engine::Color32 c(color);
    const UIVertex bl = At({rect.XMin(), rect.YMin()}, c);
    const UIVertex tl = At({rect.XMin(), rect.YMax()}, c);
    const UIVertex tr = At({rect.XMax(), rect.YMax()}, c);
    const UIVertex br = At({rect.XMax(), rect.YMin()}, c);
    verts.insert(verts.end(), {bl, tl, tr, tr, br, bl});
}

void GraphicUtil::AddEllipseFill(Stream& verts, const Engine::Rect& rect, const Engine::Color& color, FillType fillType,
                                 int offset, int length) {
    if (fillType == FillType::None || IsEmpty(rect) || length == 0) return;
    const int n = StepCount(length);
    if (n <= 0) return;
    // Also an integer, so only some lengths are covered in full. 180 gives 30 steps of 6, but 20
    // gives 3 steps of 6 and stops at 18. Multiples of 6 end exactly at offset plus length.
    const int step = length / n;
    const Engine::Color32 c(color);
    const Engine::Vector2 centre = rect.Center();
    const Engine::Vector2 radii = rect.Size() * 0.5f;
    const UIVertex middle = At(centre, c);
    UIVertex previous = middle;
    UIVertex current = middle;
    // n triangles need n + 1 rim points, so the first pass only places the starting point.
    for (int k = 0; k <= n; ++k) {
        previous = current;
        current = At(EllipsePoint(centre, radii, offset + k * step), c);
        if (k > 0) verts.insert(verts.end(), {middle, previous, current});
    }
}

void GraphicUtil::AddRectOutline(Stream& verts, const Engine::Rect& rect, const Engine::Color& color, float size,
                                 OutlineType outlineType, EdgeType edgeType) {
    if (outlineType == OutlineType::None || IsEmpty(rect)) return;
    // Signed distances from the edge, positive pointing out of the rectangle; left and bottom
    // subtract them because outwards is negative there. With size 4 and a left edge at x = 10,
    // Outer spans 6 to 10 and the inside band 10 to 14.
    const float in = outlineType == OutlineType::Outer ? 0.0f : -size;
    const float out = outlineType == OutlineType::Outer ? size : 0.0f;
    const float xMin = rect.XMin(), xMax = rect.XMax(), yMin = rect.YMin(), yMax = rect.YMax();
    Engine::Vector2 p[4];
    switch (edgeType) {
        case EdgeType::Top:
            p[0] = {xMin, yMax + in}, p[1] = {xMin, yMax + out}, p[2] = {xMax, yMax + out}, p[3] = {xMax, yMax + in};
            break;
        case EdgeType::Left:
            p[0] = {xMin - out, yMin}, p[1] = {xMin - out, yMax}, p[2] = {xMin - in, yMax}, p[3] = {xMin - in, yMin};
            break;
        case EdgeType::Bottom:
            p[0] = {xMin, yMin - in}, p[1] = {xMin, yMin - out}, p[2] = {xMax, yMin - out}, p[3] = {xMax, yMin - in};
            break;
        case EdgeType::Right:
            p[0] = {xMax + out, yMin}, p[1] = {xMax + out, yMax}, p[2] = {xMax + in, yMax}, p[3] = {xMax + in, yMin};
            break;
        // Reached by a value outside the enumeration; returning here keeps the unset points out of
        // the stream.
        default:
            Engine::Log::Error("GraphicUtil: unknown edge " + std::to_string(static_cast<int>(edgeType)));
            return;
    }
    const Engine::Color32 c(color);
    verts.insert(verts.end(), {At(p[0], c), At(p[1], c), At(p[2], c), At(p[2], c), At(p[3], c), At(p[0], c)});
}

void GraphicUtil::AddEllipseOutline(Stream& verts, const Engine::Rect& rect, const Engine::Color& color, float size,
                                    OutlineType outlineType, int offset, int length) {
    if (outlineType == OutlineType::None || IsEmpty(rect) || length == 0) return;
    const int n = StepCount(length);
    if (n <= 0) return;
    const int step = length / n;
    const Engine::Color32 c(color);
    const Engine::Vector2 centre = rect.Center();
    const Engine::Vector2 half = rect.Size() * 0.5f;
    const Engine::Vector2 band(size, size);
    // The ring grows away from the ellipse on one side only. With half sizes of 20 and size 4,
    // Outer gives radii 20 and 24, otherwise 16 and 20. The inner radii stay positive only while
    // size is below half the shorter side.
    const Engine::Vector2 innerRadii = outlineType == OutlineType::Outer ? half : half - band;
    const Engine::Vector2 outerRadii = outlineType == OutlineType::Outer ? half + band : half;
    UIVertex inner, outer;
    for (int k = 0; k <= n; ++k) {
        const int degrees = offset + k * step;
        const UIVertex previousInner = inner;
        const UIVertex previousOuter = outer;
        outer = At(EllipsePoint(centre, outerRadii, degrees), c);
        inner = At(EllipsePoint(centre, innerRadii, degrees), c);
        // Each step joins the previous pair of points to the new one as two triangles. The first
        // pass has no previous pair and only sets it.
        if (k > 0) verts.insert(verts.end(), {previousInner, previousOuter, outer, outer, inner, previousInner});
    }
}

} // namespace PelkUI
