/*
 * Adds a closed ring around the ellipse, using the same rectangle-based geometry helpers as the
 * fill.
 */
#include "src/ui/EllipseOutline.h"

#include "src/ui/EllipseGraphic.h"
#include "src/ui/GraphicUtil.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkUI::EllipseOutline, "PelkUI.EllipseOutline") {
    type.Base<PelkUI::ShapeOutline>();
}

namespace PelkUI {

bool EllipseOutline::AddOutline(std::vector<Engine::UI::UIVertex>& stream, const Engine::UI::Graphic& graphic,
                                const Engine::Rect& r) const {
    const auto* fill = dynamic_cast<const EllipseGraphic*>(&graphic);
    // False tells the caller that the graphic is not an ellipse and the stream is untouched.
    if (!fill) return false;
    GraphicUtil::AddEllipseOutline(stream, r, Color(), static_cast<float>(Size()), Type(), 0, 360);
    return true;
}

} // namespace PelkUI
