#pragma once

#include "src/ui/EdgeType.h"
#include "src/ui/FillType.h"
#include "src/ui/OutlineType.h"

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/ui/UIVertex.h"

#include <vector>

namespace PelkUI {

// Shape geometry appended to a triangle stream (three vertices per triangle), in rectangle space with y up.
// Angles are degrees, 0 along +x, counter-clockwise. Nothing is added for type None or an empty rectangle.
class GraphicUtil {
public:
    using Stream = std::vector<Engine::UI::UIVertex>;

    // Shorter than one unit along its diagonal.
    static bool IsEmpty(const Engine::Rect& rect);
    // Two triangles: BL, TL, TR, TR, BR, BL.
    static void AddRectFill(Stream& verts, const Engine::Rect& rect, const Engine::Color& color, FillType fillType);
    // A fan over the sector of the inscribed ellipse from `offset` through `length` degrees, one triangle per
    // 6 degrees (integer steps). A length between 1 and 5 has no whole step: nothing is drawn (logged).
    static void AddEllipseFill(Stream& verts, const Engine::Rect& rect, const Engine::Color& color, FillType fillType,
                               int offset, int length);
    // A band of thickness `size` along one edge, outside (Outer) or inside (Inner) it; the corners are not covered.
    static void AddRectOutline(Stream& verts, const Engine::Rect& rect, const Engine::Color& color, float size,
                               OutlineType outlineType, EdgeType edgeType);
    // A ring sector of thickness `size` along the inscribed ellipse, two triangles per step.
    static void AddEllipseOutline(Stream& verts, const Engine::Rect& rect, const Engine::Color& color, float size,
                                  OutlineType outlineType, int offset, int length);
};

} // namespace PelkUI
