/*
 * Traces a capsule's outline with the same split into caps and middle that
 * CapsuleGraphic::OnPopulateMesh uses. Change both together, or the outline no longer follows the
 * fill.
 */
#include "src/ui/CapsuleOutline.h"

#include "src/ui/CapsuleGraphic.h"
#include "src/ui/GraphicUtil.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkUI::CapsuleOutline, "PelkUI.CapsuleOutline") {
    type.Base<PelkUI::ShapeOutline>();
}

namespace PelkUI {

bool CapsuleOutline::AddOutline(std::vector<Engine::UI::UIVertex>& stream, const Engine::UI::Graphic& graphic,
                                const Engine::Rect& r) const {
    // Beside another kind of graphic nothing is added and the result is false; classes derived
    // from CapsuleGraphic are accepted.
    if (!dynamic_cast<const CapsuleGraphic*>(&graphic)) return false;
    const float w = r.width;
    const float h = r.height;
    const float size = static_cast<float>(Size());
    if (h > w) {
        // For 40 by 100 the side bands cover the 60 units between the caps, ending at the height
        // where the half rings begin.
        const Engine::Rect middle(r.XMin(), r.YMin() + w * 0.5f, w, h - w);
        GraphicUtil::AddEllipseOutline(stream, {r.XMin(), r.YMax() - w, w, w}, Color(), size, Type(), 0, 180);
        GraphicUtil::AddRectOutline(stream, middle, Color(), size, Type(), EdgeType::Left);
        GraphicUtil::AddEllipseOutline(stream, {r.XMin(), r.YMin(), w, w}, Color(), size, Type(), 180, 180);
        GraphicUtil::AddRectOutline(stream, middle, Color(), size, Type(), EdgeType::Right);
    } else {
        // Lying down, the straight sides are the top and bottom edges, and the half rings close
        // the left and right ends.
        const Engine::Rect middle(r.XMin() + h * 0.5f, r.YMin(), w - h, h);
        GraphicUtil::AddRectOutline(stream, middle, Color(), size, Type(), EdgeType::Top);
        GraphicUtil::AddEllipseOutline(stream, {r.XMin(), r.YMin(), h, h}, Color(), size, Type(), 90, 180);
        GraphicUtil::AddRectOutline(stream, middle, Color(), size, Type(), EdgeType::Bottom);
        GraphicUtil::AddEllipseOutline(stream, {r.XMax() - h, r.YMin(), h, h}, Color(), size, Type(), 270, 180);
    }
    return true;
}

} // namespace PelkUI
