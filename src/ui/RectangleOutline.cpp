/*
 * Appends the outline of a RectangleGraphic to a vertex stream: four corner arcs, then four
 * straight bands. ShapeOutline::ModifyMesh supplies the stream and the rectangle and writes the
 * result back.
 */
#include "src/ui/RectangleOutline.h"

#include "src/ui/GraphicUtil.h"
#include "src/ui/RectangleGraphic.h"

#include "engine/data/Reflect.h"

#include <algorithm>

ENGINE_TYPE(PelkUI::RectangleOutline, "PelkUI.RectangleOutline") {
    type.Base<PelkUI::ShapeOutline>();
}

namespace PelkUI {

bool RectangleOutline::AddOutline(std::vector<Engine::UI::UIVertex>& stream, const Engine::UI::Graphic& graphic,
                                  const Engine::Rect& r) const {
    const auto* fill = dynamic_cast<const RectangleGraphic*>(&graphic);
    // Returning false tells ModifyMesh to leave the helper's contents as they were.
    if (!fill) return false;
    // The same limit as in RectangleGraphic::OnPopulateMesh; the two must change together, or the
    // outline leaves the edge of the fill.
    const float a = std::max(0.0f, std::min({fill->Radius(), r.width * 0.5f, r.height * 0.5f}));
    const float d = 2.0f * a;
    const float size = static_cast<float>(Size());
    GraphicUtil::AddEllipseOutline(stream, {r.XMin(), r.YMin(), d, d}, Color(), size, Type(), 180, 90);
    GraphicUtil::AddEllipseOutline(stream, {r.XMin(), r.YMax() - d, d, d}, Color(), size, Type(), 90, 90);
    GraphicUtil::AddEllipseOutline(stream, {r.XMax() - d, r.YMax() - d, d, d}, Color(), size, Type(), 0, 90);
    GraphicUtil::AddEllipseOutline(stream, {r.XMax() - d, r.YMin(), d, d}, Color(), size, Type(), 270, 90);
    // Shortened by the corners at both ends: for a 100 × 40 rectangle with radius 10 the side
    // bands are 20 high and the top and bottom bands 80 wide.
    const Engine::Rect sides(r.XMin(), r.YMin() + a, r.width, r.height - d);
    GraphicUtil::AddRectOutline(stream, sides, Color(), size, Type(), EdgeType::Left);
    GraphicUtil::AddRectOutline(stream, sides, Color(), size, Type(), EdgeType::Right);
    const Engine::Rect ends(r.XMin() + a, r.YMin(), r.width - d, r.height);
    GraphicUtil::AddRectOutline(stream, ends, Color(), size, Type(), EdgeType::Top);
    GraphicUtil::AddRectOutline(stream, ends, Color(), size, Type(), EdgeType::Bottom);
    return true;
}

} // namespace PelkUI
